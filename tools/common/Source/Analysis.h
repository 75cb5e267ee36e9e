#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

namespace zelk::host
{
struct LevelStats
{
    float peak = 0.0f; // largest absolute sample over all channels
    float rms = 0.0f; // RMS over all channels and samples
};

LevelStats measureLevels (const juce::AudioBuffer<float>& buffer);

// Amplitude over time: the RMS (over all channels) of consecutive windows.
struct Envelope
{
    std::vector<float> values;
    double secondsPerValue = 0.0;
};

Envelope blockRmsEnvelope (const juce::AudioBuffer<float>& buffer, double sampleRate, double windowSeconds = 0.005);

// The levels and the envelope of audio that passes block by block, as
// measureLevels and blockRmsEnvelope give them for the whole: only a value
// per window is kept, so any length takes the memory of its envelope alone.
class LevelFollower
{
public:
    LevelFollower (int numChannels, double sampleRate, double windowSeconds = 0.005);

    // The first numChannels channels of the block's first numSamples.
    void add (const juce::AudioBuffer<float>& block, int numSamples);

    LevelStats levels() const;
    // The windows completed so far.
    const Envelope& envelope() const noexcept { return windows; }

private:
    int channels;
    int window;
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    juce::int64 samples = 0;
    double windowSum = 0.0;
    int inWindow = 0;
    Envelope windows;
};

// How the amplitude moves: the period of its strongest repetition (from the
// envelope's autocorrelation) and how deep it dips.
struct ModulationReport
{
    // Empty when the envelope is steady or shows no repeating pattern.
    std::optional<double> periodSeconds;
    // Envelope low (5th percentile) and high (95th percentile) and the dip
    // 1 - low / high: 0 for a steady level, 1 when it falls to silence.
    float low = 0.0f;
    float high = 0.0f;
    float depth = 0.0f;
    // The normalised autocorrelation at the period (1 = exact repetition).
    float periodicity = 0.0f;
};

// Analyses the envelope from skipSeconds on (to leave out a start-up glide).
ModulationReport analyseModulation (const Envelope& envelope, double skipSeconds = 0.0);
} // namespace zelk::host
