#include "AudioFiles.h"

#include "AiffFileCheck.h"
#include "AudioFileWriter.h"
#include "AudioStreams.h"
#include "BufferedReading.h"
#include "HostError.h"
#include "InputFile.h"
#include "RegularFile.h"
#include "WavFileCheck.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <limits>

namespace zelk::host
{
namespace
{
// A reader for the file, read by `stream`. A WAV is read through its check: a
// truncated one from a copy whose sizes match what the file holds, and any
// with its metadata chunks hidden from the reader; an AIFF through its own
// check (see readAiffFile). Other files go to the readers of the other formats
// only, so no WAV or AIFF is read unchecked. Every reader reads the stream the
// checks read, never the path again.
std::unique_ptr<juce::AudioFormatReader> createReader (std::unique_ptr<juce::InputStream> stream,
                                                       const juce::File& file, const WarningCallback& warn)
{
    auto check = checkWavFile (*stream, file.getFileName());

    if (check.isWav)
    {
        if (check.repaired.has_value() && warn)
            warn (check.warning);

        inputChecked();
        auto checked = openCheckedWav (std::move (stream), std::move (check));
        if (checked == nullptr)
            return {};

        juce::WavAudioFormat wav;
        return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (checked.release(), true));
    }

    auto aiff = readAiffFile (stream, file, warn);

    if (aiff.isAiff)
        return std::move (aiff.reader);

    inputChecked();
    juce::AudioFormatManager formats;
#if JUCE_USE_FLAC
    formats.registerFormat (new juce::FlacAudioFormat(), true);
#endif
#if JUCE_USE_OGGVORBIS
    formats.registerFormat (new juce::OggVorbisAudioFormat(), false);
#endif

    if (formats.getNumKnownFormats() == 0 || ! stream->setPosition (0))
        return {};

    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (std::move (stream)));
}

// The formats this build reads: Debian has no MinGW FLAC or Ogg Vorbis, so
// the Windows build reads WAV and AIFF only.
juce::String readableFormats()
{
#if JUCE_USE_FLAC && JUCE_USE_OGGVORBIS
    return "WAV, AIFF, FLAC or Ogg";
#else
    return "WAV or AIFF";
#endif
}
} // namespace

std::unique_ptr<juce::InputStream> openInputFile (const juce::File& file)
{
    // A pipe or a device would block the read or never end.
    auto input = RegularFile::open (file);
    if (input.problem == RegularFile::Problem::missing)
        fail ("input file not found: " + file.getFullPathName());
    if (input.problem == RegularFile::Problem::notRegular)
        fail ("input is not a regular file: " + file.getFullPathName());
    if (input.problem != RegularFile::Problem::none)
        fail ("cannot read audio from " + file.getFullPathName() + ": " + RegularFile::describe (input.problem));

    return std::move (input.stream);
}

AudioClip readAudioFile (const juce::File& file, const WarningCallback& warn)
{
    return readOpenedAudioFile (openInputFile (file), file, warn);
}

std::unique_ptr<juce::AudioFormatReader> openCheckedReader (std::unique_ptr<juce::InputStream> opened,
                                                            const juce::File& file, const WarningCallback& warn)
{
    // The checks, the stream that hides metadata chunks and JUCE's readers
    // read a few bytes at a time, several times for every chunk: unbuffered,
    // a file of tiny chunks costs millions of reads of the file.
    constexpr int bufferBytes = 1 << 16;
    auto buffered = readThroughBuffer (std::move (opened), bufferBytes);

    auto reader = createReader (std::move (buffered), file, warn);

    if (reader == nullptr)
        fail ("cannot read audio from " + file.getFullPathName() + " (not a " + readableFormats() + " file)");

    // The WAV and AIFF readers convert only these sizes; any other is read as
    // silence.
    const auto isPcmFile = reader->getFormatName() == juce::WavAudioFormat().getFormatName()
                           || reader->getFormatName() == juce::AiffAudioFormat().getFormatName();
    if (isPcmFile && reader->bitsPerSample != 8 && reader->bitsPerSample != 16 && reader->bitsPerSample != 24
        && reader->bitsPerSample != 32)
        fail ("cannot read audio from " + file.getFullPathName() + " (samples of "
              + juce::String (reader->bitsPerSample) + " bits)");

    // The readers take the samples of a file marked as floating point for
    // floats whatever their size: 16-bit integers came out near 3.3e38.
    if (isPcmFile && reader->usesFloatingPointData && reader->bitsPerSample != 32)
        fail ("cannot read audio from " + file.getFullPathName() + " (floating-point samples of "
              + juce::String (reader->bitsPerSample) + " bits)");

    if (reader->numChannels != 1 && reader->numChannels != 2)
        fail ("Zelk takes mono or stereo audio; " + file.getFileName() + " has " + juce::String (reader->numChannels)
              + " channels");

    if (reader->lengthInSamples <= 0)
        fail ("no audio in " + file.getFullPathName());

    if (reader->sampleRate < 1000.0 || reader->sampleRate > 768000.0)
        fail ("input has an unusable sample rate (" + juce::String (reader->sampleRate) + " Hz)");

    return reader;
}

AudioClip readOpenedAudioFile (std::unique_ptr<juce::InputStream> opened, const juce::File& file,
                               const WarningCallback& warn)
{
    const auto reader = openCheckedReader (std::move (opened), file, warn);

    // All of it in one buffer: a render streams its input instead.
    if (reader->lengthInSamples > std::numeric_limits<int>::max() / 2)
        fail ("input is too long: " + file.getFullPathName());

    AudioClip clip;
    clip.sampleRate = reader->sampleRate;
    clip.buffer.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);

    if (! reader->read (&clip.buffer, 0, clip.buffer.getNumSamples(), 0, true, true))
        fail ("cannot read audio from " + file.getFullPathName());

    return clip;
}

AudioClip resample (const AudioClip& clip, double newSampleRate)
{
    if (std::abs (clip.sampleRate - newSampleRate) < 1.0e-9)
        return clip;

    const auto ratio = clip.sampleRate / newSampleRate;
    const auto inputSamples = clip.buffer.getNumSamples();
    const auto outputLength = std::floor (inputSamples / ratio);

    // The same limit as for a file read as it is; beyond int's range the
    // length would wrap and the render would silently come out empty.
    if (outputLength > std::numeric_limits<int>::max() / 2)
        fail ("input is too long to render at " + juce::String (newSampleRate) + " Hz");

    const auto outputSamples = juce::jmax (1, (int) outputLength);

    // Padded with silence so the interpolator can read past the end.
    juce::AudioBuffer<float> padded (clip.buffer.getNumChannels(), inputSamples + 8);
    padded.clear();

    AudioClip result;
    result.sampleRate = newSampleRate;
    result.buffer.setSize (clip.buffer.getNumChannels(), outputSamples);

    for (int ch = 0; ch < clip.buffer.getNumChannels(); ++ch)
    {
        padded.copyFrom (ch, 0, clip.buffer, ch, 0, inputSamples);
        juce::LagrangeInterpolator interpolator;
        interpolator.process (ratio, padded.getReadPointer (ch), result.buffer.getWritePointer (ch), outputSamples,
                              padded.getNumSamples(), 0);
    }

    return result;
}

AudioClip generateSignal (SignalKind kind, double frequency, double amplitude, double seconds, int channels,
                          double sampleRate)
{
    // Held whole, the samples a generated input streams.
    const auto stream = signalInput (kind, frequency, amplitude, seconds, channels, sampleRate)->streamAt (sampleRate);

    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.buffer.setSize (channels, (int) stream->lengthInSamples());
    stream->read (clip.buffer, 0, clip.buffer.getNumSamples());
    return clip;
}

void writeAudioFile (juce::AudioFormat& format, const juce::File& file, const AudioClip& clip, int bitDepth)
{
    AudioFileWriter writer (format, file, clip.sampleRate, clip.buffer.getNumChannels(), bitDepth);
    writer.write (clip.buffer, 0, clip.buffer.getNumSamples());
    writer.commit();
}

void writeWavFile (const juce::File& file, const AudioClip& clip, int bitDepth)
{
    juce::WavAudioFormat wav;
    writeAudioFile (wav, file, clip, bitDepth);
}
} // namespace zelk::host
