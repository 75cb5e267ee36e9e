// Cycles longer than 2^24 samples, which a single-precision sample count
// cannot step through: the lowest free rates at high sample rates, and long
// note values at slow tempi.
#include "FloatPhaseCurve.h"
#include "LfoRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using Settings = LfoRig::Settings;

constexpr int exactSamples = 1 << 24; // a float counts whole samples exactly below this

// Runs blocks until the depth has glided in and the start-up crossfade has
// ended, so that every later gain is the settled curve.
int settle (LfoRig& rig, int blockSize)
{
    const int total = (int) (rig.sampleRate * 0.5) + 102 * blockSize;
    rig.run (total, blockSize);
    rig.settle (blockSize);
    EXPECT_FALSE (rig.lfo.isRatePending());
    return total;
}
} // namespace

struct FreeCycleCase
{
    const char* name;
    double sampleRate;
    float rateHz;
};

void PrintTo (const FreeCycleCase& c, std::ostream* os) { *os << c.rateHz << " Hz at " << c.sampleRate << " Hz"; }

class GainCurveLongFreeCycle : public testing::TestWithParam<FreeCycleCase>
{
};

TEST_P (GainCurveLongFreeCycle, CompletesAndMatchesTheSinglePrecisionCurveWhereThatWasExact)
{
    // One whole cycle and a bit: below 2^24 samples every gain equals the
    // single-precision reference bit for bit; one period after a point of
    // the cycle the gain is the same again, and the cycle restarts at its
    // lowest value, 1 - depth.
    const auto& c = GetParam();
    constexpr int blockSize = 8192;
    constexpr int window = 100000;
    Settings s;
    s.rateHz = c.rateHz;
    s.depth = 0.8f;
    s.attackBias = 0.3f;
    s.releaseBias = 0.6f;

    LfoRig rig (s, c.sampleRate, blockSize);
    const int settled = settle (rig, blockSize);
    const int period = rig.lfo.getCycleSamples();
    ASSERT_GT (period, exactSamples);
    ASSERT_EQ (rig.lfo.getPhase(), settled);

    const FloatPhaseCurve reference (s, period, rig.lfo.getHalfSamples());
    std::vector<float> firstWindow;
    firstWindow.reserve ((size_t) window);
    int referenceMismatches = 0, firstMismatch = -1, windowMismatches = 0, firstWindowMismatch = -1;
    float gainAtPeriod = -1.0f;

    for (int start = settled; start < period + settled + window; start += blockSize)
    {
        const auto gains = rig.block (blockSize);
        for (int i = 0; i < blockSize; ++i)
        {
            const int n = start + i;
            const float g = gains[(size_t) i];

            if (n < exactSamples && g != reference.gainAt ((float) n) && referenceMismatches++ == 0)
                firstMismatch = n;

            if (n < settled + window)
                firstWindow.push_back (g);
            else if (n == period)
                gainAtPeriod = g;
            else if (n >= period + settled && n < period + settled + window
                     && g != firstWindow[(size_t) (n - period - settled)] && windowMismatches++ == 0)
                firstWindowMismatch = n;
        }
    }

    EXPECT_EQ (referenceMismatches, 0) << "first at sample " << firstMismatch;
    EXPECT_EQ (windowMismatches, 0) << "first at sample " << firstWindowMismatch;
    EXPECT_EQ (gainAtPeriod, 1.0f - s.depth);
}

INSTANTIATE_TEST_SUITE_P (Rates, GainCurveLongFreeCycle,
                          testing::Values (FreeCycleCase { "lowest_rate_at_384k", 384000.0, 0.01f },
                                           FreeCycleCase { "just_past_the_limit_at_192k", 192000.0, 0.0114f },
                                           FreeCycleCase { "lowest_rate_at_192k", 192000.0, 0.01f }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

struct SyncedCycleCase
{
    const char* name;
    double sampleRate;
    double bpm;
    int noteIndex;
};

void PrintTo (const SyncedCycleCase& c, std::ostream* os)
{
    *os << "note " << c.noteIndex << " at " << c.bpm << " bpm, " << c.sampleRate << " Hz";
}

class GainCurveLongSyncedCycle : public testing::TestWithParam<SyncedCycleCase>
{
};

TEST_P (GainCurveLongSyncedCycle, RunsOnWithinABlockAndRestartsAtTheCycleEnd)
{
    // The host is placed 1/1024 of a quarter note before the end of a cycle
    // and a block runs across it: the gain keeps falling to the end, then
    // the next cycle starts at 1 - depth and runs on exactly as a cycle
    // started by the host at its first beat does.
    const auto& c = GetParam();
    constexpr int blockSize = 4096;
    constexpr int acrossTheEnd = 32768;
    Settings s;
    s.sync = true;
    s.noteIndex = c.noteIndex;
    s.depth = 0.75f;
    s.attackStart = 0.0f; // both segments fill their halves, so the curve
    s.releaseStart = 0.0f; // moves at every point of the cycle

    LfoRig rig (s, c.sampleRate, acrossTheEnd);
    rig.bpm = c.bpm;
    settle (rig, blockSize);
    const int period = rig.lfo.getCycleSamples();
    ASSERT_GT (period, exactSamples);

    const float beats = LFO::syncBeatsTable[(size_t) c.noteIndex];
    rig.ppq = beats - 1.0f / 1024.0f;
    const auto crossing = rig.block (acrossTheEnd);
    rig.ppq = 0.0f;
    const auto fromTheStart = rig.block (acrossTheEnd);
    ASSERT_EQ (fromTheStart.front(), 1.0f - s.depth);

    // About period / (1024 * beats) samples remain when the block starts.
    const int expectedEnd = (int) std::lround ((double) period / (1024.0 * beats));
    constexpr int compared = 4096;
    int restart = -1;
    for (int i = expectedEnd - 256; i <= expectedEnd + 256 && restart < 0; ++i)
        if (std::equal (fromTheStart.begin(), fromTheStart.begin() + compared, crossing.begin() + i))
            restart = i;

    ASSERT_GE (restart, 0) << "the cycle never restarted within the block";
    EXPECT_EQ (crossing[(size_t) restart], 1.0f - s.depth);
    EXPECT_GT (crossing.front(), crossing[(size_t) restart - 1]) << "the end of the cycle falls";
}

INSTANTIATE_TEST_SUITE_P (Tempi, GainCurveLongSyncedCycle,
                          testing::Values (SyncedCycleCase { "eight_bars_at_20_bpm_384k", 384000.0, 20.0, 8 },
                                           SyncedCycleCase { "eight_bars_at_1_bpm_384k", 384000.0, 1.0, 8 },
                                           SyncedCycleCase { "eight_bars_at_1_bpm_44k", 44100.0, 1.0, 8 },
                                           SyncedCycleCase { "one_bar_at_1_bpm_192k", 192000.0, 1.0, 5 },
                                           SyncedCycleCase { "quarter_at_1_bpm_384k", 384000.0, 1.0, 3 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

struct SinglePrecisionCase
{
    const char* name;
    double sampleRate;
    bool sync;
    float rateHz;
    int noteIndex;
    double bpm;
    float attackStart, attackEnd, releaseStart, releaseEnd;
};

void PrintTo (const SinglePrecisionCase& c, std::ostream* os)
{
    if (c.sync)
        *os << "note " << c.noteIndex << " at " << c.bpm << " bpm";
    else
        *os << c.rateHz << " Hz";
    *os << ", " << c.sampleRate << " Hz, attack " << c.attackStart << ".." << c.attackEnd << ", release "
        << c.releaseStart << ".." << c.releaseEnd;
}

class GainCurveShortCycle : public testing::TestWithParam<SinglePrecisionCase>
{
};

TEST_P (GainCurveShortCycle, SameGainsAsTheSinglePrecisionCurve)
{
    // Cycles a float counts exactly, including the fractional steps of the
    // shortest note values: every gain of every block equals the reference,
    // which steps its position in single precision from where the block
    // starts.
    const auto& c = GetParam();
    constexpr int blockSize = 1000;
    Settings s;
    s.sync = c.sync;
    s.rateHz = c.rateHz;
    s.noteIndex = c.noteIndex;
    s.depth = 0.9f;
    s.attackBias = 0.25f;
    s.releaseBias = 0.7f;
    s.attackStart = c.attackStart;
    s.attackEnd = c.attackEnd;
    s.releaseStart = c.releaseStart;
    s.releaseEnd = c.releaseEnd;

    LfoRig rig (s, c.sampleRate, blockSize);
    rig.bpm = c.bpm;
    settle (rig, blockSize);

    const int cycle = rig.lfo.getCycleSamples();
    const float beats = c.sync ? LFO::syncBeatsTable[(size_t) c.noteIndex] : 1.0f;
    const float step = beats <= 1.0f ? beats : 1.0f;
    const int period = beats <= 1.0f ? (int) ((float) cycle * beats) : cycle;
    const FloatPhaseCurve reference (s, period, rig.lfo.getHalfSamples());

    const int blocks = std::min (400, 3 * cycle / blockSize + 2);
    for (int b = 0; b < blocks; ++b)
    {
        rig.block (0); // a synchronised curve takes its block-start position from the host here
        float phase = (float) rig.lfo.getPhase();
        const auto gains = rig.block (blockSize);

        for (int i = 0; i < blockSize; ++i)
        {
            ASSERT_EQ (gains[(size_t) i], reference.gainAt (phase)) << "block " << b << ", sample " << i;
            phase += step;
            if (phase >= (float) period)
                phase = 0.0f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Cycles, GainCurveShortCycle,
    testing::Values (
        SinglePrecisionCase { "free_7_77_hz_48k", 48000.0, false, 7.77f, 3, 120.0, 0.1f, 1.0f, 0.1f, 1.0f },
        SinglePrecisionCase { "free_0_37_hz_44k", 44100.0, false, 0.37f, 3, 120.0, 0.25f, 0.8f, 0.4f, 0.95f },
        SinglePrecisionCase { "free_19_99_hz_96k", 96000.0, false, 19.99f, 3, 120.0, 0.0f, 1.0f, 0.0f, 1.0f },
        SinglePrecisionCase { "free_0_03_hz_384k", 384000.0, false, 0.03f, 3, 120.0, 0.5f, 0.6f, 0.2f, 0.3f },
        SinglePrecisionCase { "eighth_at_120_bpm_48k", 48000.0, true, 1.0f, 2, 120.0, 0.1f, 1.0f, 0.1f, 1.0f },
        SinglePrecisionCase { "thirtysecond_at_97_bpm_44k", 44100.0, true, 1.0f, 0, 97.0, 0.3f, 0.9f, 0.1f, 1.0f },
        SinglePrecisionCase { "sixteenth_at_1_bpm_384k", 384000.0, true, 1.0f, 1, 1.0, 0.0f, 1.0f, 0.0f, 1.0f },
        SinglePrecisionCase { "bar_at_133_bpm_88k", 88200.0, true, 1.0f, 5, 133.0, 0.64f, 1.0f, 0.1f, 0.7f }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });
