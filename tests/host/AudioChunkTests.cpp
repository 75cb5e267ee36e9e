// WAV and AIFF files whose chunk headers steer JUCE's readers into work or
// allocations sized by the header, or whose RF64 size chunk is cut short
// after the audio, where the host's own repair of a truncated file must stay
// inside its copy; written byte by byte and read the way the hosts read their
// input.
#include "AudioFileBytes.h"
#include "AudioFiles.h"
#include "CountedReading.h"
#include "HostError.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

constexpr juce::uint64 wholeBytes = wholeFrames * bytesPerFrame;

// AIFF metadata chunks whose headers size JUCE's work: "COMT" and "MARK"
// claiming 65535 entries in two bytes, "INST" declaring nearly 3 GB (which
// the reader would allocate whole) and a "cate" chunk too short for its tag
// (which the reader would read past its copy of the chunk). The host reads
// the audio whole and leaves the metadata alone.
struct AiffChunkCase
{
    const char* name;
    std::string before; // between COMM and SSND
    std::string after; // after SSND
};

void PrintTo (const AiffChunkCase& c, std::ostream* os) { *os << c.name; }

class AiffMetadataChunk : public testing::TestWithParam<AiffChunkCase>
{
};

TEST_P (AiffMetadataChunk, leavesTheAudioWhole)
{
    const auto& c = GetParam();
    const TempFolder folder;
    const auto file =
        folder.write ("input.aiff", makeAiff (wholeFrames, wholeFrames, bytesOf (c.before), bytesOf (c.after)));

    expectFileAudio (readAudioFile (file), wholeFrames);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, AiffMetadataChunk,
    testing::Values (
        AiffChunkCase { "commentsClaimingEverything", bigEndianChunk ("COMT", 2, "\xff\xff"), {} },
        AiffChunkCase { "markersClaimingEverything", bigEndianChunk ("MARK", 2, "\xff\xff"), {} },
        AiffChunkCase { "instrumentDeclaringGigabytes",
                        {},
                        bigEndianChunk ("INST", 0xb0000000, std::string (20, '\0')) },
        AiffChunkCase { "categoryTagCutShort", bigEndianChunk ("cate", 6, std::string ("\0\0\0\0Ab", 6)), {} }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// The host hides each metadata chunk from the reader; a file of a few MB can
// hold hundreds of thousands of them, and the audio is still read in a few
// large reads of the file, not one or more for each chunk.
TEST (AiffMetadataChunk, hundredsOfThousandsOfEmptyChunksAreReadAtOnce)
{
    std::string chunks;
    for (int i = 0; i < 120000; ++i)
        chunks += bigEndianChunk ("COMT", 0, {});

    const TempFolder folder;
    const auto file = folder.write ("input.aiff", makeAiff (wholeFrames, wholeFrames, bytesOf (chunks)));

    ReadCounts counts;
    expectFileAudio (readCounted (file, counts), wholeFrames);
    EXPECT_LT (counts.reads, 1200);
    EXPECT_LT (counts.bytes, 4 * file.getSize());
}

// A WAV's "LIST" chunk of empty "ltxt" label entries: JUCE's reader reads the
// rest of the file for each of them (work that grows with the square of the
// chunk's size), so the host keeps the chunk from it: the audio is read in a
// few passes over the file at most.
TEST (WavMetadataChunk, listOfEmptyLabelsIsReadAtOnce)
{
    WavBytes body;
    body.text ("WAVE");
    body.format();
    body.chunkHeader ("data", wholeBytes);
    body.audio (wholeBytes);

    constexpr int entries = 250000;
    body.chunkHeader ("LIST", 4 + entries * 8);
    body.text ("adtl");
    juce::MemoryOutputStream labels;
    for (int i = 0; i < entries; ++i)
    {
        labels.write ("ltxt", 4);
        labels.writeInt (0);
    }
    body.bytes.append (labels.getData(), labels.getDataSize());

    WavBytes wav;
    wav.chunkHeader ("RIFF", body.bytes.getSize());
    wav.bytes.append (body.bytes.getData(), body.bytes.getSize());

    const TempFolder folder;
    const auto file = folder.write ("input.wav", wav.bytes);

    ReadCounts counts;
    expectFileAudio (readCounted (file, counts), wholeFrames);
    EXPECT_LT (counts.reads, 2500);
    EXPECT_LT (counts.bytes, 4 * file.getSize());
}

// An RF64 file keeps its sizes in a "ds64" chunk, which the reader takes only
// as the first chunk. A ds64 chunk after the audio that runs past the end of
// the file is cut: with a ds64 chunk first the audio is read with a warning,
// without one the file is refused in one line, and the host's repair of the
// cut file stays inside its copy.
struct Rf64Case
{
    const char* name;
    bool ds64First;
    int expectedFrames; // -1: refused
    const char* message; // part of the warning or of the error
};

void PrintTo (const Rf64Case& c, std::ostream* os)
{
    *os << "RF64 " << (c.ds64First ? "with" : "without") << " a ds64 chunk first, another cut after the audio";
}

juce::MemoryBlock makeRf64WithDs64CutAfterTheAudio (bool ds64First)
{
    const auto ds64Body = [] (WavBytes& wav)
    {
        wav.integer (4 + 36 + 24 + 8 + wholeBytes, 8); // RIFF size
        wav.integer (wholeBytes, 8); // data size
        wav.integer (wholeFrames, 8); // frames
        wav.integer (0, 4); // no table
    };

    WavBytes wav;
    wav.text ("RF64");
    wav.integer (0xffffffff, 4);
    wav.text ("WAVE");
    if (ds64First)
    {
        wav.chunkHeader ("ds64", 28);
        ds64Body (wav);
    }
    wav.format();
    wav.chunkHeader ("data", 0xffffffff);
    wav.audio (wholeBytes);
    wav.chunkHeader ("ds64", 0xfffffff0);
    ds64Body (wav);
    return wav.bytes;
}

class Rf64Ds64 : public testing::TestWithParam<Rf64Case>
{
};

TEST_P (Rf64Ds64, cutAfterTheAudioIsReadOrRefusedInOneLine)
{
    const auto& c = GetParam();
    const TempFolder folder;
    const auto file = folder.write ("input.wav", makeRf64WithDs64CutAfterTheAudio (c.ds64First));

    std::vector<juce::String> warnings;
    const auto warn = [&warnings] (const juce::String& w) { warnings.push_back (w); };

    if (c.expectedFrames < 0)
    {
        try
        {
            readAudioFile (file, warn);
            FAIL() << "read an RF64 file the reader finds no audio in";
        }
        catch (const HostError& e)
        {
            EXPECT_TRUE (juce::String (e.what()).contains (c.message)) << e.what();
            EXPECT_FALSE (juce::String (e.what()).containsAnyOf ("\r\n"));
        }
        EXPECT_TRUE (warnings.empty());
        return;
    }

    expectFileAudio (readAudioFile (file, warn), c.expectedFrames);
    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_TRUE (warnings[0].contains (c.message)) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P (
    Cases, Rf64Ds64,
    testing::Values (Rf64Case { "secondDs64", true, wholeFrames, "its 'ds64' chunk runs past the end" },
                     Rf64Case { "onlyDs64AfterTheAudio", false, -1, "does not begin with its 'ds64' chunk" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// An RF64 file cut inside its data chunk's header: the reader would take the
// ds64 chunk's size for audio the file doesn't hold (silence made up from
// nothing); it is refused in one line instead, whatever part of the size
// field is left.
TEST (Rf64DataHeader, cutInsideItsSizeIsRefusedInOneLine)
{
    WavBytes wav;
    wav.text ("RF64");
    wav.integer (0xffffffff, 4);
    wav.text ("WAVE");
    wav.chunkHeader ("ds64", 28);
    wav.integer (4 + 36 + 36 + 8 + wholeBytes, 8); // RIFF size
    wav.integer (wholeBytes, 8); // data size
    wav.integer (wholeFrames, 8); // frames
    wav.integer (0, 4); // no table
    wav.format();
    const auto dataHeaderAt = (int) wav.bytes.getSize();
    wav.chunkHeader ("data", 0xffffffff);

    for (int kept = 4; kept < 8; ++kept)
    {
        SCOPED_TRACE (kept);
        const TempFolder folder;
        const auto file =
            folder.write ("input.wav", juce::MemoryBlock (wav.bytes.getData(), (size_t) (dataHeaderAt + kept)));

        try
        {
            const auto clip = readAudioFile (file, [] (const juce::String&) {});
            ADD_FAILURE() << "read " << clip.buffer.getNumSamples() << " frames from a file that holds no audio";
        }
        catch (const HostError& e)
        {
            EXPECT_TRUE (juce::String (e.what()).contains ("holds none of it")) << e.what();
            EXPECT_FALSE (juce::String (e.what()).containsAnyOf ("\r\n"));
        }
    }
}

// The same files through the built host, its memory limited to 1 GB: it reads
// the audio and renders it instead of aborting, and an allocation the size the
// header declares would fail.
struct HostileAudioFile
{
    const char* name;
    const char* fileName;
    std::function<juce::MemoryBlock()> bytes;
};

void PrintTo (const HostileAudioFile& c, std::ostream* os) { *os << c.fileName; }

class HostileAudioInput : public testing::TestWithParam<HostileAudioFile>
{
};

TEST_P (HostileAudioInput, isRenderedWithinAGigabyte)
{
    const auto& c = GetParam();
    const TempFolder folder;
    folder.write (c.fileName, c.bytes());

    const auto run =
        runHost (folder, { "--input", c.fileName, "--set", "FlushDepth=0", "--output", "out.wav" }, true, 1024);

    ASSERT_EQ (run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ (readAudioFile (folder.file ("out.wav")).buffer.getNumSamples(), wholeFrames);
}

juce::MemoryBlock aiffWithInstrumentDeclaringGigabytes()
{
    return makeAiff (wholeFrames, wholeFrames, {},
                     bytesOf (bigEndianChunk ("INST", 0xb0000000, std::string (20, '\0'))));
}

// In an AIFF-C the reader stops at the first chunk it does not know after
// the version, the format and the sound data, as long as it is shown one.
juce::MemoryBlock aifcWithInstrumentDeclaringGigabytes()
{
    AiffLayout layout;
    layout.aifc = true;
    layout.chunkAfter = bytesOf (bigEndianChunk ("INST", 0xb0000000, std::string (20, '\0')));
    return makeAiff (layout);
}

juce::MemoryBlock rf64WithSecondDs64CutShort() { return makeRf64WithDs64CutAfterTheAudio (true); }

INSTANTIATE_TEST_SUITE_P (Host, HostileAudioInput,
                          testing::Values (HostileAudioFile { "Rf64WithSecondDs64CutShort", "input.wav",
                                                              rf64WithSecondDs64CutShort },
                                           HostileAudioFile { "AiffInstrumentDeclaringGigabytes", "input.aiff",
                                                              aiffWithInstrumentDeclaringGigabytes },
                                           HostileAudioFile { "AifcInstrumentDeclaringGigabytes", "input.aiff",
                                                              aifcWithInstrumentDeclaringGigabytes }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
