// The gain curve while the host changes things under it: the tempo (a jump or
// a ramp), the sample rate, the transport; a fresh generator against one that
// has run all along; and crossfades, whose two sides must each be the curve
// their setting plays alone.
#include "LfoRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using Settings = LfoRig::Settings;

Settings synced (int noteIndex)
{
    Settings s;
    s.sync = true;
    s.noteIndex = noteIndex;
    return s;
}

Settings freeRate (float hz)
{
    Settings s;
    s.rateHz = hz;
    return s;
}

// The largest difference between a sample and the one before it, over the
// samples from `from` to `to` that begin a block of `blockSize`.
float largestStepAtBlockStarts (const std::vector<float>& g, size_t from, size_t to, size_t blockSize)
{
    float largest = 0.0f;
    for (size_t i = from; i < to && i < g.size(); i += blockSize)
        if (i > 0)
            largest = std::max (largest, std::abs (g[i] - g[i - 1]));
    return largest;
}

// Index of the first sample where the two differ by more than `tolerance`,
// or -1.
long firstDifference (const std::vector<float>& a, const std::vector<float>& b, float tolerance = 0.0f)
{
    const auto n = std::min (a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (! (std::abs (a[i] - b[i]) <= tolerance))
            return (long) i;
    return -1;
}

// The number of samples between the last two starts of a cycle: where the
// gain falls back to its lowest after having been at full.
int measuredPeriod (const std::vector<float>& g)
{
    std::vector<size_t> starts;
    bool wasHigh = false;
    for (size_t i = 0; i < g.size(); ++i)
    {
        if (g[i] > 0.99f)
            wasHigh = true;
        else if (wasHigh && g[i] < 0.01f)
        {
            starts.push_back (i);
            wasHigh = false;
        }
    }
    return starts.size() < 2 ? -1 : (int) (starts.back() - starts[starts.size() - 2]);
}

struct TempoCase
{
    const char* name;
    int noteIndex;
    double fromBpm, toBpm;
};

void PrintTo (const TempoCase& c, std::ostream* os)
{
    *os << "note " << c.noteIndex << ", " << c.fromBpm << " to " << c.toBpm << " bpm";
}

class GainCurveTempoJump : public testing::TestWithParam<TempoCase>
{
};

TEST_P (GainCurveTempoJump, PlaysWhatAnInstanceStartedAtTheNewTempoPlays)
{
    const auto& c = GetParam();
    constexpr int blockSize = 4096;

    LfoRig rig (synced (c.noteIndex), 48000.0, blockSize);
    rig.bpm = c.fromBpm;
    rig.runSong (blockSize * 30 + 1000, blockSize);

    // From the next block on the host plays at the new tempo.
    rig.bpm = c.toBpm;
    LfoRig started (synced (c.noteIndex), 48000.0, blockSize);
    started.bpm = c.toBpm;
    started.songPpq = rig.songPpq;

    const auto g = rig.runSong (blockSize * 40, blockSize);
    const auto reference = started.runSong (blockSize * 40, blockSize);

    EXPECT_EQ (firstDifference (g, reference), -1);
    EXPECT_FALSE (rig.lfo.isRatePending()) << "a tempo change is not a change of rate";
    EXPECT_EQ (rig.lfo.getCycleSamples(), started.lfo.getCycleSamples());
}

INSTANTIATE_TEST_SUITE_P (
    Notes, GainCurveTempoJump,
    testing::Values (TempoCase { "quarter_up", 3, 90.0, 180.0 }, TempoCase { "quarter_down", 3, 180.0, 90.0 },
                     TempoCase { "half_up", 4, 90.0, 180.0 }, TempoCase { "bar_up", 5, 90.0, 180.0 },
                     TempoCase { "eighth_up", 2, 90.0, 180.0 }, TempoCase { "eight_bars_down", 8, 140.0, 71.5 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

class GainCurveTempoRamp : public testing::TestWithParam<int>
{
};

TEST_P (GainCurveTempoRamp, FollowsANewTempoEveryBlockWithoutSteps)
{
    // 90 to 180 bpm over four seconds, a new tempo at every block start, the
    // song position the integral of the tempo, as a DAW reports a ramp.
    const int blockSize = GetParam();
    LfoRig rig (synced (3), 48000.0, blockSize);
    rig.bpm = 90.0;
    rig.runSong (48000, blockSize);

    std::vector<float> g;
    const int blocks = 4 * 48000 / blockSize;
    for (int b = 0; b < blocks; ++b)
    {
        const double startBpm = 90.0 + 90.0 * b / blocks;
        const double endBpm = 90.0 + 90.0 * (b + 1) / blocks;
        rig.bpm = startBpm;
        rig.ppq = (float) rig.songPpq;
        const auto gains = rig.block (blockSize, 1, false);
        g.insert (g.end(), gains.begin(), gains.end());
        rig.songPpq += blockSize * 0.5 * (startBpm + endBpm) / (60.0 * 48000.0);
        ASSERT_FALSE (rig.lfo.isRatePending()) << "block " << b;
    }

    // Within a block the curve moves by well under 1e-3 a sample at these
    // tempi; where a block starts it may move by what the tempo's change over
    // one block puts between the position and the curve's own count.
    EXPECT_LT (largestStepAtBlockStarts (g, 0, g.size(), (size_t) blockSize), 1.0e-2f);

    // Then, held at 180 bpm, it plays what an instance started there plays.
    rig.bpm = 180.0;
    LfoRig started (synced (3), 48000.0, blockSize);
    started.bpm = 180.0;
    started.songPpq = rig.songPpq;
    EXPECT_EQ (firstDifference (rig.runSong (48000, blockSize), started.runSong (48000, blockSize)), -1);
}

INSTANTIATE_TEST_SUITE_P (BlockSizes, GainCurveTempoRamp, testing::Values (256, 1024, 4096));

struct RateCase
{
    const char* name;
    Settings settings;
    double fromRate, toRate;
    int expectedPeriod;
};

void PrintTo (const RateCase& c, std::ostream* os) { *os << c.name; }

class GainCurveSampleRateChange : public testing::TestWithParam<RateCase>
{
};

TEST_P (GainCurveSampleRateChange, KeepsTheTimeItsSettingGives)
{
    const auto& c = GetParam();
    LfoRig rig (c.settings, c.fromRate, 4096);
    rig.runSong ((int) c.fromRate + 1234, 512);
    const float placeBefore = (float) rig.lfo.getPhase() / (float) rig.lfo.getCycleSamples();

    // The host prepares the same instance again at another rate.
    rig.sampleRate = c.toRate;
    rig.lfo.prepare ({ c.toRate, 4096, 2 });

    rig.songBlock (0);
    EXPECT_EQ (rig.lfo.getCycleSamples(), c.expectedPeriod);
    if (! c.settings.sync)
    {
        EXPECT_NEAR ((float) rig.lfo.getPhase() / (float) rig.lfo.getCycleSamples(), placeBefore, 1.0e-4f)
            << "a free-running curve keeps its place in its cycle";
    }

    const auto g = rig.runSong (c.expectedPeriod * 3, 512);
    EXPECT_EQ (measuredPeriod (g), c.expectedPeriod);
    EXPECT_FALSE (rig.lfo.isRatePending());
}

INSTANTIATE_TEST_SUITE_P (
    Rates, GainCurveSampleRateChange,
    testing::Values (RateCase { "free_5_hz_44k_to_96k", freeRate (5.0f), 44100.0, 96000.0, 19200 },
                     RateCase { "free_5_hz_96k_to_44k", freeRate (5.0f), 96000.0, 44100.0, 8820 },
                     RateCase { "free_0_7_hz_48k_to_44k", freeRate (0.7f), 48000.0, 44100.0, 63000 },
                     RateCase { "quarter_44k_to_96k", synced (3), 44100.0, 96000.0, 48000 },
                     RateCase { "bar_48k_to_44k", synced (5), 48000.0, 44100.0, 88200 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

struct FreshCase
{
    int noteIndex;
    int blockSize;
};

void PrintTo (const FreshCase& c, std::ostream* os) { *os << "note " << c.noteIndex << ", blocks of " << c.blockSize; }

class GainCurveFreshInstance : public testing::TestWithParam<FreshCase>
{
};

TEST_P (GainCurveFreshInstance, PlaysWhatAnUninterruptedOnePlaysAtTheSamePosition)
{
    const auto [noteIndex, blockSize] = GetParam();
    Settings s = synced (noteIndex);
    s.depth = 0.8f;

    // One instance plays from the song's start in blocks of 512; another is
    // created at bar 3 (8 quarter notes in, on a block boundary of the first).
    LfoRig running (s, 48000.0, 4096);
    running.runSong (8 * 24000, 512);
    LfoRig fresh (s, 48000.0, 4096);
    fresh.songPpq = running.songPpq;

    const auto expected = running.runSong (48000, 512);
    const auto g = fresh.runSong (48000, blockSize);
    EXPECT_FALSE (fresh.lfo.isRatePending()) << "nothing to crossfade from";

    if (blockSize == 512)
    {
        EXPECT_EQ (firstDifference (g, expected), -1);
        return;
    }

    // Other block sizes take the phase from the song position at other
    // samples; its rounding there moves the curve by at most half a phase
    // unit, a few samples for the shortest notes.
    const auto window = (size_t) std::ceil (1.0f / std::min (1.0f, LFO::syncBeatsTable[(size_t) noteIndex])) + 1;
    for (size_t i = 0; i < g.size(); ++i)
    {
        float closest = 2.0f;
        for (size_t j = i > window ? i - window : 0; j <= std::min (g.size() - 1, i + window); ++j)
            closest = std::min (closest, std::abs (g[i] - expected[j]));
        ASSERT_LT (closest, 1.0e-6f) << "sample " << i;
    }
}

std::vector<FreshCase> everyNoteAndBlockSize()
{
    std::vector<FreshCase> cases;
    for (int note = 0; note < 9; ++note)
        for (int blockSize : { 1, 512, 4096, 997 })
            cases.push_back ({ note, blockSize });
    return cases;
}

INSTANTIATE_TEST_SUITE_P (NotesAndBlocks, GainCurveFreshInstance, testing::ValuesIn (everyNoteAndBlockSize()));

// What a crossfade from one setting to another must give, block by block:
// (1 - c) x the old setting's curve + c x the new one's, c the block's weight.
struct CrossfadeCase
{
    const char* name;
    Settings from, to;
    double changeAtPpq; // on a block boundary of 480-sample blocks
};

void PrintTo (const CrossfadeCase& c, std::ostream* os) { *os << c.name; }

class GainCurveCrossfadeSides : public testing::TestWithParam<CrossfadeCase>
{
protected:
    static constexpr int blockSize = 480;
    static constexpr int crossfadeBlocks = 101;

    // The gains of a curve of `settings` alone over the crossfade and a
    // while after it, played from the change on. A synchronised curve is an
    // instance started there, at the same song position; a free one is the
    // curve the generator under test plays once its crossfade has ended
    // (periodic: each sample is the one a whole number of cycles later).
    static std::vector<float> alone (const Settings& settings, double ppq, int samples,
                                     const std::vector<float>& afterCrossfade, int cycle)
    {
        if (settings.sync)
        {
            LfoRig rig (settings, 48000.0, blockSize);
            rig.songPpq = ppq;
            return rig.runSong (samples, blockSize);
        }

        std::vector<float> g ((size_t) samples);
        const int ended = crossfadeBlocks * blockSize;
        for (int i = 0; i < samples; ++i)
        {
            int later = i;
            while (later < ended)
                later += cycle;
            g[(size_t) i] = afterCrossfade.at ((size_t) later);
        }
        return g;
    }
};

TEST_P (GainCurveCrossfadeSides, EachSideIsItsSettingsCurveAsItPlaysAlone)
{
    const auto& c = GetParam();
    const int changeSample = (int) std::lround (c.changeAtPpq * 24000.0);
    const int samples = (crossfadeBlocks + 60) * blockSize;

    LfoRig rig (c.from, 48000.0, blockSize), unchanged (c.from, 48000.0, blockSize);
    rig.runSong (changeSample, blockSize);
    unchanged.runSong (changeSample, blockSize);
    const double ppq = rig.songPpq;

    rig.apply (c.to);
    const auto g = rig.runSong (samples, blockSize);
    const int newCycle = rig.lfo.getCycleSamples();
    const auto oldCurve = unchanged.runSong (samples, blockSize);
    const auto newCurve = alone (c.to, ppq, samples, g, newCycle);

    float weight = 0.0f;
    for (int b = 0; b < crossfadeBlocks + 60; ++b)
    {
        for (int i = b * blockSize; i < (b + 1) * blockSize; ++i)
        {
            const auto expected = b < crossfadeBlocks
                                      ? (1.0f - weight) * oldCurve[(size_t) i] + weight * newCurve[(size_t) i]
                                      : newCurve[(size_t) i];
            ASSERT_NEAR (g[(size_t) i], expected, 1.0e-5f) << "block " << b << " of the crossfade, sample " << i;
        }
        if (b < crossfadeBlocks)
            weight += 0.01f;
    }
}

INSTANTIATE_TEST_SUITE_P (Changes, GainCurveCrossfadeSides,
                          testing::Values (CrossfadeCase { "quarter_to_half_at_beat_2_5", synced (3), synced (4), 1.5 },
                                           CrossfadeCase { "quarter_to_bar_at_beat_3", synced (3), synced (5), 2.0 },
                                           CrossfadeCase { "quarter_to_sixteenth", synced (3), synced (1), 2.3 },
                                           CrossfadeCase { "thirtysecond_to_half", synced (0), synced (4), 4.1 },
                                           CrossfadeCase { "eighth_to_eight_bars", synced (2), synced (8), 6.02 },
                                           CrossfadeCase { "sync_off", synced (3), freeRate (3.0f), 2.5 },
                                           CrossfadeCase { "sync_off_from_sixteenth", synced (1), freeRate (2.0f),
                                                           2.5 },
                                           CrossfadeCase { "sync_on", freeRate (3.0f), synced (4), 2.5 },
                                           CrossfadeCase { "free_rate", freeRate (1.0f), freeRate (2.5f), 2.5 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (GainCurveCrossfade, SyncSwitchedOffAndOnAgainCrossfadesThereAndBack)
{
    // Off and on again 20 blocks later: the first crossfade runs its course
    // from the quarter note to the free curve, then a second one brings the
    // quarter note back; each side is always one of the two curves.
    constexpr int blockSize = 480;
    const auto quarter = synced (3);
    const auto free3Hz = freeRate (3.0f);

    LfoRig toggled (quarter, 48000.0, blockSize), freeOnly (quarter, 48000.0, blockSize),
        syncOnly (quarter, 48000.0, blockSize);
    for (auto* rig : { &toggled, &freeOnly, &syncOnly })
        rig->runSong (50 * blockSize, blockSize);

    toggled.apply (free3Hz);
    freeOnly.apply (free3Hz);

    std::vector<float> g, freeCurve, syncCurve;
    const auto append = [] (std::vector<float>& to, const std::vector<float>& gains)
    { to.insert (to.end(), gains.begin(), gains.end()); };
    for (int b = 0; b < 300; ++b)
    {
        if (b == 20)
            toggled.apply (quarter);
        append (g, toggled.songBlock (blockSize));
        append (freeCurve, freeOnly.songBlock (blockSize));
        append (syncCurve, syncOnly.songBlock (blockSize));
    }

    // The free curve alone: the free-only generator after its crossfade,
    // carried back by whole cycles of 16000 samples.
    const auto freeAt = [&] (size_t i)
    {
        while (i < 101 * blockSize)
            i += 16000;
        return freeCurve[i];
    };

    float weight = 0.0f;
    for (int b = 0; b < 300; ++b)
    {
        for (size_t i = (size_t) b * blockSize; i < (size_t) (b + 1) * blockSize; ++i)
        {
            float expected;
            if (b < 101)
                expected = (1.0f - weight) * syncCurve[i] + weight * freeAt (i);
            else if (b < 202)
                expected = (1.0f - weight) * freeAt (i) + weight * syncCurve[i];
            else
                expected = syncCurve[i];
            ASSERT_NEAR (g[i], expected, 1.0e-5f) << "block " << b;
        }
        weight = (b == 100 || b == 201) ? 0.0f : weight + 0.01f;
    }
}

struct TransportCase
{
    const char* name;
    bool stops; // true: playing, then stopped; false: stopped, then playing
};

void PrintTo (const TransportCase& c, std::ostream* os) { *os << c.name; }

class GainCurveTransportSwitch : public testing::TestWithParam<TransportCase>
{
};

TEST_P (GainCurveTransportSwitch, MovesToOrFromFullGainOverTenMilliseconds)
{
    const bool stops = GetParam().stops;
    constexpr int blockSize = 512;
    constexpr int ramp = 480;

    LfoRig rig (synced (3), 48000.0, blockSize);
    rig.playing = stops;
    rig.songPpq = 4.3;
    const auto before = rig.runSong (20 * blockSize, blockSize);

    rig.playing = ! stops;
    const double switchedAt = rig.songPpq;
    const auto after = rig.runSong (20 * blockSize, blockSize);

    std::vector<float> g (before);
    g.insert (g.end(), after.begin(), after.end());
    const size_t at = before.size();

    // The gain never steps: from one sample to the next it moves by at most
    // its share of the ramp plus what the curve itself moves.
    float largest = 0.0f;
    for (size_t i = at - 10; i < at + ramp + 10; ++i)
        largest = std::max (largest, std::abs (g[i] - g[i - 1]));
    EXPECT_LT (largest, 1.5f / ramp);

    if (stops)
    {
        // From the ramp's end on, exactly full gain.
        EXPECT_TRUE (std::all_of (after.begin() + ramp, after.end(), [] (float v) { return v == 1.0f; }));
        return;
    }

    // From the ramp's end on, the curve of an instance that was playing there.
    LfoRig playing (synced (3), 48000.0, blockSize);
    playing.songPpq = switchedAt;
    const auto curve = playing.runSong (20 * blockSize, blockSize);
    EXPECT_EQ (firstDifference (std::vector<float> (after.begin() + ramp, after.end()),
                                std::vector<float> (curve.begin() + ramp, curve.end())),
               -1);
}

INSTANTIATE_TEST_SUITE_P (Switches, GainCurveTransportSwitch,
                          testing::Values (TransportCase { "stop", true }, TransportCase { "start", false }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
