// The plug-in's audio as the host changes things while it plays, through
// both built hosts: a tempo change while synchronised, a switch of the
// project's rate, and (VST3) a block larger than the plug-in was prepared
// for.
#include "Analysis.h"
#include "BothHosts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

struct TempoCase
{
    const char* name;
    const char* change; // from 90 bpm
    double settled; // seconds into the render when the tempo is 180 for good
    double position; // the song position there, in quarter notes
};

void PrintTo (const TempoCase& c, std::ostream* os) { *os << c.change; }

class TempoFollowed : public testing::TestWithParam<std::tuple<HostTool, TempoCase>>
{
};

// Synchronised at "1/4", once the tempo has gone from 90 to 180 bpm the
// output is the one an instance started at 180 bpm gives at the same song
// position: the curve follows the tempo, not the tempo it started at. Blocks
// of 500 start at the same positions in both (4 s and 6 s are whole blocks),
// and the 1 kHz tone is in the same phase.
TEST_P (TempoFollowed, givesTheOutputOfAnInstanceStartedAtTheNewTempo)
{
    const auto& [host, c] = GetParam();
    const TempFolder folder;
    const juce::String common ("--signal sine --set FlushRateSync=1/4 --set FlushDepth=1 --block-size 500 "
                               "--bit-depth 32");

    const auto changed =
        render (host, folder, common + " --tempo 90 --length " + juce::String (c.settled + 3.0) + " " + c.change,
                "changed.wav");
    ASSERT_TRUE (changed.output.has_value()) << changed.run.err;
    const auto started = render (
        host, folder, common + " --tempo 180 --length 3 --position " + juce::String (c.position), "started.wav");
    ASSERT_TRUE (started.output.has_value()) << started.run.err;

    const auto& a = *changed.output;
    const auto& b = *started.output;
    const auto offset = (int) std::lround (c.settled * 48000.0);

    // From 1 s into the fresh instance, past its crossovers' start.
    float largest = 0.0f;
    for (int i = 48000; i < b.buffer.getNumSamples(); ++i)
        largest = std::max (largest, std::abs (a.buffer.getSample (0, offset + i) - b.buffer.getSample (0, i)));
    EXPECT_LT (largest, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, TempoFollowed,
    testing::Combine (testing::ValuesIn (bothHosts), testing::Values (
                                                         // 4 s at 90 bpm are 6 quarter notes.
                                                         TempoCase { "jump", "--tempo-change 4=180", 4.0, 6.0 },
                                                         // Then 2 s ramping to 180, 135 bpm on average: 4.5 more.
                                                         TempoCase { "ramp", "--tempo-ramp 4:6=180", 6.0, 10.5 })),
    [] (const auto& testInfo)
    { return std::string (std::get<0> (testInfo.param).name) + "_" + std::get<1> (testInfo.param).name; });

struct RateSwitchCase
{
    const char* name;
    const char* args;
    const char* runsFirst; // as the summary's render line tells them
    double period;
};

void PrintTo (const RateSwitchCase& c, std::ostream* os) { *os << c.args; }

class RateSwitched : public testing::TestWithParam<std::tuple<HostTool, RateSwitchCase>>
{
};

// Prepared and run at other rates first, then prepared again at 96 kHz for
// the render: the pump keeps the period of its setting.
TEST_P (RateSwitched, keepsThePeriod)
{
    const auto& [host, c] = GetParam();
    const TempFolder folder;
    const auto result = render (
        host, folder, juce::String ("--signal sine --length 3 --set FlushDepth=1 --sample-rate 96000 ") + c.args);
    ASSERT_TRUE (result.output.has_value()) << result.run.err;
    EXPECT_TRUE (result.run.out.contains (c.runsFirst)) << result.run.out;

    const auto& clip = *result.output;
    EXPECT_EQ (clip.sampleRate, 96000.0);
    EXPECT_EQ (clip.buffer.getNumSamples(), 3 * 96000);
    const auto report = analyseModulation (blockRmsEnvelope (clip.buffer, clip.sampleRate), 0.5);
    ASSERT_TRUE (report.periodSeconds.has_value()) << result.run.out;
    EXPECT_NEAR (*report.periodSeconds, c.period, 0.01 * c.period);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, RateSwitched,
    testing::Combine (testing::ValuesIn (bothHosts),
                      testing::Values (
                          // Free at 5 Hz after 2 s at 44.1 kHz: a cycle of 0.2 s.
                          RateSwitchCase { "free5Hz", "--set FlushSyncOn=Off --set FlushRate=5 --run-first 44100:2",
                                           "; first 2 s at 44100 Hz", 0.2 },
                          // Quarter notes at 120 bpm after runs at 44.1 kHz and 48 kHz: 0.5 s.
                          RateSwitchCase { "syncedQuarter",
                                           "--tempo 120 --set FlushRateSync=1/4 --run-first 44100:2 "
                                           "--run-first 48000:0.5",
                                           "; first 2 s at 44100 Hz; first 0.5 s at 48000 Hz", 0.5 })),
    [] (const auto& testInfo)
    { return std::string (std::get<0> (testInfo.param).name) + "_" + std::get<1> (testInfo.param).name; });

// Prepared for 256 samples and handed blocks of 1024 (VST3 forbids it; a
// careless host does it): the host lives, and the output is finite audio
// no louder than the effect makes it.
TEST (OversizedBlocks, areSurvivedThroughTheVst3Host)
{
    const TempFolder folder;
    const auto result = render (bothHosts[0], folder,
                                "--signal sine --length 2 --block-size 1024 --fault-oversized-blocks 256 "
                                "--bit-depth 32");
    ASSERT_TRUE (result.output.has_value()) << result.run.err;

    const auto& clip = *result.output;
    ASSERT_EQ (clip.buffer.getNumSamples(), 2 * 48000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < clip.buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (clip.buffer.getSample (ch, i))) << "sample " << i;
    EXPECT_LE (clip.buffer.getMagnitude (0, clip.buffer.getNumSamples()), 0.5f + 1.0e-3f);
}
} // namespace
