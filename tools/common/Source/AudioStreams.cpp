/*
 * Turns three kinds of input (generated signals, in-memory clips and checked file readers) into
 * streams read a block at a time. Each stream keeps its own read position, so an input can be
 * played from its start again and again. An input's streamAt hands out a fresh stream at the rate
 * asked for. A generated signal is computed at that rate, while a clip or file stream is wrapped
 * in ResampledStream when the rate differs from its own. Every stream writes silence once its
 * length is passed, so a caller may read past the end in whole blocks. The file streams of one
 * input share its reader but pass their own positions to it.
 */
#include "AudioStreams.h"

#include "HostError.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <vector>

namespace zelk::host
{
namespace
{
// Rates closer than a billionth of a hertz count as equal, and then the source stream is handed
// out without resampling.
bool sameRate (double a, double b) { return std::abs (a - b) < 1.0e-9; }

class GeneratedStream final : public SignalStream
{
public:
    // The length is rounded to the nearest sample and never falls below one: 2.5 seconds at 48000
    // Hz gives 120000 samples, and zero seconds gives 1.
    GeneratedStream (SignalKind k, double f, double a, double seconds, int ch, double rate)
        : kind (k),
          frequency (f),
          amplitude (a),
          channels (ch),
          sampleRateHz (rate),
          length (juce::jmax<juce::int64> (1, std::llround (seconds * rate)))
    {
    }

    int numChannels() const override { return channels; }
    double sampleRate() const override { return sampleRateHz; }
    juce::int64 lengthInSamples() const override { return length; }

    void read (juce::AudioBuffer<float>& dest, int startSample, int numSamples) override
    {
        // position counts samples from the start across calls, and a sine's phase depends only on
        // it, so reading in blocks of any size gives the same samples as one long read.
        for (int i = 0; i < numSamples; ++i, ++position)
        {
            float value = 0.0f;

            // Past the length every sample is silence, and the noise generator is not drawn from
            // there.
            if (position < length)
            {
                switch (kind)
                {
                    case SignalKind::sine:
                        value = (float) (amplitude
                                         * std::sin (juce::MathConstants<double>::twoPi * frequency * (double) position
                                                     / sampleRateHz));
                        break;
                    case SignalKind::noise:
                        value = (float) (amplitude * (2.0 * random.nextDouble() - 1.0));
                        break;
                    case SignalKind::silence:
                        break;
                }
            }

            // Every channel gets the same value.
            for (int ch = 0; ch < channels; ++ch)
                dest.setSample (ch, startSample + i, value);
        }
    }

private:
    SignalKind kind;
    double frequency, amplitude;
    int channels;
    double sampleRateHz;
    juce::int64 length;
    juce::int64 position = 0;
    // A fixed seed, set anew for each stream, so every stream of the same input yields the same
    // noise.
    juce::Random random { 0x5a656c6b };
};

class GeneratedInput final : public AudioInput
{
public:
    GeneratedInput (SignalKind k, double f, double a, double s, int ch, double rate)
        : kind (k), frequency (f), amplitude (a), seconds (s), channels (ch), sampleRateHz (rate)
    {
    }

    int numChannels() const override { return channels; }
    double sampleRate() const override { return sampleRateHz; }

    // Generated at the rate asked for: a sine stays a pure tone.
    std::unique_ptr<SignalStream> streamAt (double rate) override
    {
        return std::make_unique<GeneratedStream> (kind, frequency, amplitude, seconds, channels, rate);
    }

private:
    SignalKind kind;
    double frequency, amplitude, seconds;
    int channels;
    double sampleRateHz;
};

// Plays a clip held by reference from its own position; the clip must outlive every stream made
// from it.
class ClipStream final : public SignalStream
{
public:
    explicit ClipStream (const AudioClip& c) : clip (c) {}

    int numChannels() const override { return clip.buffer.getNumChannels(); }
    double sampleRate() const override { return clip.sampleRate; }
    juce::int64 lengthInSamples() const override { return clip.buffer.getNumSamples(); }

    void read (juce::AudioBuffer<float>& dest, int startSample, int numSamples) override
    {
        // available is what is left of the clip, clamped to 0..numSamples: with 1000 samples,
        // position 900 and a read of 256, 100 samples are copied and the other 156 cleared, and
        // later reads copy none.
        const auto available = (int) juce::jlimit<juce::int64> (0, numSamples, lengthInSamples() - position);
        for (int ch = 0; ch < numChannels(); ++ch)
        {
            if (available > 0)
                dest.copyFrom (ch, startSample, clip.buffer, ch, (int) position, available);
            dest.clear (ch, startSample + available, numSamples - available);
        }
        // position moves on by the whole block even past the end, so available stays zero from
        // then on.
        position += numSamples;
    }

private:
    const AudioClip& clip;
    juce::int64 position = 0;
};

class ClipInput final : public AudioInput
{
public:
    explicit ClipInput (const AudioClip& c) : clip (c) {}

    int numChannels() const override { return clip.buffer.getNumChannels(); }
    double sampleRate() const override { return clip.sampleRate; }

    std::unique_ptr<SignalStream> streamAt (double rate) override
    {
        auto stream = std::make_unique<ClipStream> (clip);
        if (sameRate (rate, clip.sampleRate))
            return stream;
        return resampledStream (std::move (stream), rate);
    }

private:
    const AudioClip& clip;
};

// The input and its streams share the reader; each stream reads it from its
// own place, and may outlive the input.
class FileStream final : public SignalStream
{
public:
    FileStream (std::shared_ptr<juce::AudioFormatReader> r, const juce::File& f) : reader (std::move (r)), file (f) {}

    int numChannels() const override { return (int) reader->numChannels; }
    double sampleRate() const override { return reader->sampleRate; }
    juce::int64 lengthInSamples() const override { return reader->lengthInSamples; }

    void read (juce::AudioBuffer<float>& dest, int startSample, int numSamples) override
    {
        // The stream passes its own position to the shared reader on each read, so streams of one
        // input do not disturb one another; a failed read throws HostError naming the file.
        const auto available = (int) juce::jlimit<juce::int64> (0, numSamples, reader->lengthInSamples - position);

        if (available > 0 && ! reader->read (&dest, startSample, available, position, true, true))
            fail ("cannot read audio from " + file.getFullPathName());

        // The part past the file's end is cleared on every channel of dest.
        for (int ch = 0; ch < dest.getNumChannels(); ++ch)
            dest.clear (ch, startSample + available, numSamples - available);

        position += numSamples;
    }

private:
    std::shared_ptr<juce::AudioFormatReader> reader;
    juce::File file;
    juce::int64 position = 0;
};

class FileInput final : public AudioInput
{
public:
    FileInput (std::unique_ptr<juce::AudioFormatReader> r, const juce::File& f) : reader (std::move (r)), file (f) {}

    int numChannels() const override { return (int) reader->numChannels; }
    double sampleRate() const override { return reader->sampleRate; }

    std::unique_ptr<SignalStream> streamAt (double rate) override
    {
        // Each call makes a stream that starts at zero and shares the reader, so playing the input
        // again does not reopen the file.
        auto stream = std::make_unique<FileStream> (reader, file);
        if (sameRate (rate, reader->sampleRate))
            return stream;
        return resampledStream (std::move (stream), rate);
    }

private:
    std::shared_ptr<juce::AudioFormatReader> reader;
    juce::File file;
};

// Resamples as it goes. Each channel's interpolator is fed from a queue of
// input samples that always holds more than the next block needs, topped up
// from the source (silence past its end, as resample pads a clip): the
// interpolators see the same input in the same order as for a whole clip.
class ResampledStream final : public SignalStream
{
public:
    // ratio is input samples per output sample: 96000 Hz to 48000 Hz gives 2, and a source of 1001
    // samples then lasts floor(1001 / 2) = 500 samples; the length is never below one.
    ResampledStream (std::unique_ptr<SignalStream> s, double rate)
        : source (std::move (s)),
          ratio (source->sampleRate() / rate),
          sampleRateHz (rate),
          length (juce::jmax<juce::int64> (1, (juce::int64) std::floor ((double) source->lengthInSamples() / ratio))),
          interpolators ((size_t) source->numChannels())
    {
    }

    int numChannels() const override { return source->numChannels(); }
    double sampleRate() const override { return sampleRateHz; }
    juce::int64 lengthInSamples() const override { return length; }

    void read (juce::AudioBuffer<float>& dest, int startSample, int numSamples) override
    {
        // Each output sample takes ratio input samples, give or take one for
        // where the interpolator stands between two.
        const auto needed = (int) std::ceil ((double) numSamples * ratio) + 4;
        // The queue only grows, and it keeps its queued samples when it does; at ratio 2, a block
        // of 512 needs ceil(1024) + 4 = 1028 input samples.
        if (queue.getNumSamples() < needed)
            queue.setSize (numChannels(), needed, true, false, false);

        // Only the shortfall is read from the source, placed after what the queue already holds;
        // the source pads with silence past its end.
        if (queued < needed)
        {
            source->read (queue, queued, needed - queued);
            queued = needed;
        }

        int used = 0;
        // Every interpolator runs at the same ratio over the same number of outputs, and the count
        // of input samples used is taken from the last channel for all of them.
        for (int ch = 0; ch < numChannels(); ++ch)
            used = interpolators[(size_t) ch].process (ratio, queue.getReadPointer (ch),
                                                       dest.getWritePointer (ch, startSample), numSamples);

        // Keep what is not used yet at the front.
        used = juce::jmin (used, queued);
        // With used capped at queued, the move and the count left queued never go negative.
        for (int ch = 0; ch < numChannels(); ++ch)
            std::memmove (queue.getWritePointer (ch), queue.getReadPointer (ch, used),
                          sizeof (float) * (size_t) (queued - used));
        queued -= used;
    }

private:
    std::unique_ptr<SignalStream> source;
    double ratio;
    double sampleRateHz;
    juce::int64 length;
    // One interpolator per channel, each keeping its place between two input samples from one read
    // to the next.
    std::vector<juce::LagrangeInterpolator> interpolators;
    // Input read from the source but not yet consumed; queued counts its valid samples, which
    // start at the front.
    juce::AudioBuffer<float> queue;
    int queued = 0;
};
} // namespace

std::unique_ptr<AudioInput> signalInput (SignalKind kind, double frequency, double amplitude, double seconds,
                                         int channels, double sampleRate)
{
    return std::make_unique<GeneratedInput> (kind, frequency, amplitude, seconds, channels, sampleRate);
}

std::unique_ptr<AudioInput> clipInput (const AudioClip& clip) { return std::make_unique<ClipInput> (clip); }

std::unique_ptr<AudioInput> openOpenedAudioInput (std::unique_ptr<juce::InputStream> opened, const juce::File& file,
                                                  const WarningCallback& warn)
{
    // The reader is checked before a FileInput takes it, so a bad file throws HostError here
    // rather than on the first read.
    return std::make_unique<FileInput> (openCheckedReader (std::move (opened), file, warn), file);
}

std::unique_ptr<AudioInput> openAudioInput (const juce::File& file, const WarningCallback& warn)
{
    // The path is opened once, and from then on only that opened stream is read.
    return openOpenedAudioInput (openInputFile (file), file, warn);
}

std::unique_ptr<SignalStream> resampledStream (std::unique_ptr<SignalStream> source, double newSampleRate)
{
    return std::make_unique<ResampledStream> (std::move (source), newSampleRate);
}
} // namespace zelk::host
