// AIFF and AIFF-C files whose headers point the reader at audio the file
// does not hold, written byte by byte into a temporary folder and read the way
// the hosts read their input.
#include "AudioFileBytes.h"
#include "AudioFiles.h"
#include "HostError.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

constexpr int wholeBytes = wholeFrames * bytesPerFrame;

// Reads the bytes as the host reads an --input file; a refusal's message
// comes back in `error`, empty when the file was read.
AudioClip readAiffBytes (const juce::MemoryBlock& bytes, std::vector<juce::String>& warnings, juce::String& error)
{
    const TempFolder folder;
    const auto file = folder.file ("input.aiff");
    EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    try
    {
        return readAudioFile (file, [&warnings] (const juce::String& w) { warnings.push_back (w); });
    }
    catch (const HostError& e)
    {
        error = e.what();
        return {};
    }
}

// An AIFF header may declare far more frames than the file holds too; the
// reader would make them up as silence.
struct TruncatedAiffCase
{
    const char* name;
    juce::uint32 declaredFrames;
    int heldFrames;
    const char* message; // part of the warning or error, "" for none
};

void PrintTo (const TruncatedAiffCase& c, std::ostream* os)
{
    *os << c.heldFrames << " of " << c.declaredFrames << " frames held";
}

class TruncatedAiff : public testing::TestWithParam<TruncatedAiffCase>
{
};

TEST_P (TruncatedAiff, isReadAsWhatTheFileHolds)
{
    const auto& c = GetParam();
    const TempFolder folder;
    const auto file = folder.file ("input.aiff");
    const auto bytes = makeAiff (c.declaredFrames, c.heldFrames);
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    std::vector<juce::String> warnings;
    const auto warn = [&warnings] (const juce::String& w) { warnings.push_back (w); };

    if (c.heldFrames == 0)
    {
        EXPECT_THROW (readAudioFile (file, warn), HostError);
        return;
    }

    const auto clip = readAudioFile (file, warn);
    expectHeldAudioAndWarning (clip, c.heldFrames, warnings, c.message);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, TruncatedAiff,
    testing::Values (TruncatedAiffCase { "whole", wholeFrames, wholeFrames, "" },
                     TruncatedAiffCase { "cutShort", wholeFrames, wholeFrames / 4,
                                         "declares 0.100 s of audio, the file holds at most 0.025 s" },
                     TruncatedAiffCase { "declaresHalfAnHour", 100000000, 400, "declares 2083.333 s" },
                     TruncatedAiffCase { "noAudioHeld", wholeFrames, 0, "" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// A COMM chunk with samples of no bits, before whole sound data: JUCE's
// reader makes frames of no bytes, and the length bound would divide by them.
TEST (AiffInput, samplesOfNoBitsAreRefused)
{
    AiffLayout layout;
    layout.sampleBits = 0;

    std::vector<juce::String> warnings;
    juce::String error;
    const auto clip = readAiffBytes (makeAiff (layout), warnings, error);

    EXPECT_EQ (clip.buffer.getNumSamples(), 0);
    EXPECT_TRUE (error.endsWith ("input.aiff (its header gives no sample size)")) << error;
}

// Without an SSND chunk JUCE's reader takes the file's first bytes, its
// header, for audio: such a file is refused.
TEST (AiffInput, fileWithoutSoundDataIsRefused)
{
    juce::MemoryOutputStream comment;
    comment.write ("ANNO", 4);
    comment.writeIntBigEndian (4000);
    comment.writeRepeatedByte ('x', 4000);

    auto bytes = makeAiff (wholeFrames, 0, comment.getMemoryBlock());
    bytes.setSize (bytes.getSize() - 16); // no SSND

    const TempFolder folder;
    const auto file = folder.file ("input.aiff");
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    try
    {
        readAudioFile (file);
        FAIL() << "read an AIFF without sound data";
    }
    catch (const HostError& e)
    {
        EXPECT_TRUE (juce::String (e.what()).contains ("without sound data")) << e.what();
    }
}

// The SSND chunk's offset field says where its first sample frame lies. The
// reader takes it as signed and reads from wherever it points: past the end
// of the file it reads silence and says nothing. The sound data must start in
// the file and in its chunk; at the very end the file holds none of it.
struct SoundOffsetCase
{
    const char* name;
    bool aifc;
    juce::int32 offset;
    int firstFrame; // the first frame read; -1: refused
    int frames;
    const char* message; // part of the refusal or of the warning, "" for none
    bool chunkAfter = false; // 100 bytes of application data after the sound data
};

void PrintTo (const SoundOffsetCase& c, std::ostream* os)
{
    *os << (c.aifc ? "AIFF-C" : "AIFF") << " with sound offset " << c.offset;
}

class AiffSoundOffset : public testing::TestWithParam<SoundOffsetCase>
{
};

TEST_P (AiffSoundOffset, startsTheAudioInsideTheFileOrIsRefused)
{
    const auto& c = GetParam();
    AiffLayout layout;
    layout.aifc = c.aifc;
    layout.soundOffset = c.offset;
    if (c.chunkAfter)
        layout.chunkAfter = bytesOf (bigEndianChunk ("APPL", 100, std::string (100, 'x')));

    std::vector<juce::String> warnings;
    juce::String error;
    const auto clip = readAiffBytes (makeAiff (layout), warnings, error);

    if (c.firstFrame < 0)
    {
        ASSERT_TRUE (error.isNotEmpty()) << "read " << clip.buffer.getNumSamples() << " frames";
        EXPECT_TRUE (error.contains (c.message)) << error;
        EXPECT_FALSE (error.containsAnyOf ("\r\n"));
        return;
    }

    ASSERT_TRUE (error.isEmpty()) << error;
    ASSERT_EQ (clip.buffer.getNumSamples(), c.frames);
    for (int frame = 0; frame < c.frames; ++frame)
        for (int ch = 0; ch < fileChannels; ++ch)
            ASSERT_EQ (std::lround (clip.buffer.getSample (ch, frame) * 32768.0f), sampleAt (c.firstFrame + frame, ch));

    if (juce::String (c.message).isEmpty())
    {
        EXPECT_TRUE (warnings.empty()) << warnings.front();
        return;
    }

    ASSERT_EQ (warnings.size(), 1u) << "no warning";
    EXPECT_TRUE (warnings[0].contains (c.message)) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P (
    Cases, AiffSoundOffset,
    testing::Values (
        SoundOffsetCase { "zero", false, 0, 0, wholeFrames, "" },
        SoundOffsetCase { "zeroAifc", true, 0, 0, wholeFrames, "" },
        SoundOffsetCase { "farPastTheEnd", false, 0x10000000, -1, 0, "whose sound data starts outside it)" },
        SoundOffsetCase { "farPastTheEndAifc", true, 0x10000000, -1, 0, "whose sound data starts outside it)" },
        SoundOffsetCase { "beforeTheFile", false, -64, -1, 0, "whose sound data starts outside it)" },
        SoundOffsetCase { "intoTheHeaderAifc", true, -64, -1, 0, "whose sound data starts outside its 'SSND' chunk" },
        SoundOffsetCase { "intoItsOwnFields", false, -8, -1, 0, "whose sound data starts outside its 'SSND' chunk" },
        SoundOffsetCase { "mostNegative", true, std::numeric_limits<juce::int32>::min(), -1, 0,
                          "whose sound data starts outside it)" },
        SoundOffsetCase { "exactlyAtTheEnd", false, wholeBytes, -1, 0, "the file holds none of it" },
        SoundOffsetCase { "exactlyAtTheEndAifc", true, wholeBytes, -1, 0, "the file holds none of it" },
        SoundOffsetCase { "onePastTheEnd", false, wholeBytes + 1, -1, 0, "whose sound data starts outside it)" },
        SoundOffsetCase { "onePastTheEndAifc", true, wholeBytes + 1, -1, 0, "whose sound data starts outside it)" },
        SoundOffsetCase { "intoTheChunkAfterIt", false, wholeBytes + 20, -1, 0,
                          "whose sound data starts outside its 'SSND' chunk", true },
        SoundOffsetCase { "atTheLastFrame", false, wholeBytes - bytesPerFrame, wholeFrames - 1, 1,
                          "the file holds at most 0.000 s" },
        SoundOffsetCase { "oneFrameIn", true, bytesPerFrame, 1, wholeFrames - 1, "the file holds at most 0.100 s" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// JUCE's reader stops its walk at the end the form's size declares, after a
// version it does not know and after a format chunk it can't read; an SSND
// chunk past that point it never meets, and it read the audio from a
// position it never set. Such a file holds no sound data for the reader.
struct UnreachedSoundCase
{
    const char* name;
    std::string chunkBefore; // between the format and the sound data
    juce::int32 formSize; // the size "FORM" declares; 0: the whole file's
};

void PrintTo (const UnreachedSoundCase& c, std::ostream* os) { *os << c.name; }

class AiffSoundDataTheReaderNeverMeets : public testing::TestWithParam<UnreachedSoundCase>
{
};

TEST_P (AiffSoundDataTheReaderNeverMeets, isRefused)
{
    const auto& c = GetParam();
    auto bytes = makeAiff (wholeFrames, wholeFrames, bytesOf (c.chunkBefore));
    if (c.formSize != 0)
    {
        const auto size = juce::ByteOrder::swapIfLittleEndian ((juce::uint32) c.formSize);
        std::memcpy (static_cast<char*> (bytes.getData()) + 4, &size, 4);
    }

    std::vector<juce::String> warnings;
    juce::String error;
    const auto clip = readAiffBytes (bytes, warnings, error);

    EXPECT_EQ (clip.buffer.getNumSamples(), 0);
    EXPECT_TRUE (error.contains ("(an AIFF file without sound data)")) << error;
}

INSTANTIATE_TEST_SUITE_P (
    Cases, AiffSoundDataTheReaderNeverMeets,
    testing::Values (
        UnreachedSoundCase { "formEndsAtTheFormatChunk", {}, 4 + 26 },
        UnreachedSoundCase { "formEndsInsideTheFormatChunk", {}, 4 + 20 },
        UnreachedSoundCase { "negativeFormSize", {}, -16 },
        UnreachedSoundCase { "unknownVersion", bigEndianChunk ("FVER", 4, std::string ("\0\0\0\1", 4)), 0 },
        UnreachedSoundCase {
            "formatWithARateOutOfRange",
            bigEndianChunk ("COMM", 18, std::string ("\0\2\0\0\0\1\0\x10\x3f", 9) + std::string (9, '\0')), 0 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// A file cut inside its SSND chunk's header, before any sound data: it is
// truncated, whatever the part of the offset field it holds would say.
TEST (AiffInput, cutInsideTheSoundChunkHeaderIsRefusedAsTruncated)
{
    AiffLayout layout;
    layout.soundOffset = -64;
    const auto bytes = makeAiff (layout);
    const auto soundChunk = (size_t) (12 + 26);

    for (size_t kept = 8; kept < 16; ++kept)
    {
        SCOPED_TRACE (kept);
        std::vector<juce::String> warnings;
        juce::String error;
        const auto clip = readAiffBytes (juce::MemoryBlock (bytes.getData(), soundChunk + kept), warnings, error);

        EXPECT_EQ (clip.buffer.getNumSamples(), 0);
        EXPECT_TRUE (error.contains ("input.aiff is truncated before its sound data")) << error;
    }
}

// A cut file whose metadata comes before its sound data: the length bound
// counts the bytes after the start of the sound data, not the metadata's.
struct MetadataBeforeCutAudioCase
{
    const char* name;
    const char* id;
    int metadataBytes;
    juce::uint32 declaredFrames;
    int heldFrames;
    const char* message; // part of the warning, "" for none
};

void PrintTo (const MetadataBeforeCutAudioCase& c, std::ostream* os)
{
    *os << c.metadataBytes << " bytes of '" << c.id << "', then " << c.heldFrames << " of " << c.declaredFrames
        << " frames";
}

class AiffMetadataBeforeCutAudio : public testing::TestWithParam<MetadataBeforeCutAudioCase>
{
};

TEST_P (AiffMetadataBeforeCutAudio, isReadAsTheFramesItHolds)
{
    const auto& c = GetParam();
    const auto metadata =
        bytesOf (bigEndianChunk (c.id, (juce::uint32) c.metadataBytes, std::string ((size_t) c.metadataBytes, 'x')));

    std::vector<juce::String> warnings;
    juce::String error;
    const auto clip = readAiffBytes (makeAiff (c.declaredFrames, c.heldFrames, metadata), warnings, error);

    ASSERT_TRUE (error.isEmpty()) << error;
    expectHeldAudioAndWarning (clip, c.heldFrames, warnings, c.message);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, AiffMetadataBeforeCutAudio,
    testing::Values (MetadataBeforeCutAudioCase { "applicationDataThenATenthOfItsAudio", "APPL", 400000, 441000, 441,
                                                  "declares 9.188 s of audio, the file holds at most 0.009 s" },
                     MetadataBeforeCutAudioCase { "annotationThenAQuarterOfItsAudio", "ANNO", 4000, wholeFrames,
                                                  wholeFrames / 4, "the file holds at most 0.025 s" },
                     MetadataBeforeCutAudioCase { "oddSizedNameThenOneFrame", "NAME", 9, wholeFrames, 1,
                                                  "the file holds at most 0.000 s" },
                     MetadataBeforeCutAudioCase { "applicationDataThenAllItsAudio", "APPL", 400000, wholeFrames,
                                                  wholeFrames, "" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// The chunks whose fields run into the next chunk's hidden id, through the
// host's reading of its input; those of the table shared with the hosts' own
// tests, and every other size too short for what the reader reads from the
// chunk: a version (4 bytes), a format (18, or 22 with a compression type).
TEST (AiffInput, chunksTooShortForTheirFieldsAreRefused)
{
    auto cases = fieldsPastTheirChunkCases();
    const auto nextId = bigEndianChunk ("\0\0\0\0", 4, "meta");
    const std::string formatFields ("\0\2\0\0\x12\xc0\0\x10\x40\x0e\xbb\x80\0\0\0\0\0\0NONE", 22);

    for (juce::uint32 size = 1; size < 4; ++size)
        cases.push_back ({ "version", bigEndianChunk ("FVER", size, std::string (size, '\0')) + nextId,
                           "(an AIFF file whose 'FVER' chunk is too short for its version)" });

    for (juce::uint32 size = 0; size < 22; ++size)
        if (size != 18)
            cases.push_back ({ "format", bigEndianChunk ("COMM", size, formatFields.substr (0, size)) + nextId,
                               "(an AIFF file whose 'COMM' chunk is too short for its fields)" });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name + juce::String (" of ") + juce::String ((int) c.chunks[7]) + " bytes");
        AiffLayout layout;
        layout.aifc = true;
        layout.chunkBefore = bytesOf (c.chunks);

        std::vector<juce::String> warnings;
        juce::String error;
        const auto clip = readAiffBytes (makeAiff (layout), warnings, error);

        EXPECT_EQ (clip.buffer.getNumSamples(), 0);
        EXPECT_TRUE (error.endsWith ("input.aiff " + juce::String (c.refusal))) << error;
    }
}

// Chunks the reader never reads whole, or never reads, leave the audio before
// them as it is: one cut by the end of the file (the reader would take its
// fields from bytes it never read), and a short one past the point where the
// reader stops (at the first chunk it does not know, once it has met a
// version, a format and the sound data).
struct ChunkTheReaderLeavesCase
{
    const char* name;
    bool aifc;
    std::string chunkAfter; // after the sound data, to the end of the file
};

void PrintTo (const ChunkTheReaderLeavesCase& c, std::ostream* os) { *os << c.name; }

class AiffChunkTheReaderLeaves : public testing::TestWithParam<ChunkTheReaderLeavesCase>
{
};

TEST_P (AiffChunkTheReaderLeaves, leavesTheAudioAsItIs)
{
    const auto& c = GetParam();
    AiffLayout layout;
    layout.aifc = c.aifc;
    layout.chunkAfter = bytesOf (c.chunkAfter);

    std::vector<juce::String> warnings;
    juce::String error;
    const auto clip = readAiffBytes (makeAiff (layout), warnings, error);

    ASSERT_TRUE (error.isEmpty()) << error;
    expectHeldAudioAndWarning (clip, wholeFrames, warnings, "");
}

INSTANTIATE_TEST_SUITE_P (
    Cases, AiffChunkTheReaderLeaves,
    testing::Values (
        ChunkTheReaderLeavesCase { "formatCutInItsFields", false, std::string ("COMM\0\0\0\x12\0\2\0\0", 12) },
        ChunkTheReaderLeavesCase { "formatCutInItsHeader", false, std::string ("COMM\0\0", 6) },
        ChunkTheReaderLeavesCase { "versionCutInItsFields", false, std::string ("FVER\0\0\0\4\xa2\x80", 10) },
        ChunkTheReaderLeavesCase { "shortFormatPastTheReadersStop", true,
                                   bigEndianChunk ("APPL", 4, "appl")
                                       + bigEndianChunk ("COMM", 8, std::string (8, '\0')) }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Chunks past the point where JUCE's reader stops its walk (see
// chunksPastTheReadersStopCases): the reader never reads them, and the audio
// before them is read whole, as the reader alone reads it from the same bytes.
// Where the reader does read them (an AIFF without a version, or before the
// sound data) they are refused.
class AiffChunksPastTheReadersStop : public testing::TestWithParam<ChunksPastTheReadersStopCase>
{
};

TEST_P (AiffChunksPastTheReadersStop, leaveTheAudioAsItIs)
{
    const auto& c = GetParam();
    const auto chunks = bytesOf (bigEndianChunk ("APPL", 4, "appl") + c.chunks);
    AiffLayout layout;
    layout.aifc = true;
    layout.chunkAfter = chunks;
    const auto bytes = makeAiff (layout);

    std::vector<juce::String> warnings;
    juce::String error;
    const auto clip = readAiffBytes (bytes, warnings, error);

    ASSERT_TRUE (error.isEmpty()) << error;
    expectHeldAudioAndWarning (clip, wholeFrames, warnings, "");

    // JUCE's reader alone, given the file as it is, never meets the chunks.
    juce::AiffAudioFormat aiff;
    const std::unique_ptr<juce::AudioFormatReader> reader (
        aiff.createReaderFor (new juce::MemoryInputStream (bytes, false), true));
    ASSERT_NE (reader, nullptr);
    AudioClip alone;
    alone.buffer.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    ASSERT_TRUE (reader->read (&alone.buffer, 0, alone.buffer.getNumSamples(), 0, true, true));
    expectFileAudio (alone, wholeFrames);
}

TEST_P (AiffChunksPastTheReadersStop, areRefusedWhereTheReaderReadsThem)
{
    const auto& c = GetParam();
    const auto chunks = bytesOf (bigEndianChunk ("APPL", 4, "appl") + c.chunks);

    AiffLayout withoutVersion;
    withoutVersion.chunkAfter = chunks;
    AiffLayout beforeTheSoundData;
    beforeTheSoundData.aifc = true;
    beforeTheSoundData.chunkBefore = chunks;

    for (const auto* layout : { &withoutVersion, &beforeTheSoundData })
    {
        SCOPED_TRACE (layout->aifc ? "AIFF-C, before the sound data" : "AIFF, after the sound data");
        std::vector<juce::String> warnings;
        juce::String error;
        const auto clip = readAiffBytes (makeAiff (*layout), warnings, error);

        EXPECT_EQ (clip.buffer.getNumSamples(), 0);
        EXPECT_TRUE (error.endsWith ("input.aiff " + juce::String (c.refusal))) << error;
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, AiffChunksPastTheReadersStop, testing::ValuesIn (chunksPastTheReadersStopCases()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// What a format chunk says that the host can't read is refused with its
// reason: no format chunk at all, no channels, a compression JUCE's reader
// does not decode, no sample rate, or floating-point samples of a size other
// than 32 bits (JUCE's reader took 16-bit integers for floats, near 3.3e38).
// The rows hold plain values: gtest keeps its parameters past JUCE's leak
// check, so they hold no MemoryBlock (an AiffLayout's chunks) of their own.
struct FormatRefusalCase
{
    const char* name;
    const char* refusal;
    const char* compression = nullptr; // an AIFF-C's, or null for an AIFF
    juce::int16 sampleBits = 16;
    juce::int16 channels = fileChannels;
    bool formatChunk = true;
    std::string chunkBefore = {};
};

void PrintTo (const FormatRefusalCase& c, std::ostream* os) { *os << c.name; }

AiffLayout aifcLayout (const char* compression, juce::int16 sampleBits)
{
    AiffLayout layout;
    layout.aifc = true;
    layout.compression = compression;
    layout.sampleBits = sampleBits;
    return layout;
}

class AiffFormatTheHostCannotRead : public testing::TestWithParam<FormatRefusalCase>
{
};

TEST_P (AiffFormatTheHostCannotRead, isRefusedWithItsReason)
{
    const auto& c = GetParam();
    auto layout = c.compression != nullptr ? aifcLayout (c.compression, c.sampleBits) : AiffLayout {};
    layout.sampleBits = c.sampleBits;
    layout.channels = c.channels;
    layout.formatChunk = c.formatChunk;
    layout.chunkBefore = bytesOf (c.chunkBefore);

    std::vector<juce::String> warnings;
    juce::String error;
    const auto clip = readAiffBytes (makeAiff (layout), warnings, error);

    EXPECT_EQ (clip.buffer.getNumSamples(), 0);
    EXPECT_TRUE (error.endsWith ("input.aiff " + juce::String (c.refusal))) << error;
}

// A second format chunk, the one the reader keeps, whose rate is 0 Hz; its
// bytes as they are, since the rows are made as the program starts, before
// JUCE's own statics are, so not with JUCE's streams.
const std::string rateOfZero ("COMM\0\0\0\x12\0\2\0\0\x12\xc0\0\x10\x40\x00\0\0\0\0\0\0\0\0", 26);

INSTANTIATE_TEST_SUITE_P (
    Cases, AiffFormatTheHostCannotRead,
    testing::Values (
        FormatRefusalCase { "noFormatChunk", "(an AIFF file without a 'COMM' chunk)", nullptr, 16, fileChannels,
                            false },
        FormatRefusalCase { "noChannels", "(an AIFF file of 0 channels)", nullptr, 16, 0 },
        FormatRefusalCase { "rateOfZero", "(an AIFF file without a usable sample rate)", nullptr, 16, fileChannels,
                            true, rateOfZero },
        FormatRefusalCase { "compressedAsIma4", "(an AIFF-C file of 'ima4' samples, which are not read)", "ima4" },
        FormatRefusalCase { "doublesOf64Bits", "(an AIFF-C file of 'fl64' samples, which are not read)", "fl64", 64 },
        FormatRefusalCase { "floatsOf16Bits", "(floating-point samples of 16 bits)", "fl32", 16 },
        FormatRefusalCase { "floatsOf24Bits", "(floating-point samples of 24 bits)", "fl32", 24 },
        FormatRefusalCase { "upperCaseFloatsOf16Bits", "(floating-point samples of 16 bits)", "FL32", 16 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Floating-point samples of 32 bits are still read: a mono file whose frames
// are the four bytes of two 16-bit samples, read as one big-endian float (of
// any value, not-a-number included: the host's input is any float).
TEST (AiffInput, floatsOf32BitsAreRead)
{
    for (const auto* compression : { "fl32", "FL32" })
    {
        SCOPED_TRACE (compression);
        auto layout = aifcLayout (compression, 32);
        layout.channels = 1;

        std::vector<juce::String> warnings;
        juce::String error;
        const auto clip = readAiffBytes (makeAiff (layout), warnings, error);

        ASSERT_TRUE (error.isEmpty()) << error;
        ASSERT_EQ (clip.buffer.getNumChannels(), 1);
        ASSERT_EQ (clip.buffer.getNumSamples(), wholeFrames);
        for (int frame = 0; frame < wholeFrames; ++frame)
        {
            const auto expected =
                (juce::uint32) (juce::uint16) sampleAt (frame, 0) << 16 | (juce::uint16) sampleAt (frame, 1);
            const auto sample = clip.buffer.getSample (0, frame);
            juce::uint32 bits;
            std::memcpy (&bits, &sample, sizeof (bits));
            ASSERT_EQ (bits, expected) << "frame " << frame;
        }
    }
}
} // namespace
