// Renders past 2 GiB and past 4 GiB through both built hosts, written whole
// and read back through the hosts' own checked reader. Each needs its file's
// size free on the disk, and fails (never skips) without it; the files go
// as soon as they are checked.
#include "AudioStreams.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

struct LongCase
{
    const char* name;
    const char* executable;
    int seconds;
};

void PrintTo (const LongCase& c, std::ostream* os) { *os << c.name; }

class LongRender : public testing::TestWithParam<LongCase>
{
};

constexpr double rate = 96000.0;
constexpr juce::int64 bytesPerFrame = 2 * 4; // stereo, 32-bit floating point

TEST_P (LongRender, isWrittenWholeAndReadsBackWithItsLength)
{
    const auto c = GetParam();
    const TempFolder folder;
    const auto frames = (juce::int64) c.seconds * (juce::int64) rate;
    const auto dataBytes = frames * bytesPerFrame;

    const auto free = folder.path().getBytesFreeOnVolume();
    ASSERT_GT (free, dataBytes + ((juce::int64) 1 << 30))
        << "this test needs " << (dataBytes >> 20) << " MiB free beside " << folder.path().getFullPathName()
        << " (and 1 GiB more); " << (free >> 20) << " MiB are";

    const auto run = runTool (c.executable, folder,
                              splitArgs ("--signal silence --length " + juce::String (c.seconds)
                                         + " --sample-rate 96000 --bit-depth 32 --quiet --output long.wav"));
    const auto file = folder.file ("long.wav");
    ASSERT_EQ (run.exitCode, 0) << run.err;
    EXPECT_TRUE (run.err.isEmpty()) << run.err;

    // The audio whole, after its header; past 4 GiB the header is RF64's.
    EXPECT_GT (file.getSize(), dataBytes);
    EXPECT_LT (file.getSize(), dataBytes + 4096);
    juce::MemoryBlock head;
    ASSERT_TRUE (file.createInputStream()->readIntoMemoryBlock (head, 4) == 4);
    EXPECT_EQ (head.toString(), dataBytes >= ((juce::int64) 1 << 32) ? "RF64" : "RIFF");

    const auto input = openAudioInput (file);
    EXPECT_EQ (input->numChannels(), 2);
    EXPECT_EQ (input->sampleRate(), rate);
    auto stream = input->streamAt (rate);
    ASSERT_EQ (stream->lengthInSamples(), frames);

    // Its first and last seconds are the silence rendered: the reader finds
    // them where they belong.
    juce::AudioBuffer<float> block (2, (int) rate);
    stream->read (block, 0, block.getNumSamples());
    EXPECT_EQ (block.getMagnitude (0, block.getNumSamples()), 0.0f);

    juce::WavAudioFormat wav;
    const std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (file.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, frames);
    block.setSample (0, 0, 1.0f);
    ASSERT_TRUE (reader->read (&block, 0, block.getNumSamples(), frames - block.getNumSamples(), true, true));
    EXPECT_EQ (block.getMagnitude (0, block.getNumSamples()), 0.0f);

    file.deleteFile();
}

INSTANTIATE_TEST_SUITE_P (Cases, LongRender,
                          testing::Values (
                              // 2800 s at 96 kHz in stereo floats: 2.15 GB, past the 2 GiB a write call takes.
                              LongCase { "vst3PastTwoGiB", ZELK_TEST_HOST_EXECUTABLE, 2800 },
                              LongCase { "aaxPastTwoGiB", ZELK_AAX_HOST_EXECUTABLE, 2800 },
                              // 5600 s: 4.3 GB, past what a RIFF header can count.
                              LongCase { "vst3PastFourGiB", ZELK_TEST_HOST_EXECUTABLE, 5600 },
                              LongCase { "aaxPastFourGiB", ZELK_AAX_HOST_EXECUTABLE, 5600 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
