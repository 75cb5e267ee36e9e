#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace zelk::host
{
// The host's transport as the plug-in sees it: tempo, time signature, play
// state and a position that moves on with every rendered block while playing.
class TransportPlayHead : public juce::AudioPlayHead
{
public:
    struct Settings
    {
        double sampleRate = 48000.0;
        double tempo = 120.0;
        int timeSigNumerator = 4;
        int timeSigDenominator = 4;
        double startPpq = 0.0;
        bool playing = true;
    };

    explicit TransportPlayHead (const Settings& settings);

    juce::Optional<PositionInfo> getPosition() const override;

    // Moves the position on by a block that has just been rendered. A stopped
    // transport keeps its position.
    void advance (int numSamples);

    double getPpqPosition() const;
    juce::int64 getSamplePosition() const { return samplePosition; }

private:
    Settings settings;
    const juce::int64 startSample;
    juce::int64 samplePosition;
};
} // namespace zelk::host
