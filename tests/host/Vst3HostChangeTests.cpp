// The built Zelk.vst3 while a DAW changes things under it: the tempo (a jump
// and a ramp), the project's sample rate, new instances at any block size,
// note values and the sync switch while playing, FlushOn and the transport
// switched, and blocks longer than the host prepared for. The gain curve is
// watched through the module's audio (PumpProbe).
#include "AudioSteps.h"
#include "ModuleSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using zelk::test::firstDifference;
using zelk::test::largestStep;
using zelk::test::ModuleSession;
using zelk::test::PumpProbe;

juce::AudioBuffer<float> tone (double seconds, double sampleRate, double hz = 1000.0)
{
    const int samples = (int) std::lround (seconds * sampleRate);
    juce::AudioBuffer<float> buffer (2, samples);
    for (int i = 0; i < samples; ++i)
    {
        const auto v = (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * hz * i / sampleRate));
        buffer.setSample (0, i, v);
        buffer.setSample (1, i, v);
    }
    return buffer;
}

// A new instance's filters start from silence: for the first moments the
// bands it splits the tone into differ from a running instance's, and the
// gain can't be read from the ratio there.
constexpr size_t filtersSettle = 2400;

// The largest difference between two gain curves where both can be told,
// once a new instance's filters have settled.
float largestGainDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = 0.0f;
    for (size_t i = filtersSettle; i < std::min (a.size(), b.size()); ++i)
        if (! std::isnan (a[i]) && ! std::isnan (b[i]))
            largest = std::max (largest, std::abs (a[i] - b[i]));
    return largest;
}

const char* const noteNames[] = { "1/32", "1/16", "1/8", "1/4", "1/2", "BAR", "2", "4", "8" };

struct TempoCase
{
    const char* name;
    const char* note;
    double fromBpm, toBpm;
};

void PrintTo (const TempoCase& c, std::ostream* os) { *os << c.note << ", " << c.fromBpm << " to " << c.toBpm; }

class ModuleTempoJump : public testing::TestWithParam<TempoCase>
{
};

TEST_P (ModuleTempoJump, PlaysWhatAnInstanceStartedAtTheNewTempoPlaysAtTheSamePosition)
{
    const auto& c = GetParam();
    constexpr int blockSize = 4096;
    constexpr int changeAt = 30 * blockSize;
    constexpr int after = 20 * blockSize;
    const auto input = tone (8.0, 48000.0);

    PumpProbe changed (48000.0, blockSize, 1.0f);
    changed.set ("FlushRateSync", c.note);
    changed.both ([&] (ModuleSession& s) { s.playHead.bpm = c.fromBpm; });
    changed.play (input, 0, changeAt, blockSize);
    const double ppqAtChange = changed.pumped.playHead.ppq;
    changed.both ([&] (ModuleSession& s) { s.playHead.bpm = c.toBpm; });
    changed.play (input, changeAt, after, blockSize);

    PumpProbe started (48000.0, blockSize, 1.0f);
    started.set ("FlushRateSync", c.note);
    started.both (
        [&] (ModuleSession& s)
        {
            s.playHead.bpm = c.toBpm;
            s.playHead.ppq = ppqAtChange;
        });
    started.play (input, changeAt, after, blockSize);

    EXPECT_LT (largestGainDifference (changed.gains (changeAt, after), started.gains (changeAt, after)), 5.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Notes, ModuleTempoJump,
                          testing::Values (TempoCase { "quarter_up", "1/4", 90.0, 180.0 },
                                           TempoCase { "half_up", "1/2", 90.0, 180.0 },
                                           TempoCase { "bar_down", "BAR", 180.0, 90.0 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (ModuleTempoRamp, FollowsATempoThatChangesEveryBlockWithoutSteps)
{
    // 90 to 180 bpm over four seconds, the host's position the integral of
    // the tempo, a new tempo at every block as a DAW reports a ramp.
    constexpr int blockSize = 1024;
    constexpr int blocks = 4 * 48000 / blockSize;
    const auto input = tone (5.0, 48000.0);

    PumpProbe probe (48000.0, blockSize, 1.0f);
    probe.both ([] (ModuleSession& s) { s.playHead.bpm = 90.0; });
    probe.play (input, 0, 48000, blockSize);

    for (int b = 0; b < blocks; ++b)
    {
        const double startBpm = 90.0 + 90.0 * b / blocks, endBpm = 90.0 + 90.0 * (b + 1) / blocks;
        probe.both ([&] (ModuleSession& s) { s.playHead.bpm = startBpm; });
        probe.block (input, 48000 + b * blockSize, blockSize);
        probe.both ([&] (ModuleSession& s)
                    { s.playHead.ppq += blockSize * 0.5 * (startBpm + endBpm) / (60.0 * 48000.0); });
    }

    const auto g = probe.gains (48000, blocks * blockSize);
    float largestAtBlockStarts = 0.0f;
    for (size_t i = blockSize; i < g.size(); i += blockSize)
        if (! std::isnan (g[i]) && ! std::isnan (g[i - 1]))
            largestAtBlockStarts = std::max (largestAtBlockStarts, std::abs (g[i] - g[i - 1]));
    EXPECT_LT (largestAtBlockStarts, 1.0e-2f);
}

// The number of samples between the last two starts of a cycle (the gain
// falling from near full to near nothing) in a curve pumped at depth 1.
double measuredPeriod (const std::vector<float>& g)
{
    std::vector<size_t> starts;
    bool wasHigh = false;
    for (size_t i = 0; i < g.size(); ++i)
    {
        if (std::isnan (g[i]))
            continue;
        if (g[i] > 0.95f)
            wasHigh = true;
        else if (wasHigh && g[i] < 0.05f)
        {
            starts.push_back (i);
            wasHigh = false;
        }
    }
    return starts.size() < 3 ? -1.0 : (double) (starts.back() - starts[starts.size() - 2]);
}

struct RateCase
{
    const char* name;
    bool synced;
    double fromRate, toRate;
    double periodSeconds;
};

void PrintTo (const RateCase& c, std::ostream* os) { *os << c.name; }

class ModuleSampleRateChange : public testing::TestWithParam<RateCase>
{
};

TEST_P (ModuleSampleRateChange, TheCycleLastsTheTimeItsSettingGives)
{
    const auto& c = GetParam();
    PumpProbe probe (c.fromRate, 512, 1.0f);
    if (! c.synced)
    {
        probe.set ("FlushSyncOn", "Off");
        probe.set ("FlushRate", "5");
    }

    const auto before = tone (2.0, c.fromRate);
    probe.play (before, 0, before.getNumSamples(), 512);

    // The project's rate changes: the same instances, prepared again.
    probe.both ([&] (ModuleSession& s) { s.prepare (c.toRate, 512); });
    const auto afterwards = tone (3.0, c.toRate);
    const int at = before.getNumSamples();
    juce::AudioBuffer<float> song (2, at + afterwards.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
        song.copyFrom (ch, at, afterwards, ch, 0, afterwards.getNumSamples());
    probe.play (song, at, afterwards.getNumSamples(), 512);

    EXPECT_NEAR (measuredPeriod (probe.gains (at, afterwards.getNumSamples())), c.periodSeconds * c.toRate, 8.0);
}

INSTANTIATE_TEST_SUITE_P (Rates, ModuleSampleRateChange,
                          testing::Values (RateCase { "free_44k_to_96k", false, 44100.0, 96000.0, 0.2 },
                                           RateCase { "free_96k_to_48k", false, 96000.0, 48000.0, 0.2 },
                                           RateCase { "quarter_44k_to_96k", true, 44100.0, 96000.0, 0.5 },
                                           RateCase { "quarter_96k_to_44k", true, 96000.0, 44100.0, 0.5 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

class ModuleFreshInstance : public testing::TestWithParam<int>
{
};

TEST_P (ModuleFreshInstance, PlaysWhatAnUninterruptedOnePlaysWhateverTheBlockSize)
{
    // One instance plays from the song's start; new ones are created at bar
    // 3 and play from there in blocks of several sizes.
    const int note = GetParam();
    const auto input = tone (5.0, 48000.0);
    constexpr int bar3 = 8 * 24000;
    constexpr int length = 48000;

    PumpProbe running (48000.0, 4096, 0.8f);
    running.set ("FlushRateSync", noteNames[note]);
    running.play (input, 0, bar3 + length, 512);
    const auto expected = running.gains (bar3, length);

    // The phase set from the song position at another block's start may sit
    // up to half a phase unit away: a few samples for the shortest notes.
    const auto window = (size_t) std::ceil (1.0 / std::min (1.0, 0.125 * std::pow (2.0, note))) + 1;

    for (int blockSize : { 1, 512, 4096, 997 })
    {
        SCOPED_TRACE ("blocks of " + std::to_string (blockSize));
        PumpProbe fresh (48000.0, 4096, 0.8f);
        fresh.set ("FlushRateSync", noteNames[note]);
        fresh.both ([] (ModuleSession& s) { s.playHead.ppq = 8.0; });
        fresh.play (input, bar3, length, blockSize);
        const auto g = fresh.gains (bar3, length);

        for (size_t i = filtersSettle; i < g.size(); ++i)
        {
            if (std::isnan (g[i]))
                continue;
            float closest = 2.0f;
            for (size_t j = i > window ? i - window : 0; j <= std::min (g.size() - 1, i + window); ++j)
                if (! std::isnan (expected[j]))
                    closest = std::min (closest, std::abs (g[i] - expected[j]));
            ASSERT_LT (closest, 5.0e-3f) << "sample " << i << " after bar 3";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Notes, ModuleFreshInstance, testing::Range (0, 9),
                          [] (const auto& testInfo)
                          {
                              const std::string name = noteNames[testInfo.param];
                              return name == "BAR" ? name : "note_" + std::to_string (testInfo.param);
                          });

struct NoteChangeCase
{
    const char* name;
    const char* from;
    const char* to;
    int changeAt; // on a block boundary
};

void PrintTo (const NoteChangeCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

class ModuleNoteChange : public testing::TestWithParam<NoteChangeCase>
{
};

TEST_P (ModuleNoteChange, CrossfadesFromTheOldCurveToTheNewAsEachPlaysAlone)
{
    const auto& c = GetParam();
    constexpr int blockSize = 480;
    constexpr int span = 110 * blockSize;
    const auto input = tone (4.0, 48000.0);

    PumpProbe changed (48000.0, blockSize, 1.0f), unchanged (48000.0, blockSize, 1.0f);
    for (auto* probe : { &changed, &unchanged })
    {
        probe->set ("FlushRateSync", c.from);
        probe->play (input, 0, c.changeAt, blockSize);
    }
    changed.set ("FlushRateSync", c.to);
    changed.play (input, c.changeAt, span, blockSize);
    unchanged.play (input, c.changeAt, span, blockSize);

    PumpProbe startedThere (48000.0, blockSize, 1.0f);
    startedThere.set ("FlushRateSync", c.to);
    startedThere.both ([&] (ModuleSession& s) { s.playHead.ppq = c.changeAt / 24000.0; });
    startedThere.play (input, c.changeAt, span, blockSize);

    const auto g = changed.gains (c.changeAt, span);
    const auto oldCurve = unchanged.gains (c.changeAt, span);
    const auto newCurve = startedThere.gains (c.changeAt, span);

    float weight = 0.0f;
    for (int b = 0; b < span / blockSize; ++b)
    {
        for (size_t i = (size_t) b * blockSize; i < (size_t) (b + 1) * blockSize; ++i)
        {
            if (std::isnan (g[i]) || std::isnan (oldCurve[i]) || std::isnan (newCurve[i]))
                continue;
            const float expected = b < 101 ? (1.0f - weight) * oldCurve[i] + weight * newCurve[i] : newCurve[i];
            ASSERT_NEAR (g[i], expected, 2.0e-3f) << "block " << b << " of the crossfade";
        }
        weight += 0.01f;
    }
}

INSTANTIATE_TEST_SUITE_P (Changes, ModuleNoteChange,
                          testing::Values (NoteChangeCase { "quarter_to_half_at_beat_2_5", "1/4", "1/2", 36000 },
                                           NoteChangeCase { "quarter_to_bar_at_beat_3", "1/4", "BAR", 48000 },
                                           NoteChangeCase { "quarter_to_sixteenth", "1/4", "1/16", 50400 },
                                           NoteChangeCase { "eighth_to_eight_bars", "1/8", "8", 50400 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (ModuleSyncToggle, OffAndOnAgainCrossfadesToTheFreeCurveAndBack)
{
    // Sync off, and on again 20 blocks later: one crossfade to the free 3 Hz
    // curve runs its course, then another brings the quarter note back.
    constexpr int blockSize = 480;
    constexpr int span = 230 * blockSize;
    const auto input = tone (5.0, 48000.0);

    PumpProbe toggled (48000.0, blockSize, 1.0f), freeOnly (48000.0, blockSize, 1.0f),
        syncOnly (48000.0, blockSize, 1.0f);
    for (auto* probe : { &toggled, &freeOnly, &syncOnly })
    {
        probe->set ("FlushRate", "3");
        probe->play (input, 0, 50 * blockSize, blockSize);
    }

    toggled.set ("FlushSyncOn", "Off");
    freeOnly.set ("FlushSyncOn", "Off");
    for (int b = 0; b < span / blockSize; ++b)
    {
        if (b == 20)
            toggled.set ("FlushSyncOn", "On");
        for (auto* probe : { &toggled, &freeOnly, &syncOnly })
            probe->play (input, (50 + b) * blockSize, blockSize, blockSize);
    }

    const int start = 50 * blockSize;
    const auto g = toggled.gains (start, span);
    const auto freeCurve = freeOnly.gains (start, span);
    const auto syncCurve = syncOnly.gains (start, span);
    const auto freeAt = [&] (size_t i)
    {
        while (i < (size_t) 101 * blockSize)
            i += 16000; // the free curve alone repeats every 1/3 s
        return freeCurve[i];
    };

    float weight = 0.0f;
    for (int b = 0; b < span / blockSize; ++b)
    {
        for (size_t i = (size_t) b * blockSize; i < (size_t) (b + 1) * blockSize; ++i)
        {
            const float f = freeAt (i), s = syncCurve[i];
            if (std::isnan (g[i]) || std::isnan (f) || std::isnan (s))
                continue;
            const float expected = b < 101   ? (1.0f - weight) * s + weight * f
                                   : b < 202 ? (1.0f - weight) * f + weight * s
                                             : s;
            ASSERT_NEAR (g[i], expected, 2.0e-3f) << "block " << b;
        }
        weight = (b == 100 || b == 201) ? 0.0f : weight + 0.01f;
    }
}

struct SwitchCase
{
    const char* name;
    const char* parameter; // FlushOn, or empty for the transport
    bool toOn; // switched on / transport started; else off / stopped
};

void PrintTo (const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ModuleSwitch : public testing::TestWithParam<SwitchCase>
{
};

TEST_P (ModuleSwitch, NeverStepsTheOutputFurtherThanTheSignalsItGoesBetween)
{
    const auto& c = GetParam();
    constexpr int blockSize = 512;
    constexpr int switchAt = 47 * blockSize; // the pump at its lowest, the tone near its peak
    constexpr int length = 96000;
    const auto input = tone (2.0, 48000.0);

    // One instance switched, and one left each way for comparison.
    const auto setUp = [&] (ModuleSession& s, bool on)
    {
        s.set ("FlushDepth", "1");
        if (c.parameter[0] != 0)
            s.set (c.parameter, on ? "On" : "Off");
        else
            s.playHead.playing = on;
    };

    ModuleSession switched (48000.0, blockSize), leftOn (48000.0, blockSize), leftOff (48000.0, blockSize);
    setUp (switched, ! c.toOn);
    setUp (leftOn, true);
    setUp (leftOff, false);

    juce::AudioBuffer<float> out (2, length), onOut (2, length), offOut (2, length);
    switched.play (input, 0, switchAt, blockSize, out);
    setUp (switched, c.toOn);
    if (c.parameter[0] == 0 && c.toOn)
        switched.playHead.ppq = switchAt / 24000.0; // the song starts where the other one is
    switched.play (input, switchAt, length - switchAt, blockSize, out);
    leftOn.play (input, 0, length, blockSize, onOut);
    leftOff.play (input, 0, length, blockSize, offOut);

    const float ownSteps = std::max (largestStep (onOut, 4800, length), largestStep (offOut, 4800, length));
    EXPECT_LE (largestStep (out, switchAt - 2, switchAt + 480 + 2), ownSteps + 2.0e-3f);

    // After the ramp, the output is that of the instance left that way.
    EXPECT_EQ (firstDifference (out, c.toOn ? onOut : offOut, switchAt + 480), -1);
}

INSTANTIATE_TEST_SUITE_P (Switches, ModuleSwitch,
                          testing::Values (SwitchCase { "flush_on", "FlushOn", true },
                                           SwitchCase { "flush_off", "FlushOn", false },
                                           SwitchCase { "transport_start", "", true },
                                           SwitchCase { "transport_stop", "", false }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

class ModuleLongBlock : public testing::TestWithParam<int>
{
};

TEST_P (ModuleLongBlock, RunsInPiecesOfThePreparedSize)
{
    // Prepared for 256 samples and handed longer blocks, which VST3 forbids:
    // the module must not take the host down, and plays each block as the
    // pieces of the prepared size would play.
    const int longBlock = GetParam();
    const auto input = tone (1.0, 48000.0, 440.0);
    const int length = (input.getNumSamples() / longBlock) * longBlock;

    ModuleSession given (48000.0, 256), pieces (48000.0, 256);
    for (auto* s : { &given, &pieces })
        s->set ("FlushDepth", "0.9");

    juce::AudioBuffer<float> out (2, length), expected (2, length);
    given.play (input, 0, length, longBlock, out);
    for (int start = 0; start < length; start += longBlock)
        pieces.play (input, start, longBlock, 256, expected);

    EXPECT_EQ (firstDifference (out, expected, 0, 1.0e-6f), -1);
}

INSTANTIATE_TEST_SUITE_P (Lengths, ModuleLongBlock, testing::Values (1024, 1000, 4096 + 3));
} // namespace
