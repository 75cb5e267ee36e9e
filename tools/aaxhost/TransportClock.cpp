#include "TransportClock.h"

#include <cmath>

namespace aaxhost
{
TransportClock::TransportClock (const zelk::host::TransportSettings& s, double sampleRate)
    : clockSettings (s), rate (sampleRate), start (s.startSample (sampleRate)), position (start)
{
}

double TransportClock::ppqAt (std::int64_t sample) const noexcept { return clockSettings.ppqAt (sample, rate); }

std::int64_t TransportClock::ticksAt (std::int64_t sample) const noexcept
{
    return std::llround (ppqAt (sample) * (double) ticksPerQuarter);
}

TransportClock::BarBeat TransportClock::barBeatAt (std::int64_t sample) const noexcept
{
    const auto ticksPerBeat = ticksPerQuarter * 4 / clockSettings.timeSigDenominator;
    const auto ticksPerBar = ticksPerBeat * clockSettings.timeSigNumerator;
    const auto ticks = ticksAt (sample);

    // Floor division, so positions before zero fall in bars before the first.
    const auto floorDiv = [] (std::int64_t a, std::int64_t b)
    { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const auto bar = floorDiv (ticks, ticksPerBar);
    const auto inBar = ticks - bar * ticksPerBar;

    BarBeat result;
    result.bar = (std::int32_t) (bar + 1);
    result.beat = (std::int32_t) (inBar / ticksPerBeat + 1);
    result.ticks = inBar % ticksPerBeat;
    return result;
}

void TransportClock::advance (int numSamples) noexcept
{
    if (clockSettings.playing)
        position += numSamples;
}
} // namespace aaxhost
