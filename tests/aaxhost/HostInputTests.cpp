// End to end: hostile and extreme input files given to both built hosts,
// zelk-vst3host with Zelk.vst3 and zelk-aaxhost with Zelk.aaxdll, which read
// their input and report their render the same way.
#include "AudioFileBytes.h"
#include "AudioFiles.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

enum class Host
{
    vst3,
    aax
};

HostRun runHostOfKind (Host host, const TempFolder& folder, const juce::String& args)
{
    return host == Host::vst3 ? runHost (folder, splitArgs (args))
                              : runTool (ZELK_AAX_HOST_EXECUTABLE, folder, splitArgs (args));
}

std::string hostName (Host host) { return host == Host::vst3 ? "Vst3Host" : "AaxHost"; }

void PrintTo (Host host, std::ostream* os) { *os << (host == Host::vst3 ? "zelk-vst3host" : "zelk-aaxhost"); }

// An AIFF's SSND offset field that puts its sound data outside the file:
// refused in one line, not read as silence.
struct OffsetCase
{
    const char* name;
    bool aifc;
    juce::int32 offset;
};

void PrintTo (const OffsetCase& c, std::ostream* os)
{
    *os << (c.aifc ? "AIFF-C" : "AIFF") << " with sound offset " << c.offset;
}

class SoundDataOutsideTheFile : public testing::TestWithParam<std::tuple<OffsetCase, Host>>
{
};

TEST_P (SoundDataOutsideTheFile, isRefusedInOneLine)
{
    const auto& [c, host] = GetParam();
    AiffLayout layout;
    layout.aifc = c.aifc;
    layout.soundOffset = c.offset;
    const auto bytes = makeAiff (layout);

    const TempFolder folder;
    ASSERT_TRUE (folder.file ("in.aiff").replaceWithData (bytes.getData(), bytes.getSize()));

    const auto run = runHostOfKind (host, folder, "--input in.aiff --output out.wav");
    expectOneLineFailure (run, 1, "(an AIFF file whose sound data starts outside it)", folder.file ("out.wav"));
}

INSTANTIATE_TEST_SUITE_P (
    Host, SoundDataOutsideTheFile,
    testing::Combine (testing::Values (OffsetCase { "FarPastTheEnd", false, 0x10000000 },
                                       OffsetCase { "FarPastTheEndAifc", true, 0x10000000 },
                                       OffsetCase { "BeforeTheFile", false, -64 },
                                       OffsetCase { "OnePastTheEndAifc", true, wholeFrames* bytesPerFrame + 1 }),
                      testing::Values (Host::vst3, Host::aax)),
    [] (const auto& row) { return std::get<0> (row.param).name + hostName (std::get<1> (row.param)); });

// A cut AIFF with 400 KB of application data before its sound data, which
// holds 441 of the 441,000 frames it declares: the render has those 441
// frames, not as many as the whole file's size would allow, and a warning
// says the file is truncated.
class MetadataBeforeCutSoundData : public testing::TestWithParam<Host>
{
};

TEST_P (MetadataBeforeCutSoundData, rendersTheFramesTheFileHoldsWithAWarning)
{
    const auto application = bytesOf (bigEndianChunk ("APPL", 400000, std::string (400000, 'x')));
    const auto bytes = makeAiff (441000, 441, application);

    const TempFolder folder;
    ASSERT_TRUE (folder.file ("in.aiff").replaceWithData (bytes.getData(), bytes.getSize()));

    const auto run = runHostOfKind (GetParam(), folder, "--input in.aiff --set FlushDepth=0 --output out.wav");

    ASSERT_EQ (run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE (run.err.contains ("warning: in.aiff is truncated")) << run.err;
    EXPECT_TRUE (run.err.contains ("the file holds at most 0.009 s")) << run.err;
    EXPECT_EQ (readAudioFile (folder.file ("out.wav")).buffer.getNumSamples(), 441);
}

INSTANTIATE_TEST_SUITE_P (Host, MetadataBeforeCutSoundData, testing::Values (Host::vst3, Host::aax),
                          [] (const auto& row) { return hostName (row.param); });

// A chunk whose fields JUCE's reader reads past its end, from the next
// chunk's hidden id: the check and the reader saw other values, and the hosts
// rendered silence, other bytes of the file or the audio at 19029 Hz, with
// success.
class FieldsPastTheirChunk : public testing::TestWithParam<std::tuple<FieldsPastTheirChunkCase, Host>>
{
};

TEST_P (FieldsPastTheirChunk, isRefusedInOneLine)
{
    const auto& [c, host] = GetParam();
    AiffLayout layout;
    layout.aifc = true;
    layout.chunkBefore = bytesOf (c.chunks);
    const auto bytes = makeAiff (layout);

    const TempFolder folder;
    ASSERT_TRUE (folder.file ("in.aiff").replaceWithData (bytes.getData(), bytes.getSize()));

    const auto run = runHostOfKind (host, folder, "--input in.aiff --output out.wav");
    expectOneLineFailure (run, 1, c.refusal, folder.file ("out.wav"));
}

INSTANTIATE_TEST_SUITE_P (Host, FieldsPastTheirChunk,
                          testing::Combine (testing::ValuesIn (fieldsPastTheirChunkCases()),
                                            testing::Values (Host::vst3, Host::aax)),
                          [] (const auto& row)
                          { return std::get<0> (row.param).name + hostName (std::get<1> (row.param)); });

// Chunks after the sound data of an AIFF-C file, past the point where JUCE's
// reader stops its walk, which it never reads: the hosts render the file's
// audio whole, without a word about them.
class ChunksPastTheReadersStop : public testing::TestWithParam<std::tuple<ChunksPastTheReadersStopCase, Host>>
{
};

TEST_P (ChunksPastTheReadersStop, leaveTheAudioToBeRenderedWhole)
{
    const auto& [c, host] = GetParam();
    AiffLayout layout;
    layout.aifc = true;
    layout.chunkAfter = bytesOf (bigEndianChunk ("APPL", 4, "appl") + c.chunks);
    const auto bytes = makeAiff (layout);

    const TempFolder folder;
    ASSERT_TRUE (folder.file ("in.aiff").replaceWithData (bytes.getData(), bytes.getSize()));

    const auto run = runHostOfKind (host, folder, "--input in.aiff --output out.wav");

    ASSERT_EQ (run.exitCode, 0) << run.out << run.err;
    EXPECT_FALSE (run.err.contains ("in.aiff")) << run.err;
    const auto output = readAudioFile (folder.file ("out.wav"));
    EXPECT_EQ (output.buffer.getNumSamples(), wholeFrames);
    EXPECT_EQ (output.buffer.getNumChannels(), fileChannels);
}

INSTANTIATE_TEST_SUITE_P (Host, ChunksPastTheReadersStop,
                          testing::Combine (testing::ValuesIn (chunksPastTheReadersStopCases()),
                                            testing::Values (Host::vst3, Host::aax)),
                          [] (const auto& row)
                          { return std::get<0> (row.param).name + hostName (std::get<1> (row.param)); });

// What a format chunk says that the hosts can't read: 16-bit integers marked
// as floats were rendered at +382 dBFS with success, and a file without a
// format chunk or without channels was "not a WAV, AIFF, FLAC or Ogg file".
struct UnreadableFormatCase
{
    const char* name;
    bool formatChunk;
    juce::int16 channels;
    const char* compression; // AIFF-C, or null for AIFF
    const char* refusal;
};

void PrintTo (const UnreadableFormatCase& c, std::ostream* os) { *os << c.name; }

class UnreadableFormat : public testing::TestWithParam<std::tuple<UnreadableFormatCase, Host>>
{
};

TEST_P (UnreadableFormat, isRefusedInOneLineWithItsReason)
{
    const auto& [c, host] = GetParam();
    AiffLayout layout;
    layout.formatChunk = c.formatChunk;
    layout.channels = c.channels;
    layout.aifc = c.compression != nullptr;
    if (layout.aifc)
        layout.compression = c.compression;
    const auto bytes = makeAiff (layout);

    const TempFolder folder;
    ASSERT_TRUE (folder.file ("in.aiff").replaceWithData (bytes.getData(), bytes.getSize()));

    const auto run = runHostOfKind (host, folder, "--input in.aiff --output out.wav");
    expectOneLineFailure (run, 1, c.refusal, folder.file ("out.wav"));
}

INSTANTIATE_TEST_SUITE_P (
    Host, UnreadableFormat,
    testing::Combine (testing::Values (UnreadableFormatCase { "IntegersMarkedAsFloats", true, fileChannels, "fl32",
                                                              "in.aiff (floating-point samples of 16 bits)" },
                                       UnreadableFormatCase { "NoFormatChunk", false, fileChannels, nullptr,
                                                              "in.aiff (an AIFF file without a 'COMM' chunk)" },
                                       UnreadableFormatCase { "NoChannels", true, 0, nullptr,
                                                              "in.aiff (an AIFF file of 0 channels)" }),
                      testing::Values (Host::vst3, Host::aax)),
    [] (const auto& row) { return std::get<0> (row.param).name + hostName (std::get<1> (row.param)); });

// Finite samples near 2^64 and beyond square to more than a float holds: the
// summary gives a finite peak and RMS all the same, the RMS that of the sine.
struct LoudCase
{
    const char* name;
    double amplitude;
};

void PrintTo (const LoudCase& c, std::ostream* os) { *os << "a sine of amplitude " << c.amplitude; }

class LoudInput : public testing::TestWithParam<std::tuple<LoudCase, Host>>
{
};

TEST_P (LoudInput, isSummedUpInFiniteFigures)
{
    const auto& [c, host] = GetParam();
    const TempFolder folder;
    writeWavFile (folder.file ("in.wav"), generateSignal (SignalKind::sine, 1000.0, c.amplitude, 0.1, 2, 48000.0), 32);

    const auto run = runHostOfKind (host, folder, "--input in.wav");
    ASSERT_EQ (run.exitCode, 0) << run.out << run.err;

    const auto lines = juce::StringArray::fromLines (run.out);
    for (const auto& line : lines)
        if (line.startsWith ("input:") || line.startsWith ("output:"))
        {
            EXPECT_FALSE (line.containsIgnoreCase ("inf")) << line;
            EXPECT_FALSE (line.containsIgnoreCase ("nan")) << line;
        }

    for (const auto& line : lines)
        if (line.startsWith ("input:"))
        {
            const auto rms = line.fromFirstOccurrenceOf ("RMS ", false, false).getDoubleValue();
            EXPECT_NEAR (rms / (c.amplitude / std::sqrt (2.0)), 1.0, 1.0e-3) << line;
            return;
        }

    ADD_FAILURE() << "no input line in:\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P (
    Host, LoudInput,
    testing::Combine (testing::Values (LoudCase { "TwoToThe64", 18446744073709551616.0 },
                                       LoudCase { "TwoToThe100", 1267650600228229401496703205376.0 }),
                      testing::Values (Host::vst3, Host::aax)),
    [] (const auto& row) { return std::get<0> (row.param).name + hostName (std::get<1> (row.param)); });
} // namespace
