// The plug-in's audio as the host changes things while it plays, through
// both built hosts: a tempo change while synchronised, a rate switch while
// free-running, and (VST3) a block larger than the plug-in was prepared for.
#include "Analysis.h"
#include "AudioFiles.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

struct HostTool
{
    const char* name;
    const char* executable;
};

void PrintTo (const HostTool& h, std::ostream* os) { *os << h.name; }

const HostTool bothHosts[] = { { "vst3", ZELK_TEST_HOST_EXECUTABLE }, { "aax", ZELK_AAX_HOST_EXECUTABLE } };

// The period of the output's pumping between two times.
std::optional<double> periodBetween (const juce::File& file, double from, double to)
{
    const auto clip = readAudioFile (file);
    const auto envelope = blockRmsEnvelope (clip.buffer, clip.sampleRate);
    Envelope part;
    part.secondsPerValue = envelope.secondsPerValue;
    const auto at = [&envelope] (double seconds)
    { return (std::ptrdiff_t) std::lround (seconds / envelope.secondsPerValue); };
    part.values.assign (envelope.values.begin() + at (from), envelope.values.begin() + at (to));
    return analyseModulation (part).periodSeconds;
}

class FollowsTheHost : public testing::TestWithParam<HostTool>
{
};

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
                               "--bit-depth 32 --quiet");

    const auto changed = runTool (host.executable, folder,
                                  splitArgs (common + " --tempo 90 --length " + juce::String (c.settled + 3.0) + " "
                                             + c.change + " --output changed.wav"));
    ASSERT_EQ (changed.exitCode, 0) << changed.err;
    const auto started = runTool (host.executable, folder,
                                  splitArgs (common + " --tempo 180 --length 3 --position " + juce::String (c.position)
                                             + " --output started.wav"));
    ASSERT_EQ (started.exitCode, 0) << started.err;

    const auto a = readAudioFile (folder.file ("changed.wav"));
    const auto b = readAudioFile (folder.file ("started.wav"));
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

// Free at 5 Hz, prepared and run at 44.1 kHz first, then prepared again at
// 96 kHz: the cycle still lasts 0.2 s.
TEST_P (FollowsTheHost, aRateSwitchKeepsTheFreeRunningPeriod)
{
    const TempFolder folder;
    const auto run = runTool (GetParam().executable, folder,
                              splitArgs ("--signal sine --length 3 --set FlushSyncOn=Off --set FlushRate=5 "
                                         "--set FlushDepth=1 --run-first 44100:2 --sample-rate 96000 --quiet "
                                         "--output out.wav"));
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto period = periodBetween (folder.file ("out.wav"), 0.5, 3.0);
    ASSERT_TRUE (period.has_value());
    EXPECT_NEAR (*period, 0.2, 0.002);
}

INSTANTIATE_TEST_SUITE_P (Hosts, FollowsTheHost, testing::ValuesIn (bothHosts),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Prepared for 256 samples and handed blocks of 1024 (VST3 forbids it; a
// careless host does it): the host lives, and the output is finite audio
// no louder than the effect makes it.
TEST (OversizedBlocks, areSurvivedThroughTheVst3Host)
{
    const TempFolder folder;
    const auto run = runTool (ZELK_TEST_HOST_EXECUTABLE, folder,
                              splitArgs ("--signal sine --length 2 --block-size 1024 --fault-oversized-blocks 256 "
                                         "--quiet --bit-depth 32 --output out.wav"));
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto clip = readAudioFile (folder.file ("out.wav"));
    ASSERT_EQ (clip.buffer.getNumSamples(), 2 * 48000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < clip.buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (clip.buffer.getSample (ch, i))) << "sample " << i;
    EXPECT_LE (clip.buffer.getMagnitude (0, clip.buffer.getNumSamples()), 0.5f + 1.0e-3f);
}
} // namespace
