// WAV files whose headers declare more than the file holds, written byte by
// byte into a temporary folder and read the way the host reads its input.
#include "AudioFileBytes.h"
#include "AudioFiles.h"
#include "HostError.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

constexpr double sampleRate = fileSampleRate;

struct TruncatedWavCase
{
    const char* name;
    bool rf64;
    juce::uint64 declaredBytes; // the data chunk's size (or the ds64 chunk's)
    juce::uint64 heldBytes; // audio bytes actually in the file
    const char* chunkBefore; // an oversized chunk before the audio, or null
    const char* chunkAfter; // an oversized chunk after the audio, or null
    int expectedFrames; // -1: refused
    const char* message; // part of the warning or of the error
};

void PrintTo (const TruncatedWavCase& c, std::ostream* os)
{
    *os << (c.rf64 ? "RF64, " : "WAV, ") << c.heldBytes << " of " << c.declaredBytes << " bytes held";
}

juce::MemoryBlock makeWav (const TruncatedWavCase& c)
{
    // The RIFF size that the header declares: everything after its own field.
    const auto oversized = [] (const char* id) { return id != nullptr ? 8 + 0x7ffffff0ull : 0ull; };
    const auto riffSize =
        4 + (c.rf64 ? 36 : 0) + 24 + oversized (c.chunkBefore) + 8 + c.declaredBytes + oversized (c.chunkAfter);

    WavBytes wav;
    wav.text (c.rf64 ? "RF64" : "RIFF");
    wav.integer (c.rf64 ? 0xffffffff : juce::jmin<juce::uint64> (riffSize, 0xffffffff), 4);
    wav.text ("WAVE");

    if (c.rf64)
    {
        wav.chunkHeader ("ds64", 28);
        wav.integer (riffSize, 8);
        wav.integer (c.declaredBytes, 8);
        wav.integer (c.declaredBytes / bytesPerFrame, 8);
        wav.integer (0, 4);
    }

    wav.format();
    if (c.chunkBefore != nullptr)
        wav.oversizedChunk (c.chunkBefore);

    wav.chunkHeader ("data", c.rf64 ? 0xffffffff : c.declaredBytes);
    wav.audio (c.heldBytes);

    if (c.chunkAfter != nullptr)
        wav.oversizedChunk (c.chunkAfter);

    return wav.bytes;
}

class TruncatedWav : public testing::TestWithParam<TruncatedWavCase>
{
};

TEST_P (TruncatedWav, isReadAsWhatTheFileHoldsWithAWarning)
{
    const auto c = GetParam();
    const TempFolder folder;
    const auto file = folder.file ("input.wav");
    const auto bytes = makeWav (c);
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    std::vector<juce::String> warnings;
    const auto warn = [&warnings] (const juce::String& w) { warnings.push_back (w); };

    if (c.expectedFrames < 0)
    {
        try
        {
            readAudioFile (file, warn);
            FAIL() << "read a WAV that holds no audio";
        }
        catch (const HostError& e)
        {
            EXPECT_TRUE (juce::String (e.what()).contains (c.message)) << e.what();
            EXPECT_TRUE (juce::String (e.what()).contains ("truncated")) << e.what();
        }
        return;
    }

    const auto clip = readAudioFile (file, warn);
    EXPECT_EQ (clip.sampleRate, sampleRate);
    expectHeldAudioAndWarning (clip, c.expectedFrames, warnings, c.message);
}

constexpr juce::uint64 whole = wholeFrames * bytesPerFrame;

INSTANTIATE_TEST_SUITE_P (
    Cases, TruncatedWav,
    testing::Values (
        TruncatedWavCase { "whole", false, whole, whole, nullptr, nullptr, wholeFrames, "" },
        TruncatedWavCase { "wholeRf64", true, whole, whole, nullptr, nullptr, wholeFrames, "" },
        TruncatedWavCase { "cutShort", false, whole, whole / 4, nullptr, nullptr, wholeFrames / 4,
                           "declares 0.100 s of audio, the file holds 0.025 s" },
        TruncatedWavCase { "cutInsideAFrame", false, whole, 1200 * bytesPerFrame + 3, nullptr, nullptr, 1200,
                           "the file holds 0.025 s" },
        TruncatedWavCase { "declaresGigabytes", false, 0xfffffff0, whole, nullptr, nullptr, wholeFrames,
                           "declares 22369.621 s" },
        TruncatedWavCase { "rf64CutShort", true, whole, whole / 2, nullptr, nullptr, wholeFrames / 2,
                           "the file holds 0.050 s" },
        TruncatedWavCase { "rf64DeclaresPetabytes", true, 1ull << 50, whole, nullptr, nullptr, wholeFrames,
                           "the file holds 0.100 s" },
        TruncatedWavCase { "listCutAfterAudio", false, whole, whole, nullptr, "LIST", wholeFrames,
                           "its 'LIST' chunk runs past the end" },
        TruncatedWavCase { "bextCutAfterAudio", false, whole, whole, nullptr, "bext", wholeFrames,
                           "its 'bext' chunk runs past the end" },
        TruncatedWavCase { "chunkCutBeforeAudio", false, whole, whole, "bext", nullptr, -1, "before its audio data" },
        TruncatedWavCase { "noAudioHeld", false, whole, 0, nullptr, nullptr, -1, "holds none of it" },
        TruncatedWavCase { "lessThanAFrameHeld", false, whole, 3, nullptr, nullptr, -1, "holds none of it" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// JUCE's WAV reader hands the text of "iXML" and "axml" chunks to
// juce::XmlDocument, which hangs on "<Z><?l?>9", overflows its stack on deep
// nesting and reads out of bounds on a broken UTF-8 lead byte. The host reads
// the audio of such a file and leaves the metadata alone.
struct XmlChunkCase
{
    const char* name;
    const char* id;
    std::string text;
    bool afterAudio;
};

void PrintTo (const XmlChunkCase& c, std::ostream* os)
{
    *os << c.id << " chunk of " << c.text.size() << " bytes " << (c.afterAudio ? "after" : "before") << " the audio";
}

class WavXmlChunk : public testing::TestWithParam<XmlChunkCase>
{
};

TEST_P (WavXmlChunk, audioIsReadAndTheChunkIsNotParsed)
{
    const auto& c = GetParam();
    const auto xmlChunk = [&c] (WavBytes& wav)
    {
        wav.chunkHeader (c.id, c.text.size());
        wav.bytes.append (c.text.data(), c.text.size());
        if (c.text.size() % 2 != 0)
            wav.integer (0, 1);
    };

    WavBytes body;
    body.text ("WAVE");
    body.format();
    if (! c.afterAudio)
        xmlChunk (body);
    body.chunkHeader ("data", whole);
    body.audio (whole);
    if (c.afterAudio)
        xmlChunk (body);

    WavBytes wav;
    wav.chunkHeader ("RIFF", body.bytes.getSize());
    wav.bytes.append (body.bytes.getData(), body.bytes.getSize());

    const TempFolder folder;
    const auto file = folder.file ("input.wav");
    ASSERT_TRUE (file.replaceWithData (wav.bytes.getData(), wav.bytes.getSize()));

    std::vector<juce::String> warnings;
    const auto clip = readAudioFile (file, [&warnings] (const juce::String& w) { warnings.push_back (w); });

    EXPECT_TRUE (warnings.empty());
    expectFileAudio (clip, wholeFrames);
}

INSTANTIATE_TEST_SUITE_P (Cases, WavXmlChunk,
                          testing::Values (XmlChunkCase { "iXmlThatHangs", "iXML", "<Z><?l?>9", false },
                                           XmlChunkCase { "axmlThatHangs", "axml", "<Z><?l?>9", false },
                                           XmlChunkCase { "iXmlThatHangsAfterTheAudio", "iXML", "<Z><?l?>9", true },
                                           XmlChunkCase { "iXmlNestedThirtyThousandDeep", "iXML",
                                                          nestedElements (30000), false },
                                           XmlChunkCase { "axmlWithBrokenUtf8", "axml", "<e m=\"\xfe", true },
                                           XmlChunkCase { "iXmlWellFormed", "iXML",
                                                          "<BWFXML><IXML_VERSION>1.5</IXML_VERSION></BWFXML>", false }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Samples the reader can't convert are refused, never read as silence or as
// something else: JUCE's readers give silence for integer sizes other than
// 8, 16, 24 and 32 bits, and take integer samples of other sizes in a file
// marked as floating point for floats.
struct SampleFormatCase
{
    const char* name;
    juce::uint8 formatTag; // 1: integers, 3: IEEE floating point
    juce::uint8 bits;
    const char* refusal; // the end of the one line
};

void PrintTo (const SampleFormatCase& c, std::ostream* os) { *os << c.name; }

class WavSampleFormat : public testing::TestWithParam<SampleFormatCase>
{
};

TEST_P (WavSampleFormat, isRefusedWhenTheReaderCannotConvertIt)
{
    const auto& c = GetParam();
    WavBytes wav;
    wav.chunkHeader ("RIFF", 4 + 24 + 8 + whole);
    wav.text ("WAVE");
    wav.format();
    wav.chunkHeader ("data", whole);
    wav.audio (whole);
    static_cast<juce::uint8*> (wav.bytes.getData())[20] = c.formatTag;
    static_cast<juce::uint8*> (wav.bytes.getData())[34] = c.bits;

    const TempFolder folder;
    const auto file = folder.file ("input.wav");
    ASSERT_TRUE (file.replaceWithData (wav.bytes.getData(), wav.bytes.getSize()));

    try
    {
        const auto clip = readAudioFile (file);
        FAIL() << "read " << c.name << ", peak " << clip.buffer.getMagnitude (0, clip.buffer.getNumSamples());
    }
    catch (const HostError& e)
    {
        EXPECT_TRUE (juce::String (e.what()).endsWith (c.refusal)) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P (
    Cases, WavSampleFormat,
    testing::Values (SampleFormatCase { "integersOf12Bits", 1, 12, "input.wav (samples of 12 bits)" },
                     SampleFormatCase { "floatsOf16Bits", 3, 16, "input.wav (floating-point samples of 16 bits)" },
                     SampleFormatCase { "floatsOf24Bits", 3, 24, "input.wav (floating-point samples of 24 bits)" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// --sample-rate renders the input resampled; its length follows the rate.
TEST (ResampledInput, keepsTheDurationOfTheInput)
{
    AudioClip clip;
    clip.sampleRate = 48000.0;
    clip.buffer.setSize (2, 4800);
    clip.buffer.clear();

    const auto resampled = resample (clip, 96000.0);
    EXPECT_EQ (resampled.sampleRate, 96000.0);
    EXPECT_EQ (resampled.buffer.getNumSamples(), 9600);
    EXPECT_EQ (resampled.buffer.getNumChannels(), 2);
}

// 50 minutes at 1 kHz is over a billion samples at 384 kHz: beyond what the
// host reads (the length would wrap and the render come out empty), so it is
// refused like a file that long.
TEST (ResampledInput, isRefusedWhenTooLongToRender)
{
    AudioClip clip;
    clip.sampleRate = 1000.0;
    clip.buffer.setSize (1, 3000000);
    clip.buffer.clear();

    EXPECT_THROW (resample (clip, 384000.0), HostError);
}

// A bounded run of random damage to a WAV's header and length: whatever is
// read is no longer than the file could hold (each frame takes at least a
// byte), and a file that cannot be read fails with a HostError.
TEST (WavInputFuzz, damagedHeadersNeverReadMoreThanTheFileHolds)
{
    const TempFolder folder;
    const auto file = folder.file ("fuzz.wav");
    const auto original = makeWav ({ "fuzz", false, 800, 800, nullptr, "LIST", 200, "" });

    juce::Random random (20261212);
    int read = 0, refused = 0;
    for (int round = 0; round < 1500; ++round)
    {
        juce::MemoryBlock bytes (original);
        auto* data = static_cast<juce::uint8*> (bytes.getData());

        // Damage falls mostly on the headers: the first 64 bytes and the end.
        for (int edit = 0; edit < 1 + random.nextInt (4); ++edit)
        {
            const auto inHeader = random.nextBool();
            const auto at = inHeader ? random.nextInt (64) : random.nextInt ((int) bytes.getSize());
            data[at] = (juce::uint8) random.nextInt (256);
        }
        if (random.nextInt (3) == 0)
            bytes.setSize ((size_t) random.nextInt ((int) bytes.getSize()) + 1);

        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

        try
        {
            const auto clip = readAudioFile (file, [] (const juce::String&) {});
            ASSERT_LE ((juce::int64) clip.buffer.getNumSamples(), file.getSize()) << "round " << round;
            ++read;
        }
        catch (const HostError&)
        {
            ++refused;
        }
    }

    // The damage both leaves files readable and makes them unreadable.
    EXPECT_GT (read, 100);
    EXPECT_GT (refused, 100);
}
} // namespace
