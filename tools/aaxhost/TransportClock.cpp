/*
 * Turns sample positions into ticks by rounding the timeline's quarter-note position, and ticks
 * into bars and beats using the meter.
 */
#include "TransportClock.h"

#include <cmath>

namespace aaxhost
{
std::int64_t TransportClock::ticksAt (std::int64_t sample) const noexcept
{
    return std::llround (ppqAt (sample) * (double) ticksPerQuarter);
}

TransportClock::BarBeat TransportClock::barBeatAt (std::int64_t sample) const noexcept
{
    const auto ticksPerBeat = ticksPerQuarter * 4 / settings().timeSigDenominator;
    const auto ticksPerBar = ticksPerBeat * settings().timeSigNumerator;
    const auto ticks = ticksAt (sample);

    // Floor division, so positions before zero fall in bars before the first.
    const auto floorDiv = [] (std::int64_t a, std::int64_t b)
    { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    // In 4/4 a bar is 3840000 ticks, so -960000 ticks falls in bar -1, 2880000 ticks into it, and
    // is reported as bar 0, beat 4, tick 0.
    const auto bar = floorDiv (ticks, ticksPerBar);
    const auto inBar = ticks - bar * ticksPerBar;

    BarBeat result;
    result.bar = (std::int32_t) (bar + 1);
    result.beat = (std::int32_t) (inBar / ticksPerBeat + 1);
    result.ticks = inBar % ticksPerBeat;
    return result;
}
} // namespace aaxhost
