// Input files with tens of thousands of tiny metadata chunks before their
// audio, and small ones whose reading runs into their end, read the way the
// hosts read their input, through a stream that counts what the reading asks
// of the opened file. Every chunk cost the checks, the stream that hides
// metadata and JUCE's reader several reads of the file: 50 MB of such chunks
// took over ten seconds to read.
#include "AudioFileBytes.h"
#include "AudioFiles.h"
#include "BufferedReading.h"
#include "CountedReading.h"
#include "HostTestSupport.h"
#include "RegularFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

constexpr int tinyChunks = 40000;

// An AIFF: empty "ANNO" chunks, eight bytes each, before the sound data.
juce::MemoryBlock aiffWithTinyChunks()
{
    const auto annotation = bigEndianChunk ("ANNO", 0, {});
    juce::MemoryOutputStream annotations;
    for (int i = 0; i < tinyChunks; ++i)
        annotations.write (annotation.data(), annotation.size());

    AiffLayout layout;
    layout.chunkBefore = annotations.getMemoryBlock();
    return makeAiff (layout);
}

// A WAV: "note" chunks of one byte (and a pad byte) before the audio; an
// empty chunk would not be metadata to the reader. The chunks are written
// in one go: WavBytes grows its block a byte at a time.
juce::MemoryBlock wavWithTinyChunks()
{
    constexpr juce::uint64 audioBytes = wholeFrames * bytesPerFrame;
    WavBytes head;
    head.chunkHeader ("RIFF", 4 + 24 + tinyChunks * 10 + 8 + audioBytes);
    head.text ("WAVE");
    head.format();

    WavBytes audio;
    audio.chunkHeader ("data", audioBytes);
    audio.audio (audioBytes);

    juce::MemoryOutputStream out;
    out << head.bytes;
    for (int i = 0; i < tinyChunks; ++i)
        out.write ("note\1\0\0\0x\0", 10);
    out << audio.bytes;
    return out.getMemoryBlock();
}

// An input file written byte by byte.
struct InputBytesCase
{
    const char* name;
    const char* fileName;
    juce::MemoryBlock (*makeFile)();
};

void PrintTo (const InputBytesCase& c, std::ostream* os) { *os << c.name; }

// The case's file in a temporary folder, read as the hosts read their input,
// with what the reading asked of the opened file.
class CountedInputRead : public testing::TestWithParam<InputBytesCase>
{
protected:
    void readTheFile()
    {
        bytes = GetParam().makeFile();
        clip = readCounted (folder.write (GetParam().fileName, bytes), counts);
    }

    const TempFolder folder;
    juce::MemoryBlock bytes;
    ReadCounts counts;
    AudioClip clip;
};

class TinyChunksBeforeTheAudio : public CountedInputRead
{
};

// The audio is the file's, read in a few large reads of the opened file: far
// fewer reads than chunks, and not many more bytes than a few passes over it.
TEST_P (TinyChunksBeforeTheAudio, areReadInLargeReadsOfTheFile)
{
    readTheFile();

    expectFileAudio (clip, wholeFrames);
    EXPECT_LT (counts.reads, tinyChunks / 100);
    EXPECT_LT (counts.bytes, 4 * (juce::int64) bytes.getSize());
}

INSTANTIATE_TEST_SUITE_P (Cases, TinyChunksBeforeTheAudio,
                          testing::Values (InputBytesCase { "aiff", "input.aiff", aiffWithTinyChunks },
                                           InputBytesCase { "wav", "input.wav", wavWithTinyChunks }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Small files whose reading runs into their end, more than once: the last
// chunk's header is cut by the end of the file, and JUCE's readers read it
// there after the checks have walked to it. A file smaller than the hosts'
// buffer is read from the opened file once, whole, however often the reading
// reaches its end: a read that runs into the end is served from what the
// buffer holds. juce::BufferedInputStream clears its buffer at each such
// read, and reads the file again at the next.
constexpr int smallFileFrames = 100;

// An AIFF or AIFF-C whose last chunk's header ends inside its size: JUCE's
// reader reads the size from the end of the file.
juce::MemoryBlock aiffEndingInAChunkSize (bool aifc)
{
    AiffLayout layout;
    layout.aifc = aifc;
    layout.declaredFrames = layout.heldFrames = smallFileFrames;
    layout.chunkAfter = bytesOf (std::string ("COMM\0\0", 6));
    return makeAiff (layout);
}

// A WAV whose "LIST" chunk after the audio is cut inside its header.
juce::MemoryBlock wavEndingInAChunkHeader()
{
    constexpr juce::uint64 audioBytes = smallFileFrames * bytesPerFrame;
    WavBytes wav;
    wav.chunkHeader ("RIFF", 4 + 24 + 8 + audioBytes + 8 + 100);
    wav.text ("WAVE");
    wav.format();
    wav.chunkHeader ("data", audioBytes);
    wav.audio (audioBytes);
    wav.chunkHeader ("LIST", 100);
    wav.bytes.setSize (wav.bytes.getSize() - 2);
    return wav.bytes;
}

class SmallInputRunningIntoItsEnd : public CountedInputRead
{
};

TEST_P (SmallInputRunningIntoItsEnd, isReadFromTheFileInOneRead)
{
    readTheFile();

    expectFileAudio (clip, smallFileFrames);
    EXPECT_EQ (counts.reads, 1);
    EXPECT_EQ (counts.bytes, (juce::int64) bytes.getSize());
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SmallInputRunningIntoItsEnd,
    testing::Values (InputBytesCase { "aiff", "input.aiff", [] { return aiffEndingInAChunkSize (false); } },
                     InputBytesCase { "aifc", "input.aiff", [] { return aiffEndingInAChunkSize (true); } },
                     InputBytesCase { "wav", "input.wav", wavEndingInAChunkHeader }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// A file of random bytes, read through the hosts' buffer.
class BufferedReading : public testing::Test
{
protected:
    static constexpr int fileBytes = 5000;

    static juce::MemoryBlock randomBytes (juce::Random& random)
    {
        juce::MemoryBlock made (fileBytes);
        for (size_t i = 0; i < made.getSize(); ++i)
            made[i] = (char) random.nextInt (256);
        return made;
    }

    juce::Random random { 0x5a656c6b };
    const juce::MemoryBlock bytes = randomBytes (random);
    const TempFolder folder;
    const juce::File file = folder.write ("input.bin", bytes);
};

// The buffer's reason to be: a walk over the last chunks of a cut file, over
// and over (the checks, then the readers), each walk ending in a header cut
// by the end of the file. The buffer reads the file where the walk first
// starts outside what it holds, and never again: reads that run into the end
// keep what it holds. Buffers larger than the file and smaller than it.
TEST_F (BufferedReading, readsRunningIntoTheEndKeepWhatItHolds)
{
    constexpr int walked = 205; // the walk covers the file's last bytes, its last header cut

    for (const int bufferBytes : { 1 << 16, 256 })
    {
        SCOPED_TRACE (bufferBytes);
        auto opened = RegularFile::open (file);
        ASSERT_NE (opened.stream, nullptr);
        ReadCounts counts;
        auto stream =
            readThroughBuffer (std::make_unique<CountingStream> (std::move (opened.stream), counts), bufferBytes);

        for (int walk = 0; walk < 100; ++walk)
            for (int position = fileBytes - walked; position < fileBytes; position += 8)
            {
                char header[8];
                ASSERT_TRUE (stream->setPosition (position));
                const auto expected = juce::jmin (8, fileBytes - position);
                ASSERT_EQ (stream->read (header, 8), expected) << "at " << position;
                ASSERT_EQ (
                    std::memcmp (header, static_cast<const char*> (bytes.getData()) + position, (size_t) expected), 0);
            }

        EXPECT_EQ (counts.reads, 1);
        EXPECT_EQ (counts.bytes, walked);
    }
}

// The buffer under the checks and the readers: every read, in any order and
// of any size (within what it holds, across its edge, larger than it, past
// the end of the file), gives the file's own bytes, and positions stay within
// the file as the opened file keeps them.
TEST_F (BufferedReading, givesTheFilesBytesInEveryOrder)
{
    auto opened = RegularFile::open (file);
    ASSERT_NE (opened.stream, nullptr);
    auto stream = readThroughBuffer (std::move (opened.stream), 256);

    EXPECT_EQ (stream->getTotalLength(), fileBytes);
    for (int i = 0; i < 3000; ++i)
    {
        // Mostly one read after another, sometimes a jump anywhere, up to
        // past the end.
        if (i % 4 == 0)
            stream->setPosition (random.nextInt (fileBytes + 300) - 100);

        const auto position = stream->getPosition();
        ASSERT_GE (position, 0);
        ASSERT_LE (position, fileBytes);

        const auto count = 1 + random.nextInt (i % 16 == 0 ? 1000 : 12);
        std::vector<char> got ((size_t) count);
        const auto read = stream->read (got.data(), count);

        ASSERT_EQ (read, (int) juce::jmin<juce::int64> (count, fileBytes - position)) << "at " << position;
        ASSERT_EQ (stream->getPosition(), position + read);
        EXPECT_EQ (stream->isExhausted(), position + read == fileBytes);
        ASSERT_EQ (std::memcmp (got.data(), static_cast<const char*> (bytes.getData()) + position, (size_t) read), 0)
            << count << " bytes at " << position;
    }
}
} // namespace
