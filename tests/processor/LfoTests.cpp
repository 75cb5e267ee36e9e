#include "LfoRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using Settings = LfoRig::Settings;

constexpr int freeCycle = 48000; // 1 Hz at 48 kHz

// One free-running 1 Hz cycle at full depth, indexed by phase.
std::vector<float> oneCycleByPhase (const Settings& settings)
{
    LfoRig rig (settings);
    rig.run (freeCycle); // the depth glides in over 0.5 s; the start-up crossfade ends
    rig.settle();

    const int startPhase = rig.lfo.getPhase();
    const auto gains = rig.run (freeCycle);

    std::vector<float> byPhase ((size_t) freeCycle);
    for (int i = 0; i < freeCycle; ++i)
        byPhase[(size_t) ((startPhase + i) % freeCycle)] = gains[(size_t) i];
    return byPhase;
}

bool allFiniteWithin (const std::vector<float>& gains, float low, float high)
{
    return std::all_of (gains.begin(), gains.end(),
                        [=] (float g) { return std::isfinite (g) && g >= low - 1.0e-6f && g <= high + 1.0e-6f; });
}
} // namespace

TEST (GainCurve, DefaultSegmentsSpanTheirHalves)
{
    // Attack from 0.1 to 1.0 spans x = 0.0247 .. 1.4384 of the attack half
    // (x = phase / cycle * pi); the release from 0.1 to 1.0 spans
    // x = 1.5865 .. 3.0002.
    const auto g = oneCycleByPhase ({});

    for (int phase : { 0, 100, 375 })
        EXPECT_EQ (g[(size_t) phase], 0.0f) << "phase " << phase;

    for (int phase = 380; phase < 21900; ++phase)
        ASSERT_GT (g[(size_t) phase], g[(size_t) phase - 1]) << "attack must rise at phase " << phase;
    for (int phase = 21900; phase < 21980; ++phase)
        ASSERT_GE (g[(size_t) phase], g[(size_t) phase - 1]) << "attack must not fall at phase " << phase;

    for (int phase : { 21980, 23000, 23999, 24000, 24235 })
        EXPECT_EQ (g[(size_t) phase], 1.0f) << "phase " << phase;

    for (int phase = 24260; phase < 45830; ++phase)
        ASSERT_LT (g[(size_t) phase], g[(size_t) phase - 1]) << "release must fall at phase " << phase;

    for (int phase : { 45850, 47000, 47999 })
        EXPECT_EQ (g[(size_t) phase], 0.0f) << "phase " << phase;
}

TEST (GainCurve, BiasBlendsSineAndCosineShapes)
{
    // Bias 1 takes the 1 - cos shape, which starts flatter than the sine.
    Settings sine, cosine;
    cosine.attackBias = 1.0f;
    const auto a = oneCycleByPhase (sine);
    const auto b = oneCycleByPhase (cosine);

    const int quarterOfSegment = 377 + (21977 - 377) / 4;
    EXPECT_NEAR (a[quarterOfSegment], std::sin (0.25f * 1.5707964f), 2.0e-3f);
    EXPECT_NEAR (b[quarterOfSegment], 1.0f - std::cos (0.25f * 1.5707964f), 2.0e-3f);
}

struct DepthCase
{
    float depth;
    float expectedMin;
};

void PrintTo (const DepthCase& c, std::ostream* os) { *os << "depth " << c.depth << ", lowest " << c.expectedMin; }

class GainCurveDepth : public testing::TestWithParam<DepthCase>
{
};

TEST_P (GainCurveDepth, CurveReachesOneMinusDepth)
{
    Settings s;
    s.depth = GetParam().depth;
    const auto g = oneCycleByPhase (s);

    // Float rounding at the segment's foot may dip a few ulps below.
    EXPECT_NEAR (*std::min_element (g.begin(), g.end()), GetParam().expectedMin, 1.0e-6f);
    EXPECT_FLOAT_EQ (*std::max_element (g.begin(), g.end()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P (Depths, GainCurveDepth,
                          testing::Values (DepthCase { 0.0f, 1.0f }, DepthCase { 0.5f, 0.5f },
                                           DepthCase { 1.0f, 0.0f }));

TEST (GainCurve, AFreshGeneratorStartsAtItsSetDepth)
{
    // Nothing changed, so nothing glides: the first cycle goes down to
    // 1 - depth like every later one.
    for (float depth : { 1.0f, 0.6f })
    {
        Settings s;
        s.depth = depth;
        LfoRig rig (s);
        const auto g = rig.run (96000);

        EXPECT_FLOAT_EQ (g[0], 1.0f - depth) << "depth " << depth;
        for (size_t i = 0; i < 48000; ++i)
            ASSERT_FLOAT_EQ (g[i], g[i + 48000]) << "depth " << depth << ", sample " << i;
    }
}

TEST (GainCurve, ADepthChangeGlidesOverHalfASecond)
{
    // Each 1 Hz cycle starts at its lowest gain, 1 - depth. The depth goes
    // from 0.2 to 1 a quarter of a second before a cycle starts: there the
    // glide (24000 samples) is half done, one cycle later it is over.
    Settings s;
    s.depth = 0.2f;
    LfoRig rig (s);
    rig.run (48000 + 36000);

    s.depth = 1.0f;
    rig.apply (s);
    const auto g = rig.run (12000 + 48000 + 1);
    EXPECT_NEAR (g[12000], 1.0f - 0.6f, 5.0e-4f);
    EXPECT_EQ (g[12000 + 48000], 0.0f);
}

TEST (GainCurve, SynchronisedAndStoppedHoldsExactlyOne)
{
    Settings s;
    s.sync = true;
    LfoRig rig (s);
    rig.playing = false;
    rig.ppq = 3.3f;
    std::fill (rig.display.ring.begin(), rig.display.ring.end(), 0.25f);

    for (int blockIndex = 0; blockIndex < 150; ++blockIndex)
    {
        const auto gains = rig.block (480);
        ASSERT_TRUE (std::all_of (gains.begin(), gains.end(), [] (float g) { return g == 1.0f; }));
    }

    // Every sample handed to the display is 1.0 as well.
    EXPECT_EQ (rig.display.writeIndex, 150 * 480);
    EXPECT_TRUE (std::all_of (rig.display.ring.begin(), rig.display.ring.begin() + 150 * 480,
                              [] (float v) { return v == 1.0f; }));
    EXPECT_EQ (rig.display.ring[(size_t) 150 * 480], 0.25f);
}

TEST (GainCurve, FreeRunningIgnoresTheTransport)
{
    LfoRig playing ({}), stopped ({});
    stopped.playing = false;

    EXPECT_EQ (playing.run (30000), stopped.run (30000));
    EXPECT_EQ (playing.lfo.getPhase(), 30000);
}

struct PhaseCase
{
    const char* name;
    int noteIndex;
    float ppq;
    int cycleSamples;
    int phase;
};

void PrintTo (const PhaseCase& c, std::ostream* os)
{
    *os << "note " << c.noteIndex << " at " << c.ppq << " ppq: phase " << c.phase << " of " << c.cycleSamples;
}

class SyncPhase : public testing::TestWithParam<PhaseCase>
{
};

TEST_P (SyncPhase, BlockStartPhaseFollowsTheSongPosition)
{
    const auto& c = GetParam();
    Settings s;
    s.sync = true;
    s.noteIndex = c.noteIndex;
    LfoRig rig (s);
    rig.ppq = c.ppq;

    rig.block (0); // a block of no samples sets the phase without advancing it

    EXPECT_EQ (rig.lfo.getCycleSamples(), c.cycleSamples);
    EXPECT_EQ (rig.lfo.getHalfSamples(), c.cycleSamples / 2);
    EXPECT_EQ (rig.lfo.getPhase(), c.phase);
}

// 120 bpm at 48 kHz: a quarter note is 24000 samples.
INSTANTIATE_TEST_SUITE_P (NoteValues, SyncPhase,
                          testing::Values (PhaseCase { "quarter_at_0_25", 3, 0.25f, 24000, 6000 },
                                           PhaseCase { "quarter_at_2_7", 3, 2.7f, 24000, 16800 },
                                           PhaseCase { "bar_at_5_5", 5, 5.5f, 96000, 36000 },
                                           PhaseCase { "eighth_at_5_3", 2, 5.3f, 12000, 3600 },
                                           PhaseCase { "thirtysecond_at_0_05", 0, 0.05f, 3000, 150 },
                                           PhaseCase { "eight_bars_at_40", 8, 40.0f, 768000, 192000 },
                                           PhaseCase { "pre_roll", 3, -0.25f, 24000, -6000 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (GainCurve, QuarterNoteCycleAt120BpmRepeatsEvery24000Samples)
{
    Settings s;
    s.sync = true;
    LfoRig rig (s);

    rig.run (24000, 480); // depth glide and start-up crossfade
    rig.settle (480);
    const auto g = rig.run (3 * 24000, 480);

    for (size_t i = 0; i < 2 * 24000; ++i)
        ASSERT_NEAR (g[i], g[i + 24000], 1.0e-6f) << "sample " << i;

    // Each quarter note starts the cycle at its lowest point.
    EXPECT_NEAR (*std::min_element (g.begin(), g.end()), 0.0f, 1.0e-6f);
}

TEST (GainCurve, ShortNotesNeverReachTheReleaseHalf)
{
    // "1/8": the period is half the cycle, run in half steps, so the curve
    // rises, holds at 1 and drops only when the next cycle starts.
    Settings s;
    s.sync = true;
    s.noteIndex = 2;
    LfoRig rig (s);
    rig.run (24000 + 2400, 480); // a fifth into a cycle
    const auto g = rig.run (12000 * 4, 480);

    int drops = 0;
    for (size_t i = 1; i < g.size(); ++i)
    {
        if (g[i] < g[i - 1] - 1.0e-6f)
        {
            ++drops;
            EXPECT_EQ (g[i], 0.0f) << "the only fall is the restart, at sample " << i;
        }
    }
    EXPECT_EQ (drops, 4);
}

TEST (GainCurve, PreRollHoldsTheLowestGainUntilThePhasePassesZero)
{
    Settings s;
    s.sync = true;
    LfoRig rig (s);
    rig.run (24000, 480);

    rig.ppq = -0.25f;
    const auto g = rig.block (6000);
    EXPECT_TRUE (std::all_of (g.begin(), g.end(), [] (float v) { return v == 0.0f; }));
}

TEST (GainCurve, NoTempoLeavesTheBlockUntouchedAndPushesNothing)
{
    LfoRig rig ({});
    rig.bpm = 0.0;
    const auto g = rig.block (512);

    EXPECT_TRUE (std::all_of (g.begin(), g.end(), [] (float v) { return v == 1.0f; }));
    EXPECT_EQ (rig.display.writeIndex, 0);
}

struct ChannelCase
{
    int channels;
    int curvedChannels;
};

void PrintTo (const ChannelCase& c, std::ostream* os)
{
    *os << c.channels << " channels, " << c.curvedChannels << " curved";
}

class GainCurveChannels : public testing::TestWithParam<ChannelCase>
{
};

TEST_P (GainCurveChannels, CurveActsOnTheFirstChannelOrOnAStereoPair)
{
    LfoRig rig ({});
    rig.run (24000);
    rig.block (20000, GetParam().channels); // well into the attack, gain < 1
    const auto& out = rig.lastBuffer;

    for (int ch = 0; ch < GetParam().channels; ++ch)
    {
        const bool curved = out.getSample (ch, 5000) < 0.99f;
        EXPECT_EQ (curved, ch < GetParam().curvedChannels) << "channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P (Layouts, GainCurveChannels,
                          testing::Values (ChannelCase { 1, 1 }, ChannelCase { 2, 2 }, ChannelCase { 3, 1 }));

TEST (GainCurveCrossfade, LastsExactlyOneHundredAndOneBlocksCountingEmptyOnes)
{
    LfoRig rig ({});
    rig.run (4800, 64);
    rig.settle();
    ASSERT_EQ (rig.lfo.getCycleSamples(), 48000);

    rig.apply ({ false, 2.0f });
    for (int blockNumber = 1; blockNumber <= 101; ++blockNumber)
    {
        rig.block (blockNumber == 50 ? 0 : 64);
        ASSERT_EQ (rig.lfo.getCycleSamples(), 48000) << "block " << blockNumber;
        ASSERT_EQ (rig.lfo.getPendingCycleSamples(), 24000);
        ASSERT_TRUE (rig.lfo.isRatePending());
        ASSERT_EQ (rig.lfo.isApplyPending(), blockNumber == 101) << "block " << blockNumber;
    }
    EXPECT_EQ (rig.lfo.getCrossfade(), 0.0f);

    rig.block (64);
    EXPECT_EQ (rig.lfo.getCycleSamples(), 24000);
    EXPECT_EQ (rig.lfo.getHalfSamples(), 12000);
    EXPECT_FALSE (rig.lfo.isRatePending());
}

TEST (GainCurveCrossfade, StartsOnTheOldCurveAndHandsOverWithoutAJump)
{
    LfoRig rig ({});
    rig.run (48000 + 6000, 500);
    rig.settle (500);
    LfoRig reference ({}); // the old curve alone, never changed
    reference.run (48000 + 6000, 500);
    reference.settle (500);
    ASSERT_EQ (rig.lfo.getPhase(), reference.lfo.getPhase());

    rig.apply ({ false, 2.0f });
    const auto first = rig.block (500);
    const auto old = reference.block (500);
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_FLOAT_EQ (first[i], old[i]) << "weight 0 plays the old curve, sample " << i;

    std::vector<float> last;
    for (int blockNumber = 2; blockNumber <= 101; ++blockNumber)
        last = rig.block (500);
    const auto next = rig.block (500);

    // The last crossfade block is all but the new curve, which then carries on.
    EXPECT_NEAR (next.front(), last.back(), 1.0e-3f);
    EXPECT_FALSE (rig.lfo.isRatePending());
}

TEST (GainCurveCrossfade, AChangeDuringACrossfadeWaitsForTheNextOne)
{
    LfoRig rig ({});
    rig.run (4800, 64);
    rig.settle();

    rig.apply ({ false, 2.0f });
    for (int i = 0; i < 10; ++i)
        rig.block (64);
    rig.apply ({ false, 4.0f });
    for (int i = 10; i < 101; ++i)
        rig.block (64);
    EXPECT_EQ (rig.lfo.getPendingCycleSamples(), 24000);

    rig.block (64); // the 2 Hz cycle takes over, and the 4 Hz crossfade starts
    EXPECT_EQ (rig.lfo.getCycleSamples(), 24000);
    EXPECT_TRUE (rig.lfo.isRatePending());
    EXPECT_EQ (rig.lfo.getPendingCycleSamples(), 12000);

    for (int i = 1; i < 101; ++i)
        rig.block (64);
    rig.block (64);
    EXPECT_EQ (rig.lfo.getCycleSamples(), 12000);
}

TEST (GainCurveCrossfade, PendingPhaseStartsAtTheSameFractionOfItsCycle)
{
    LfoRig rig ({});
    rig.run (12000, 500); // a quarter into the 1 Hz cycle
    rig.settle (500);
    const int phase = rig.lfo.getPhase();

    rig.apply ({ false, 4.0f });
    rig.block (0);
    EXPECT_EQ (rig.lfo.getPendingPhase(), (int) ((float) phase / 48000.0f * 12000.0f));
}

struct DegenerateCase
{
    const char* name;
    float attackStart, attackEnd, releaseStart, releaseEnd;
};

void PrintTo (const DegenerateCase& c, std::ostream* os)
{
    *os << "attack " << c.attackStart << ".." << c.attackEnd << ", release " << c.releaseStart << ".." << c.releaseEnd;
}

class GainCurveDegenerateSegments : public testing::TestWithParam<DegenerateCase>
{
};

TEST_P (GainCurveDegenerateSegments, StayFiniteBetweenOneMinusDepthAndOne)
{
    const auto& c = GetParam();
    for (float depth : { 0.3f, 1.0f })
    {
        Settings s;
        s.depth = depth;
        s.attackStart = c.attackStart;
        s.attackEnd = c.attackEnd;
        s.releaseStart = c.releaseStart;
        s.releaseEnd = c.releaseEnd;
        s.attackBias = 0.5f;
        s.releaseBias = 0.5f;

        const auto g = oneCycleByPhase (s);
        EXPECT_TRUE (allFiniteWithin (g, 1.0f - depth, 1.0f)) << c.name << " depth " << depth;
    }
}

INSTANTIATE_TEST_SUITE_P (Segments, GainCurveDegenerateSegments,
                          testing::Values (DegenerateCase { "zero_width_at_start", 0.0f, 0.0f, 0.0f, 0.0f },
                                           DegenerateCase { "zero_width_inside", 0.3f, 0.3f, 0.5f, 0.5f },
                                           DegenerateCase { "zero_width_at_end", 1.0f, 1.0f, 1.0f, 1.0f },
                                           DegenerateCase { "end_before_start", 0.8f, 0.2f, 0.9f, 0.1f },
                                           DegenerateCase { "late_attack_start", 0.9f, 1.0f, 0.0f, 1.0f }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (GainCurveCrossfade, SyncSwitchedOnDuringAFreeRunningCrossfadeStaysSafe)
{
    // The free-running crossfade leaves a rate in hertz where a note index is
    // expected; the generator must neither index past its note table nor
    // apply an unwritten gain.
    for (float hz : { 15.37f, 19.99f, 9.0f })
    {
        LfoRig rig ({});
        rig.run (4800, 64);
        rig.settle();

        rig.apply ({ false, hz });
        rig.block (64);
        Settings synced;
        synced.sync = true;
        synced.rateHz = hz;
        rig.apply (synced);

        for (int i = 0; i < 400; ++i)
        {
            const auto g = rig.block (64);
            ASSERT_TRUE (allFiniteWithin (g, 0.0f, 1.0f)) << hz << " Hz, block " << i;
        }

        // Once the crossfades have run out the quarter-note cycle holds.
        EXPECT_EQ (rig.lfo.getCycleSamples(), 24000) << hz << " Hz";
    }
}

TEST (GainCurve, AbsurdTempoKeepsTheCycleAtLeastOneSample)
{
    // A tempo so high that a "1/32" lasts less than a sample must not give a
    // cycle of zero samples (the phase arithmetic divides by it).
    Settings s;
    s.sync = true;
    s.noteIndex = 0;
    LfoRig rig (s);
    rig.bpm = 1.0e9;

    for (int i = 0; i < 5; ++i)
    {
        const auto g = rig.block (256);
        ASSERT_TRUE (allFiniteWithin (g, 0.0f, 1.0f));
    }
    EXPECT_GE (rig.lfo.getCycleSamples(), 1);
}

TEST (GainCurve, UnusableHostPositionsLeaveThePhaseRunning)
{
    // A host that reports no usable position (not a number, or absurdly far
    // into the song) must not derail the curve: the phase simply runs on.
    for (float ppq :
         { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.0e12f, 5.0e10f })
    {
        Settings s;
        s.sync = true;
        LfoRig rig (s);
        rig.ppq = 0.25f;
        rig.block (0);
        ASSERT_EQ (rig.lfo.getPhase(), 6000);

        rig.ppq = ppq;
        const auto g = rig.block (100, 1, false);
        EXPECT_TRUE (allFiniteWithin (g, 0.0f, 1.0f)) << ppq;
        EXPECT_EQ (rig.lfo.getPhase(), 6100) << ppq;
    }
}
