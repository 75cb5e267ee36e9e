#pragma once

#include "TransportSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace zelk::host
{
// The host's transport as the plug-in sees it: tempo, time signature, play
// state and a position that moves on with every rendered block while playing.
class TransportPlayHead : public juce::AudioPlayHead
{
public:
    TransportPlayHead (const TransportSettings& settings, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    // Moves the position on by a block that has just been rendered. A stopped
    // transport keeps its position.
    void advance (int numSamples);

    double getPpqPosition() const;
    juce::int64 getSamplePosition() const { return samplePosition; }

private:
    const TransportSettings settings;
    const double sampleRate;
    const juce::int64 startSample;
    juce::int64 samplePosition;
};
} // namespace zelk::host
