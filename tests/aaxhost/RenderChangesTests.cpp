// Both test hosts end to end, the built zelk-vst3host with Zelk.vst3 and the
// built zelk-aaxhost with Zelk.aaxdll: what they hand the plug-in when the
// host changes things mid-run, and the files they write.
#include "Analysis.h"
#include "AudioFileWriter.h"
#include "AudioFiles.h"
#include "AudioStreams.h"
#include "BothHosts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

// The RMS of a 0.5 sine.
const float toneRms = 0.5f / std::sqrt (2.0f);

class EachHost : public testing::TestWithParam<HostTool>
{
};

// A --set-at lands on the sample that holds its time: the block is split
// there, so the output up to it is the unautomated output bit for bit, and
// from it on the gain is the one set.
TEST_P (EachHost, automationAtATimeChangesTheLevelFromThatSampleOn)
{
    const TempFolder folder;
    const juce::String common ("--signal sine --length 3 --set FlushDepth=0 --bit-depth 32");

    const auto plain = render (GetParam(), folder, common, "plain.wav");
    ASSERT_TRUE (plain.output.has_value()) << plain.run.err;
    const auto automated = render (GetParam(), folder, common + " --set-at 1.5:FlushGain=-12", "automated.wav");
    ASSERT_TRUE (automated.output.has_value()) << automated.run.err;

    const auto& before = *plain.output;
    const auto& after = *automated.output;
    ASSERT_EQ (after.buffer.getNumSamples(), before.buffer.getNumSamples());

    // 1.5 s is sample 72000, inside the 141st block of 512.
    constexpr int at = 72000;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < at; ++i)
            ASSERT_EQ (after.buffer.getSample (ch, i), before.buffer.getSample (ch, i)) << "sample " << i;

    int changed = 0;
    for (int i = at; i < at + 8; ++i)
        changed += after.buffer.getSample (0, i) != before.buffer.getSample (0, i) ? 1 : 0;
    EXPECT_GT (changed, 0) << "the automation reached the plug-in later than its sample";

    // 12 dB down once the output gain's short ramp has passed.
    const auto envelope = blockRmsEnvelope (after.buffer, after.sampleRate);
    const auto expected = toneRms * juce::Decibels::decibelsToGain (-12.0f);
    for (auto i = windowAt (envelope, 1.6); i < envelope.values.size(); ++i)
        ASSERT_NEAR (envelope.values[i], expected, 0.01f * expected) << "window " << i;
    for (auto i = windowAt (envelope, 0.1); i < windowAt (envelope, 1.45); ++i)
        ASSERT_NEAR (envelope.values[i], toneRms, 0.01f * toneRms) << "window " << i;
}

// Synchronised, the pump holds the gain at full while the transport stops,
// and pumps again once it starts.
TEST_P (EachHost, aStoppedTransportHoldsTheGainAtFullUntilItStartsAgain)
{
    const TempFolder folder;
    const auto result = render (GetParam(), folder,
                                "--signal sine --length 4 --set FlushRateSync=1/4 --set FlushDepth=1 --stop-at 1.5 "
                                "--start-at 2.5");
    ASSERT_TRUE (result.output.has_value()) << result.run.err;

    const auto envelope = blockRmsEnvelope (result.output->buffer, result.output->sampleRate);
    for (auto i = windowAt (envelope, 1.55); i < windowAt (envelope, 2.5); ++i)
        ASSERT_NEAR (envelope.values[i], toneRms, 0.01f * toneRms) << "window " << i;

    // Pumping through the whole depth before the stop and after the start.
    EXPECT_LT (analyseModulation (stretchOf (envelope, 0.5, 1.5)).low, 0.05f * toneRms);
    EXPECT_LT (analyseModulation (stretchOf (envelope, 3.0, 4.0)).low, 0.05f * toneRms);
}

// What the two hosts hand the plug-in for a run that changes as it goes is
// the same: the tempo, a ramp, a stop and a locating start, automation,
// blocks of several sizes, a run at another rate first. (A stopped transport
// reports where the song stands through both wrappers: JUCE's AAX wrapper
// reports 0 there unless mended, and the curve coming to rest at a stop then
// differs.)
TEST (BothHosts, renderTheSameChangesSampleForSample)
{
    const TempFolder folder;
    const juce::String args ("--signal noise --length 3 --bit-depth 32 --set FlushDepth=1 --tempo-change 0.8=90 "
                             "--tempo-ramp 1.2:1.9=150 --stop-at 2.1 --start-at 2.4=6 --set-at 0.7:FlushGain=-6 "
                             "--set-at 1.3:FlushRateSync=1/8 --block-sizes 512,100,1024 --run-first 44100:0.5");

    const auto first = render (bothHosts[0], folder, args, "first.wav");
    ASSERT_TRUE (first.output.has_value()) << first.run.err;
    const auto second = render (bothHosts[1], folder, args, "second.wav");
    ASSERT_TRUE (second.output.has_value()) << second.run.err;

    const auto& a = *first.output;
    const auto& b = *second.output;
    ASSERT_EQ (a.buffer.getNumSamples(), 3 * 48000);
    ASSERT_EQ (b.buffer.getNumSamples(), a.buffer.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.buffer.getNumSamples(); ++i)
            ASSERT_EQ (a.buffer.getSample (ch, i), b.buffer.getSample (ch, i)) << "channel " << ch << ", sample " << i;
}

// A render of any length takes the same memory: under an address-space
// limit far below what the whole input and output would take (150 MB for
// 400 s of stereo at 48 kHz, each), it completes. Its 300000 small blocks
// leave no room for anything kept per block either.
TEST_P (EachHost, aLongRenderFitsInTheMemoryOfAShortOne)
{
    const TempFolder folder;
    const auto result = runQuietly (GetParam(), folder,
                                    "--signal noise --length 400 --block-size 64 --bit-depth 16 --output out.wav", 128);
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const auto input = openAudioInput (folder.file ("out.wav"));
    EXPECT_EQ (input->streamAt (48000.0)->lengthInSamples(), 400 * 48000);
}

// A WAV cut short (a render interrupted) is read as far as it goes, a block
// at a time like any other: the new sizes are laid over the file as it is
// read, not held in a copy of it (115 MB here, under a 128 MB limit).
TEST_P (EachHost, aTruncatedLongInputIsReadABlockAtATime)
{
    const TempFolder folder;
    const auto input = folder.file ("cut.wav");
    {
        auto writer = makeWavWriter (input, 48000.0, 2, 16);
        const auto tone = generateSignal (SignalKind::sine, 440.0, 0.5, 1.0, 2, 48000.0);
        for (int second = 0; second < 700; ++second)
            writer->write (tone.buffer, 0, tone.buffer.getNumSamples());
        writer->commit();
    }
    const auto header = input.getSize() - 700LL * 48000 * 4;
    std::filesystem::resize_file (input.getFullPathName().toStdString(), (std::uintmax_t) (header + 600LL * 48000 * 4));

    const auto result = runQuietly (GetParam(), folder, "--input cut.wav --bit-depth 16 --output out.wav", 128);
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_TRUE (result.err.contains ("cut.wav is truncated")) << result.err;

    auto stream = openAudioInput (folder.file ("out.wav"))->streamAt (48000.0);
    EXPECT_EQ (stream->lengthInSamples(), 600 * 48000);
}

struct FailedWriteCase
{
    const char* name;
    const char* args;
    const char* file;
    juce::int64 fileSizeLimit;
};

void PrintTo (const FailedWriteCase& c, std::ostream* os) { *os << c.args; }

class FailedWrite : public testing::TestWithParam<std::tuple<HostTool, FailedWriteCase>>
{
};

// A write that fails midway (the file grows past what may be written, as on
// a full disk) leaves the file that was at the path byte for byte, and no
// other file beside it.
TEST_P (FailedWrite, leavesTheEarlierFileAsItWas)
{
    const auto& [host, c] = GetParam();
    const TempFolder folder;
    const auto target = folder.file (c.file);

    juce::MemoryBlock earlier (3000);
    juce::Random (7).fillBitsRandomly (earlier.getData(), earlier.getSize());
    ASSERT_TRUE (target.replaceWithData (earlier.getData(), earlier.getSize()));

    const auto result =
        runQuietly (host, folder, juce::String ("--signal noise --length 2 ") + c.args, 0, c.fileSizeLimit);
    EXPECT_EQ (result.exitCode, 1) << result.out << result.err;
    EXPECT_TRUE (result.err.contains ("cannot write")) << result.err;

    juce::MemoryBlock now;
    ASSERT_TRUE (target.loadFileAsData (now));
    EXPECT_TRUE (now == earlier) << "the earlier file changed";
    EXPECT_EQ (
        folder.path().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
        1);
    EXPECT_EQ (folder.path().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1)
        << "a hidden file was left";
}

INSTANTIATE_TEST_SUITE_P (
    Cases, FailedWrite,
    testing::Combine (testing::ValuesIn (bothHosts),
                      testing::Values (
                          // 2 s of stereo at 24 bits is 576 kB; the limit lets a few blocks through.
                          FailedWriteCase { "audio", "--output out.wav", "out.wav", 64 * 1024 },
                          // The plot's PNG is over 30 kB.
                          FailedWriteCase { "plot", "--plot out.png", "out.png", 16 * 1024 })),
    [] (const auto& testInfo)
    { return std::string (std::get<0> (testInfo.param).name) + "_" + std::get<1> (testInfo.param).name; });

INSTANTIATE_TEST_SUITE_P (Hosts, EachHost, testing::ValuesIn (bothHosts),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
