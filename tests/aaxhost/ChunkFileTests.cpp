// Chunk files as zelk-aaxhost saves and loads them, read back from bytes
// that are whole, cut or damaged, and a bounded run of random damage.
#include "AAX_SPlugInChunk.h"
#include "ChunkFile.h"
#include "HostError.h"
#include "HostTestSupport.h"
#include "PipeSwap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <random>

namespace
{
using aaxhost::SavedChunk;

constexpr AAX_CTypeID elck = 0x656c636b, juce = 0x6a756365; // elck, juce

SavedChunk makeChunk (AAX_CTypeID id, const std::vector<std::uint8_t>& data)
{
    SavedChunk chunk { id, std::vector<std::uint8_t> (kAAX_PlugInChunkHeaderSize + data.size(), 0) };
    const auto size = (std::int32_t) data.size();
    std::memcpy (chunk.bytes.data() + offsetof (AAX_SPlugInChunk, fSize), &size, sizeof (size));
    std::memcpy (chunk.bytes.data() + offsetof (AAX_SPlugInChunk, fChunkID), &id, sizeof (id));
    std::copy (data.begin(), data.end(), chunk.bytes.begin() + (long) kAAX_PlugInChunkHeaderSize);
    return chunk;
}

std::vector<std::uint8_t> bytesOf (const std::vector<SavedChunk>& chunks)
{
    const auto block = zelk::host::chunkFileBytes (chunks);
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return { data, data + block.getSize() };
}

// A copy of exactly these bytes on the heap, so that AddressSanitizer sees any
// read past them.
std::unique_ptr<std::uint8_t[]> exactCopy (const std::vector<std::uint8_t>& bytes)
{
    std::unique_ptr<std::uint8_t[]> copy (new std::uint8_t[bytes.size()]);
    std::copy (bytes.begin(), bytes.end(), copy.get());
    return copy;
}

const std::vector<SavedChunk> twoChunks { makeChunk (elck, { 1, 2, 3, 4, 5 }), makeChunk (juce, {}) };

TEST (ChunkFile, readsBackWhatWasWritten)
{
    const auto bytes = bytesOf (twoChunks);
    ASSERT_EQ (bytes.size(), 2 * kAAX_PlugInChunkHeaderSize + 5);

    const auto chunks = zelk::host::readChunkFileBytes (bytes.data(), bytes.size(), "two.chunks");
    ASSERT_EQ (chunks.size(), 2u);
    EXPECT_EQ (chunks[0].id, elck);
    EXPECT_EQ (chunks[0].data(), (std::vector<std::uint8_t> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ (chunks[1].id, juce);
    EXPECT_TRUE (chunks[1].data().empty());
}

struct DamagedCase
{
    const char* name;
    std::function<std::vector<std::uint8_t> (std::vector<std::uint8_t>)> damage;
    const char* message;
};

void PrintTo (const DamagedCase& c, std::ostream* os) { *os << "refused as: " << c.message; }

class DamagedChunkFile : public testing::TestWithParam<DamagedCase>
{
};

TEST_P (DamagedChunkFile, isRefusedWithoutReadingPastItsEnd)
{
    const auto& c = GetParam();
    const auto bytes = c.damage (bytesOf (twoChunks));
    const auto exact = exactCopy (bytes);

    try
    {
        zelk::host::readChunkFileBytes (exact.get(), bytes.size(), "damaged.chunks");
        FAIL() << "read a damaged chunk file";
    }
    catch (const zelk::host::HostError& e)
    {
        EXPECT_NE (std::string (e.what()).find (c.message), std::string::npos) << e.what();
    }
}

std::vector<std::uint8_t> setSize (std::vector<std::uint8_t> bytes, std::int32_t size)
{
    std::memcpy (bytes.data() + offsetof (AAX_SPlugInChunk, fSize), &size, sizeof (size));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P (
    Cases, DamagedChunkFile,
    testing::Values (
        DamagedCase { "empty", [] (auto) { return std::vector<std::uint8_t>(); }, "holds no chunk" },
        DamagedCase { "cutInTheFirstHeader",
                      [] (auto b) { return std::vector<std::uint8_t> (b.begin(), b.begin() + 20); },
                      "bytes after the last chunk" },
        DamagedCase { "cutInTheSecondChunk",
                      [] (auto b)
                      {
                          b.resize (b.size() - 1);
                          return b;
                      },
                      "bytes after the last chunk" },
        DamagedCase { "sizeBeyondTheEnd", [] (auto b) { return setSize (b, 1000); }, "declares 1000 bytes" },
        DamagedCase { "negativeSize", [] (auto b) { return setSize (b, -1); }, "declares -1 bytes" },
        DamagedCase { "hugeSize", [] (auto b) { return setSize (b, 0x7fffffff); }, "declares 2147483647 bytes" },
        DamagedCase { "trailingBytes",
                      [] (auto b)
                      {
                          b.push_back (0);
                          return b;
                      },
                      "1 bytes after the last chunk" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// A chunk file swapped with a pipe over and over while the host reads it, by
// someone who may write its folder: the host checks the file it has opened,
// so a read gives the chunks or refuses the pipe, and never blocks on it.
TEST (ChunkFile, pipeSwappedInNeverBlocksTheRead)
{
    const zelk::test::TempFolder folder;
    const auto file = folder.file ("swapped.chunks");
    zelk::host::writeChunkFile (file, twoChunks);
    zelk::test::PipeSwapLoop swap (file);
    if (! swap.unsupported().empty())
        GTEST_SKIP() << swap.unsupported();

    // 2000 reads, and on (for ten seconds at most) until one has met the
    // pipe: on a busy machine the swapping may wait its turn.
    std::atomic<int> metThePipe { 0 };
    const auto readOften = [&file, &metThePipe]
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        for (int attempt = 0; attempt < 2000 || (metThePipe == 0 && std::chrono::steady_clock::now() < end); ++attempt)
        {
            try
            {
                EXPECT_EQ (zelk::host::readChunkFile (file).size(), twoChunks.size());
            }
            catch (const zelk::host::HostError& e)
            {
                EXPECT_TRUE (juce::String (e.what()).startsWith ("cannot read chunk file")) << e.what();
                ++metThePipe;
            }
        }
    };

    EXPECT_TRUE (zelk::test::finishesWithin (30.0, swap, readOften)) << "a read blocked on the pipe";
    EXPECT_GT (swap.pipeTookThePlace(), 0) << "the pipe never took the file's place";
    EXPECT_GT (metThePipe, 0) << "no read met the pipe";
}

TEST (ChunkFile, tooManyChunksAreRefused)
{
    std::vector<SavedChunk> many (65, makeChunk (juce, {}));
    const auto bytes = bytesOf (many);
    EXPECT_THROW (zelk::host::readChunkFileBytes (bytes.data(), bytes.size(), "many.chunks"), zelk::host::HostError);
}

// A bounded run of random damage: every outcome is a list of chunks that lie
// inside the bytes, or a HostError; nothing reads outside them.
TEST (ChunkFileFuzz, randomDamageIsReadSafely)
{
    std::mt19937 random (20261212);
    const auto original = bytesOf (twoChunks);

    for (int round = 0; round < 20000; ++round)
    {
        auto bytes = original;
        const auto edits = 1 + random() % 4;
        for (unsigned e = 0; e < edits; ++e)
        {
            switch (random() % 3)
            {
                case 0:
                    bytes[random() % bytes.size()] = (std::uint8_t) random();
                    break;
                case 1:
                    bytes.resize (random() % (bytes.size() + 1));
                    break;
                default:
                    bytes.insert (bytes.begin() + (long) (random() % (bytes.size() + 1)), (std::uint8_t) random());
                    break;
            }
            if (bytes.empty())
                break;
        }

        const auto exact = exactCopy (bytes);

        try
        {
            size_t total = 0;
            for (const auto& chunk : zelk::host::readChunkFileBytes (exact.get(), bytes.size(), "fuzz"))
                total += chunk.bytes.size();
            ASSERT_EQ (total, bytes.size()) << "round " << round;
        }
        catch (const zelk::host::HostError&)
        {
        }
    }
}
} // namespace
