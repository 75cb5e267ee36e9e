#include "AudioFileWriter.h"

#include "HostError.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace zelk::host
{
AudioFileWriter::AudioFileWriter (juce::AudioFormat& format, const juce::File& target, double sampleRate, int channels,
                                  int bitDepth)
    : file (target)
{
    auto stream = file.streamOnTop();
    writer.reset (format.createWriterFor (stream.get(), sampleRate, (unsigned int) channels, bitDepth, {}, 0));

    if (writer == nullptr)
        fail ("cannot write a " + format.getFormatName() + " of " + juce::String (bitDepth) + " bits at "
              + juce::String (sampleRate) + " Hz: " + target.getFullPathName());

    stream.release(); // the writer owns the stream now
}

AudioFileWriter::~AudioFileWriter() = default;

void AudioFileWriter::write (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    // In pieces: JUCE's writers hand all they are given to one write of the
    // file, and a system call writes at most about 2 GiB.
    constexpr int piece = 1 << 16;

    for (int done = 0; done < numSamples; done += piece)
        if (! writer->writeFromAudioSampleBuffer (buffer, startSample + done, juce::jmin (piece, numSamples - done)))
            fail ("cannot write " + file.target().getFullPathName());
}

void AudioFileWriter::commit()
{
    // The writer completes the file as it goes (a WAV's header gets its
    // final sizes); then every byte goes to the disk, or the write fails.
    writer.reset();
    file.commit();
}

std::unique_ptr<AudioFileWriter> makeWavWriter (const juce::File& file, double sampleRate, int channels, int bitDepth)
{
    juce::WavAudioFormat wav;
    return std::make_unique<AudioFileWriter> (wav, file, sampleRate, channels, bitDepth);
}
} // namespace zelk::host
