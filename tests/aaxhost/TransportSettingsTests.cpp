// The transport arithmetic both test hosts share: where the start position
// falls in samples and the quarter notes at a sample, worked out by hand, and
// the AAX host's clock and the VST3 host's play head agreeing with it after a
// block, a stopped transport keeping its position.
#include "TransportClock.h"
#include "TransportPlayHead.h"
#include "TransportSettings.h"

#include <gtest/gtest.h>

namespace
{
using zelk::host::TransportSettings;

struct PositionCase
{
    const char* name;
    double sampleRate;
    TransportSettings settings;
    int advanceBy;
    std::int64_t expectedStartSample;
    std::int64_t expectedSample;
    double expectedPpq;
};

void PrintTo (const PositionCase& c, std::ostream* os)
{
    const auto& s = c.settings;
    *os << c.sampleRate << " Hz, " << s.tempo << " bpm from " << s.startPpq << " ppq "
        << (s.playing ? "playing" : "stopped") << ", " << c.advanceBy << " samples on";
}

class TransportPosition : public testing::TestWithParam<PositionCase>
{
};

TEST_P (TransportPosition, startsAtTheStartPositionAndCountsQuarterNotesFromThere)
{
    const auto c = GetParam();
    EXPECT_EQ (c.settings.startSample (c.sampleRate), c.expectedStartSample);
    EXPECT_DOUBLE_EQ (c.settings.ppqAt (c.expectedStartSample, c.sampleRate), c.settings.startPpq);
    EXPECT_NEAR (c.settings.ppqAt (c.expectedSample, c.sampleRate), c.expectedPpq, 1.0e-9);
}

TEST_P (TransportPosition, bothHostsReportTheSamePositionAfterABlock)
{
    const auto c = GetParam();
    aaxhost::TransportClock clock (c.settings, c.sampleRate);
    zelk::host::TransportPlayHead playHead (c.settings, c.sampleRate);
    EXPECT_EQ (clock.startSample(), c.expectedStartSample);
    EXPECT_EQ (playHead.getSamplePosition(), c.expectedStartSample);

    clock.advance (c.advanceBy);
    playHead.advance (c.advanceBy);

    EXPECT_EQ (clock.samplePosition(), c.expectedSample);
    EXPECT_NEAR (clock.ppqAt (clock.samplePosition()), c.expectedPpq, 1.0e-9);
    EXPECT_EQ (playHead.getSamplePosition(), c.expectedSample);
    EXPECT_NEAR (playHead.getPpqPosition(), c.expectedPpq, 1.0e-9);
}

// At 120 bpm a quarter note lasts half a second; at 90 bpm two thirds.
INSTANTIATE_TEST_SUITE_P (
    Cases, TransportPosition,
    testing::Values (
        PositionCase { "fromTheSongStart", 48000.0, { 120.0, 4, 4, 0.0, true }, 24000, 0, 24000, 1.0 },
        PositionCase { "fromBeatThreeAt44k1", 44100.0, { 90.0, 4, 4, 2.0, true }, 44100, 58800, 102900, 3.5 },
        PositionCase { "stoppedKeepsItsPosition", 48000.0, { 120.0, 4, 4, 2.0, false }, 24000, 48000, 48000, 2.0 },
        PositionCase { "beforeTheSongStart", 96000.0, { 60.0, 3, 4, -1.5, true }, 48000, -144000, -96000, -1.0 },
        // 48000 * 60 / 130 = 22153.85 samples to the first beat, rounded up;
        // the quarter notes count on from that sample.
        PositionCase { "startRoundedUp", 48000.0, { 130.0, 4, 4, 1.0, true }, 48000, 22154, 70154, 1.0 + 130.0 / 60.0 },
        // 48000 * 60 / 135 = 21333.33, rounded down.
        PositionCase { "startRoundedDown", 48000.0, { 135.0, 6, 8, 1.0, false }, 512, 21333, 21333, 1.0 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
