// The summary of long renders through both built hosts: the period and the
// dip it names are the ones the output has, however long the render, for
// pumps fast and slow. A tone at 8 kHz in mono keeps hours of audio quick.
#include "Analysis.h"
#include "BothHosts.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

struct LongSummaryCase
{
    const char* name;
    const char* args;
    double period; // the cycle the settings give, in seconds
};

void PrintTo (const LongSummaryCase& c, std::ostream* os) { *os << c.args; }

class LongRenderSummary : public testing::TestWithParam<std::tuple<HostTool, LongSummaryCase>>
{
};

// The last seconds of a WAV file, read from where they lie.
AudioClip lastSecondsOf (const juce::File& file, double seconds)
{
    juce::WavAudioFormat wav;
    const std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (file.createInputStream().release(), true));
    AudioClip clip;
    if (reader == nullptr)
    {
        ADD_FAILURE() << "no WAV at " << file.getFullPathName();
        return clip;
    }

    clip.sampleRate = reader->sampleRate;
    const auto length =
        (int) std::min<juce::int64> (reader->lengthInSamples, (juce::int64) std::lround (seconds * reader->sampleRate));
    clip.buffer.setSize ((int) reader->numChannels, length);
    EXPECT_TRUE (reader->read (&clip.buffer, 0, length, reader->lengthInSamples - length, true, true));
    return clip;
}

// The summary names the cycle the settings give and the dip the output shows
// at its end, measured on its own 5 ms windows over a few cycles.
TEST_P (LongRenderSummary, namesThePeriodAndTheDipOfTheOutput)
{
    const auto& [host, c] = GetParam();
    const TempFolder folder;
    const auto run = runQuietly (host, folder,
                                 juce::String ("--signal sine --frequency 1000 --channels 1 --sample-rate 8000 "
                                               "--block-size 4096 --set FlushDepth=0.9 --bit-depth 16 "
                                               "--output out.wav ")
                                     + c.args);
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto tail = lastSecondsOf (folder.file ("out.wav"), std::max (10.0, 4.0 * c.period));
    const auto measured = analyseModulation (blockRmsEnvelope (tail.buffer, tail.sampleRate));
    ASSERT_TRUE (measured.periodSeconds.has_value());
    EXPECT_NEAR (*measured.periodSeconds, c.period, 0.005 * c.period);

    EXPECT_NEAR (run.reportedPeriod(), c.period, 0.005 * c.period) << run.out;
    EXPECT_NEAR (run.reportedDip(), 100.0 * measured.depth, 1.5) << run.out;
}

INSTANTIATE_TEST_SUITE_P (
    Cases, LongRenderSummary,
    testing::Combine (
        testing::ValuesIn (bothHosts),
        testing::Values (
            // Quarter notes at 128 bpm for 20 minutes.
            LongSummaryCase { "quartersAt128", "--length 1200 --tempo 128 --set FlushRateSync=1/4", 60.0 / 128.0 },
            // Sixteenths at 240 bpm, a cycle of twelve and a half 5 ms windows.
            LongSummaryCase { "sixteenthsAt240", "--length 300 --tempo 240 --set FlushRateSync=1/16", 0.0625 },
            // The fastest free rate.
            LongSummaryCase { "free20Hz", "--length 300 --set FlushSyncOn=Off --set FlushRate=20", 0.05 },
            // A cycle of 10 s over more than an hour.
            LongSummaryCase { "freeTenthOfAHertz", "--length 4000 --set FlushSyncOn=Off --set FlushRate=0.1", 10.0 })),
    [] (const auto& testInfo)
    { return std::string (std::get<0> (testInfo.param).name) + "_" + std::get<1> (testInfo.param).name; });
} // namespace
