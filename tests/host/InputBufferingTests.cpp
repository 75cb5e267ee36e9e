// Input files with tens of thousands of tiny metadata chunks before their
// audio, read the way the hosts read their input, through a stream that
// counts what the reading asks of the opened file. Every chunk cost the
// checks, the stream that hides metadata and JUCE's reader several reads of
// the file: 50 MB of such chunks took over ten seconds to read.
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

struct TinyChunksCase
{
    const char* name;
    const char* fileName;
    juce::MemoryBlock (*makeFile)();
};

void PrintTo (const TinyChunksCase& c, std::ostream* os) { *os << c.fileName; }

class TinyChunksBeforeTheAudio : public testing::TestWithParam<TinyChunksCase>
{
};

// The audio is the file's, read in a few large reads of the opened file: far
// fewer reads than chunks, and not many more bytes than a few passes over it.
TEST_P (TinyChunksBeforeTheAudio, areReadInLargeReadsOfTheFile)
{
    const auto& c = GetParam();
    const auto bytes = c.makeFile();
    const TempFolder folder;
    const auto file = folder.file (c.fileName);
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    ReadCounts counts;
    const auto clip = readCounted (file, counts);

    expectFileAudio (clip, wholeFrames);
    EXPECT_LT (counts.reads, tinyChunks / 100);
    EXPECT_LT (counts.bytes, 4 * (juce::int64) bytes.getSize());
}

INSTANTIATE_TEST_SUITE_P (Cases, TinyChunksBeforeTheAudio,
                          testing::Values (TinyChunksCase { "aiff", "input.aiff", aiffWithTinyChunks },
                                           TinyChunksCase { "wav", "input.wav", wavWithTinyChunks }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// The buffer under the checks and the readers: every read, in any order and
// of any size (within what it holds, across its edge, larger than it, past
// the end of the file), gives the file's own bytes, and positions stay within
// the file as the opened file keeps them.
TEST (BufferedReading, givesTheFilesBytesInEveryOrder)
{
    constexpr int fileBytes = 5000;
    juce::MemoryBlock bytes (fileBytes);
    juce::Random random (0x5a656c6b);
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = (char) random.nextInt (256);

    const TempFolder folder;
    const auto file = folder.file ("input.bin");
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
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
