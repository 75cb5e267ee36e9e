#pragma once

// The audio a render plays, streamed block by block: a generated signal or
// a file read through its checked reader, at the render's rate (resampled
// as it goes). Nothing longer than a block or two is ever held, so a render
// of any length takes the same memory.

#include "AudioFiles.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace zelk::host
{
class SignalStream
{
public:
    virtual ~SignalStream() = default;

    virtual int numChannels() const = 0;
    virtual double sampleRate() const = 0;
    virtual juce::int64 lengthInSamples() const = 0;

    // The next numSamples of every channel into dest from startSample on;
    // silence past the end. Throws HostError when a file can't be read.
    virtual void read (juce::AudioBuffer<float>& dest, int startSample, int numSamples) = 0;
};

// The input of a run: it can be played from its start at any rate, again and
// again (a run at other rates before the render plays it too), without
// opening its file again.
class AudioInput
{
public:
    virtual ~AudioInput() = default;

    virtual int numChannels() const = 0;
    // The input's own rate: a file's, or a generated signal's.
    virtual double sampleRate() const = 0;
    // A stream from the start, resampled where the rate is not the input's.
    virtual std::unique_ptr<SignalStream> streamAt (double rate) = 0;
};

// A generated test signal (see generateSignal) of the given length at a rate.
std::unique_ptr<AudioInput> signalInput (SignalKind kind, double frequency, double amplitude, double seconds,
                                         int channels, double sampleRate);

// A clip held in memory, played as it is (it must outlive the input).
std::unique_ptr<AudioInput> clipInput (const AudioClip& clip);

// An audio file, opened once and checked as readOpenedAudioFile does, read a
// block at a time. Throws HostError as that does.
std::unique_ptr<AudioInput> openAudioInput (const juce::File& file, const WarningCallback& warn = {});
std::unique_ptr<AudioInput> openOpenedAudioInput (std::unique_ptr<juce::InputStream> opened, const juce::File& file,
                                                  const WarningCallback& warn = {});

// A stream resampled to another rate with Lagrange interpolation, as
// resample does for a whole clip (the same samples).
std::unique_ptr<SignalStream> resampledStream (std::unique_ptr<SignalStream> source, double newSampleRate);
} // namespace zelk::host
