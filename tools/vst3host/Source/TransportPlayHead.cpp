/*
 * Reports the shared TransportTimeline to the plug-in as JUCE position info. Seconds come from the
 * sample position, while the bar count and the last bar start come from the quarter-note position.
 */
#include "TransportPlayHead.h"

#include <cmath>

namespace zelk::host
{
TransportPlayHead::TransportPlayHead (const TransportSettings& s, double rate) : transport (s, rate) {}

double TransportPlayHead::getPpqPosition() const { return transport.ppq(); }

juce::Optional<juce::AudioPlayHead::PositionInfo> TransportPlayHead::getPosition() const
{
    PositionInfo info;
    const auto& settings = transport.settings();
    const auto ppq = getPpqPosition();
    // Bar length in quarter notes: 4/4 gives 4 and 6/8 gives 3. At ppq 7.5 in 6/8 the bar count is
    // 2 and the last bar starts at ppq 6.
    const auto quartersPerBar = settings.timeSigNumerator * 4.0 / settings.timeSigDenominator;
    const auto samplePosition = transport.samplePosition();

    info.setBpm (transport.tempo());
    info.setTimeSignature (TimeSignature { settings.timeSigNumerator, settings.timeSigDenominator });
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds ((double) samplePosition / transport.sampleRate());
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (std::floor (ppq / quartersPerBar) * quartersPerBar);
    info.setBarCount ((juce::int64) std::floor (ppq / quartersPerBar));
    info.setIsPlaying (transport.playing());
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}

void TransportPlayHead::advance (int numSamples) { transport.advance (numSamples); }
} // namespace zelk::host
