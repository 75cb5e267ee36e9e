// The transport the AAX test host reports: positions in samples, ticks and
// bars and beats, worked out by hand for a few tempos and meters. The same
// table checks the arithmetic the two hosts share, and the VST3 host's play
// head against it.
#include "TransportClock.h"
#include "TransportPlayHead.h"
#include "TransportSettings.h"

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

double expectedPpq (const ClockCase& c) { return (double) c.expectedTicks / (double) TransportClock::ticksPerQuarter; }

TEST_P (Clock, sharedArithmeticStartsAtTheStartPositionAndCountsOnFromThere)
{
    const auto c = GetParam();
    EXPECT_EQ (c.settings.startSample (c.sampleRate), c.expectedStartSample);
    EXPECT_DOUBLE_EQ (c.settings.ppqAt (c.expectedStartSample, c.sampleRate), c.settings.startPpq);
    EXPECT_NEAR (c.settings.ppqAt (c.expectedSample, c.sampleRate), expectedPpq (c), 1.0e-9);
}

TEST_P (Clock, vst3PlayHeadReportsTheSamePosition)
{
    const auto c = GetParam();
    zelk::host::TransportPlayHead playHead (c.settings, c.sampleRate);
    EXPECT_EQ (playHead.getSamplePosition(), c.expectedStartSample);

    playHead.advance (c.advanceBy);
    EXPECT_EQ (playHead.getSamplePosition(), c.expectedSample);
    EXPECT_NEAR (playHead.getPpqPosition(), expectedPpq (c), 1.0e-9);
}

// At 120 bpm and 48 kHz a quarter note is 24000 samples; at 90 bpm and
// 44.1 kHz, 29400.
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
                    { 2, 2, 0 } },
        ClockCase { "ninetyAt44k1",
                    44100.0,
                    { 90.0, 4, 4, 2.0, true },
                    44100,
                    58800,
                    102900,
                    3360000,
                    { 1, 4, 480000 } },
        // 48000 * 60 / 130 = 22153.85 samples to the first beat, rounded up;
        // the quarter notes count on from that sample.
        ClockCase { "startRoundedUp",
                    48000.0,
                    { 130.0, 4, 4, 1.0, true },
                    48000,
                    22154,
                    70154,
                    3040000,
                    { 1, 4, 160000 } },
        // 48000 * 60 / 135 = 21333.33, rounded down; stopped, it stays there.
        ClockCase { "startRoundedDownStopped",
                    48000.0,
                    { 135.0, 6, 8, 1.0, false },
                    512,
                    21333,
                    21333,
                    960000,
                    { 1, 3, 0 } }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
