#pragma once

#include "TransportTimeline.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace zelk::host
{
// The host's transport as the plug-in sees it: the running transport both
// hosts share (tempo, play state and a position that moves on with every
// rendered block while playing), with the time signature.
class TransportPlayHead : public juce::AudioPlayHead
{
public:
    TransportPlayHead (const TransportSettings& settings, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    // Moves the transport on by a block that has just been rendered. A
    // stopped transport keeps its position.
    void advance (int numSamples);

    double getPpqPosition() const;
    juce::int64 getSamplePosition() const { return transport.samplePosition(); }

    TransportTimeline& timeline() noexcept { return transport; }

private:
    TransportTimeline transport;
};
} // namespace zelk::host
