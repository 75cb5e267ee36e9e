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
    // The stretch of the envelope analysed, in seconds from its start, and
    // its windows.
    double fromSeconds = 0.0;
    double toSeconds = 0.0;
    double windowSeconds = 0.0;
};

// Analyses the envelope from skipSeconds on (to leave out a start-up glide).
// A repetition is named only where the envelope shows its peak: one that
// would lie past half the stretch is not.
ModulationReport analyseModulation (const Envelope& envelope, double skipSeconds = 0.0);

// Fine envelopes of the first part of audio that passes block by block, for
// the modulation analysis of audio of any length: windows of 5 ms, 50 ms,
// 0.5 s and so on, ten times longer each, as long as they are shorter than
// the windows of a whole-length envelope kept beside them, each over its
// first windowsPerStretch windows only. A fast pump is seen only through
// fine windows, a slow one only over a stretch of several of its cycles;
// memory stays that of a few thousand values a stretch.
class EnvelopeStretches
{
public:
    static constexpr int windowsPerStretch = 4000;

    EnvelopeStretches (int numChannels, double sampleRate, double wholeLengthWindowSeconds);

    // The first numChannels channels of the block's first numSamples.
    void add (const juce::AudioBuffer<float>& block, int numSamples);

    // Finest first.
    std::vector<const Envelope*> envelopes() const;

private:
    struct Stretch
    {
        LevelFollower follower;
        juce::int64 samples;
    };

    std::vector<Stretch> stretches;
    juce::int64 samplesSeen = 0;
};

// The modulation of audio seen through several envelopes of it, finest
// first, each analysed from skipSeconds on: the report of the first whose
// windows resolve the repetition it finds (20 windows or more to a cycle;
// any cycle in the finest), or, where none does, the finest one's report.
ModulationReport analyseModulation (const std::vector<const Envelope*>& finestFirst, double skipSeconds);
} // namespace zelk::host
