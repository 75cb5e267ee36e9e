// The transport the AAX test host reports: positions in samples, ticks and
// bars and beats, worked out by hand for a few tempos and meters. The same
// table checks the arithmetic the two hosts share, and the VST3 host's play
// head against it. Then the transport as it changes while it runs: tempo
// jumps and ramps, stops and starts, rate switches, worked out by hand as
// the integral of the tempo over the time played.
#include "TransportClock.h"
#include "TransportPlayHead.h"
#include "TransportSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using aaxhost::TransportClock;
using zelk::host::TransportChange;
using Kind = zelk::host::TransportChange::Kind;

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

TransportChange tempoAt (double seconds, double bpm) { return { Kind::tempo, seconds, {}, bpm, 0.0, {} }; }
TransportChange tempoAtPosition (double ppq, double bpm) { return { Kind::tempo, 0.0, ppq, bpm, 0.0, {} }; }
TransportChange rampFrom (double from, double to, double bpm) { return { Kind::tempoRamp, from, {}, bpm, to, {} }; }
TransportChange stopAt (double seconds) { return { Kind::stop, seconds, {}, 120.0, 0.0, {} }; }
TransportChange startAt (double seconds, std::optional<double> locate = {})
{
    return { Kind::start, seconds, {}, 120.0, 0.0, locate };
}

struct ChangeCase
{
    const char* name;
    zelk::host::TransportSettings settings;
    double seconds; // how long it runs, in blocks of 512 at 48 kHz
    double expectedPpq;
    double expectedTempo;
    bool expectedPlaying;
    std::int64_t expectedSample;
};

void PrintTo (const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangingTransport : public testing::TestWithParam<ChangeCase>
{
};

// Blocks of 512 samples cross every change (a second is 93.75 blocks): the
// position is exact all the same.
TEST_P (ChangingTransport, reachesThePositionThatTheTempoMapIntegratesTo)
{
    const auto c = GetParam();
    TransportClock clock (c.settings, 48000.0);

    const auto total = std::llround (c.seconds * 48000.0);
    for (std::int64_t done = 0; done < total; done += 512)
        clock.advance (std::min<std::int64_t> (512, total - done));

    EXPECT_NEAR (clock.ppq(), c.expectedPpq, 1.0e-9);
    EXPECT_NEAR (clock.tempo(), c.expectedTempo, 1.0e-9);
    EXPECT_EQ (clock.playing(), c.expectedPlaying);
    EXPECT_EQ (clock.samplePosition(), c.expectedSample);
    EXPECT_EQ (clock.ticksAt (clock.samplePosition()), std::llround (c.expectedPpq * 960000.0));
}

INSTANTIATE_TEST_SUITE_P (
    Cases, ChangingTransport,
    testing::Values (
        // 1 s at 120 bpm is 2 quarter notes, 1 s at 60 one more.
        ChangeCase { "jumpAtATime", { 120.0, 4, 4, 0.0, true, { tempoAt (1.0, 60.0) } }, 2.0, 3.0, 60.0, true, 96000 },
        // 3 quarter notes are reached at 1.5 s; 1 s at 60 bpm after that.
        ChangeCase { "jumpAtAPosition",
                     { 120.0, 4, 4, 0.0, true, { tempoAtPosition (3.0, 60.0) } },
                     2.5,
                     4.0,
                     60.0,
                     true,
                     120000 },
        // From 60 to 180 bpm over 2 s: the integral of 1 + t beats per second
        // is 2 + 2 quarter notes; then 3 a second.
        ChangeCase { "rampLinearInTime",
                     { 60.0, 4, 4, 0.0, true, { rampFrom (0.0, 2.0, 180.0) } },
                     3.0,
                     7.0,
                     180.0,
                     true,
                     144000 },
        // A ramp from 1 s on: 1 quarter note before, 0.75 during the half
        // second to 120 (90 bpm on average), then 2 a second.
        ChangeCase { "rampAfterAStretch",
                     { 60.0, 4, 4, 0.0, true, { rampFrom (1.0, 1.5, 120.0) } },
                     2.5,
                     1.0 + 0.75 + 2.0,
                     120.0,
                     true,
                     120000 },
        // Stopped from 1 s to 2 s, the position holds at 2 quarter notes.
        ChangeCase { "stopAndStart",
                     { 120.0, 4, 4, 0.0, true, { stopAt (1.0), startAt (2.0) } },
                     3.0,
                     4.0,
                     120.0,
                     true,
                     96000 },
        ChangeCase { "stoppedHoldsThePosition",
                     { 120.0, 4, 4, 0.0, true, { stopAt (1.0), startAt (2.0) } },
                     1.7,
                     2.0,
                     120.0,
                     false,
                     48000 },
        // Started again at 16 quarter notes, where a steady 120 bpm puts
        // sample 384000; 1 s on from there.
        ChangeCase { "startLocates",
                     { 120.0, 4, 4, 0.0, true, { stopAt (1.0), startAt (2.0, 16.0) } },
                     3.0,
                     18.0,
                     120.0,
                     true,
                     432000 },
        // Stopped, a ramp moves the tempo but not the position; started at
        // 1.5 s, it plays 1 s at 120 bpm from sample 48000.
        ChangeCase { "rampWhileStopped",
                     { 60.0, 4, 4, 1.0, false, { rampFrom (0.0, 1.0, 120.0), startAt (1.5) } },
                     2.5,
                     1.0 + 2.0,
                     120.0,
                     true,
                     48000 + 48000 },
        // Changes at the same time apply in the order given.
        ChangeCase { "sameTimeInOrder",
                     { 120.0, 4, 4, 0.0, true, { tempoAt (1.0, 90.0), tempoAt (1.0, 30.0) } },
                     2.0,
                     2.5,
                     30.0,
                     true,
                     96000 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// While the tempo ramps, the host reports it at every block start, each
// position the integral up to that start: t + t^2 / 2 quarter notes at t
// seconds of a ramp from 60 bpm by 60 bpm a second.
TEST (ChangingTransportRamp, reportsTheTempoAndPositionAtEveryBlockStart)
{
    TransportClock clock ({ 60.0, 4, 4, 0.0, true, { rampFrom (0.0, 2.0, 180.0) } }, 48000.0);

    for (int block = 0; block < 20; ++block)
    {
        const auto t = block * 0.1;
        EXPECT_NEAR (clock.tempo(), 60.0 + 60.0 * t, 1.0e-9) << "block " << block;
        EXPECT_NEAR (clock.ppq(), t + t * t / 2.0, 1.0e-9) << "block " << block;
        EXPECT_EQ (clock.samplesToNextChange(), 96000 - block * 4800) << "the ramp's end";
        clock.advance (4800);
    }
}

// A host starts a block where a change falls: the samples to the next one.
TEST (ChangingTransportSplits, countTheSamplesToEachChangeInTurn)
{
    TransportClock clock ({ 120.0, 4, 4, 0.0, true, { stopAt (0.5), tempoAtPosition (1.5, 60.0), startAt (1.0) } },
                          48000.0);

    std::vector<std::int64_t> splits;
    for (auto next = clock.samplesToNextChange(); next > 0 && splits.size() < 8; next = clock.samplesToNextChange())
    {
        splits.push_back (next);
        clock.advance (next);
    }

    // The stop at 0.5 s (1 quarter note), the start at 1 s, then 1.5
    // quarter notes a quarter of a second later at 120 bpm.
    EXPECT_EQ (splits, (std::vector<std::int64_t> { 24000, 24000, 12000 }));
    EXPECT_NEAR (clock.tempo(), 60.0, 1.0e-12);
    EXPECT_NEAR (clock.ppq(), 1.5, 1.0e-9);
}

// The project's rate switches mid-run: the position and the time of what is
// still to come stay where they are.
TEST (ChangingTransportRate, keepsThePositionAndTheTimeOfChangesToCome)
{
    TransportClock clock ({ 120.0, 4, 4, 0.0, true, { tempoAt (1.5, 60.0) } }, 44100.0);
    clock.advance (44100);
    EXPECT_NEAR (clock.ppq(), 2.0, 1.0e-9);

    clock.setSampleRate (96000.0);
    EXPECT_EQ (clock.samplePosition(), 96000);
    EXPECT_NEAR (clock.ppq(), 2.0, 1.0e-9);
    EXPECT_EQ (clock.samplesToNextChange(), 48000);

    clock.advance (96000);
    EXPECT_NEAR (clock.ppq(), 2.0 + 1.0 + 0.5, 1.0e-9);
    EXPECT_DOUBLE_EQ (clock.tempo(), 60.0);
}

// A render after a run at another rate counts its changes' times from its
// own start.
TEST (ChangingTransportSchedule, countsTimesFromWhereTheyAreScheduled)
{
    TransportClock clock ({ 120.0, 4, 4, 0.0, true }, 48000.0);
    clock.advance (48000);
    clock.scheduleChanges ({ stopAt (0.5) });
    EXPECT_EQ (clock.samplesToNextChange(), 24000);

    clock.advance (48000);
    EXPECT_FALSE (clock.playing());
    EXPECT_NEAR (clock.ppq(), 3.0, 1.0e-9);
    EXPECT_EQ (clock.startSample(), 72000);
}
} // namespace
