// The transport the AAX test host reports: positions in samples, ticks and
// bars and beats, worked out by hand for a few tempos and meters.
#include "TransportClock.h"

#include <gtest/gtest.h>

namespace
{
using aaxhost::TransportClock;

struct ClockCase
{
    const char* name;
    double sampleRate;
    zelk::host::TransportSettings settings;
    int advanceBy;
    std::int64_t expectedStartSample;
    std::int64_t expectedSample;
    std::int64_t expectedTicks;
    TransportClock::BarBeat expectedBarBeat;
};

void PrintTo (const ClockCase& c, std::ostream* os)
{
    const auto& s = c.settings;
    *os << c.sampleRate << " Hz, " << s.tempo << " bpm " << s.timeSigNumerator << "/" << s.timeSigDenominator
        << " from " << s.startPpq << " ppq " << (s.playing ? "playing" : "stopped") << ", " << c.advanceBy
        << " samples on";
}

class Clock : public testing::TestWithParam<ClockCase>
{
};

TEST_P (Clock, reportsThePositionAfterABlockInSamplesTicksAndBars)
{
    const auto c = GetParam();
    TransportClock clock (c.settings, c.sampleRate);
    EXPECT_EQ (clock.startSample(), c.expectedStartSample);

    clock.advance (c.advanceBy);
    const auto sample = clock.samplePosition();
    EXPECT_EQ (sample, c.expectedSample);
    EXPECT_EQ (clock.ticksAt (sample), c.expectedTicks);

    const auto barBeat = clock.barBeatAt (sample);
    EXPECT_EQ (barBeat.bar, c.expectedBarBeat.bar);
    EXPECT_EQ (barBeat.beat, c.expectedBarBeat.beat);
    EXPECT_EQ (barBeat.ticks, c.expectedBarBeat.ticks);
}

// At 120 bpm and 48 kHz a quarter note is 24000 samples.
INSTANTIATE_TEST_SUITE_P (
    Cases, Clock,
    testing::Values (
        ClockCase { "startOfTheSong", 48000.0, { 120.0, 4, 4, 0.0, true }, 0, 0, 0, 0, { 1, 1, 0 } },
        ClockCase { "oneBeatIn", 48000.0, { 120.0, 4, 4, 0.0, true }, 24000, 0, 24000, 960000, { 1, 2, 0 } },
        ClockCase { "halfABeatIntoBarTwo",
                    48000.0,
                    { 120.0, 4, 4, 4.0, true },
                    12000,
                    96000,
                    108000,
                    4320000,
                    { 2, 1, 480000 } },
        ClockCase { "stoppedStays", 48000.0, { 120.0, 4, 4, 2.0, false }, 24000, 48000, 48000, 1920000, { 1, 3, 0 } },
        ClockCase { "sixEightCountsEighths",
                    48000.0,
                    { 120.0, 6, 8, 0.0, true },
                    36000,
                    0,
                    36000,
                    1440000,
                    { 1, 4, 0 } },
        ClockCase { "beforeTheStart",
                    48000.0,
                    { 120.0, 4, 4, -1.0, true },
                    12000,
                    -24000,
                    -12000,
                    -480000,
                    { 0, 4, 480000 } },
        ClockCase { "slowTempoHighRate",
                    96000.0,
                    { 60.0, 3, 4, 3.0, true },
                    96000,
                    288000,
                    384000,
                    3840000,
                    { 2, 2, 0 } }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
