#include "TransportPlayHead.h"

#include <cmath>

namespace zelk::host
{
// The sample count starts where the start position is, as a host's timeline
// would have it.
TransportPlayHead::TransportPlayHead (const TransportSettings& s, double rate)
    : settings (s), sampleRate (rate), startSample ((juce::int64) s.startSample (rate)), samplePosition (startSample)
{
}

double TransportPlayHead::getPpqPosition() const { return settings.ppqAt (samplePosition, sampleRate); }

juce::Optional<juce::AudioPlayHead::PositionInfo> TransportPlayHead::getPosition() const
{
    PositionInfo info;
    const auto ppq = getPpqPosition();
    const auto quartersPerBar = settings.timeSigNumerator * 4.0 / settings.timeSigDenominator;

    info.setBpm (settings.tempo);
    info.setTimeSignature (TimeSignature { settings.timeSigNumerator, settings.timeSigDenominator });
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds ((double) samplePosition / sampleRate);
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (std::floor (ppq / quartersPerBar) * quartersPerBar);
    info.setBarCount ((juce::int64) std::floor (ppq / quartersPerBar));
    info.setIsPlaying (settings.playing);
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}

void TransportPlayHead::advance (int numSamples)
{
    if (settings.playing)
        samplePosition += numSamples;
}
} // namespace zelk::host
