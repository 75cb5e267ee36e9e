// Zelk.aaxdll's state chunks end to end in the test host, as a host restores
// a session: the controls chunk ('elck') first, then the framework's ('juce').
// A damaged framework chunk leaves the controls chunk's values standing; a
// state the plug-in saved always loads back into it; a controls chunk larger
// than any the plug-in writes is refused before it is parsed.

#include "AAX_CChunkDataParser.h"
#include "AAX_SPlugInChunk.h"
#include "ZelkModuleFixture.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

namespace
{
using aaxtest::kElckChunk;
using aaxtest::kJuceChunk;
using aaxtest::ZelkModule;

// A chunk as a host hands it over: the header (with its size and ID) and data.
aaxhost::SavedChunk chunkOf (AAX_CTypeID id, const std::vector<std::uint8_t>& data)
{
    aaxhost::SavedChunk chunk { id, std::vector<std::uint8_t> (kAAX_PlugInChunkHeaderSize + data.size(), 0) };
    auto* header = reinterpret_cast<AAX_SPlugInChunk*> (chunk.bytes.data());
    header->fSize = (std::int32_t) data.size();
    header->fChunkID = id;
    std::copy (data.begin(), data.end(), chunk.bytes.begin() + (std::ptrdiff_t) kAAX_PlugInChunkHeaderSize);
    return chunk;
}

// The plug-in's state as JUCE's binary XML: "VC2!", the text's length with
// its zero byte, the text as it stands.
std::vector<std::uint8_t> binaryXml (const std::string& text)
{
    std::vector<std::uint8_t> bytes { 'V', 'C', '2', '!' };
    const auto length = (std::uint32_t) text.size() + 1;
    for (int i = 0; i < 4; ++i)
        bytes.push_back ((std::uint8_t) (length >> (8 * i)));
    bytes.insert (bytes.end(), text.begin(), text.end());
    bytes.push_back (0);
    return bytes;
}

struct DamagedFrameworkChunk
{
    const char* label;
    std::function<std::vector<std::uint8_t> (std::vector<std::uint8_t>)> damage;
};

void PrintTo (const DamagedFrameworkChunk& c, std::ostream* os) { *os << c.label; }

class RefusedFrameworkChunk : public ZelkModule, public testing::WithParamInterface<DamagedFrameworkChunk>
{
};

TEST_P (RefusedFrameworkChunk, LeavesTheControlsChunksValuesStanding)
{
    auto saved = [&]
    {
        const auto instance = newInstance();
        instance->setParameter ("FlushDepth", 0.75);
        instance->setParameter ("MidHighCrossoverFreq", 0.5);
        return instance->getAllChunks();
    }();
    ASSERT_EQ (saved.size(), 2u);
    ASSERT_EQ (saved[1].id, kJuceChunk);
    saved[1] = chunkOf (kJuceChunk, GetParam().damage (saved[1].data()));

    const auto fresh = newInstance();
    const auto defaultRate = fresh->normalisedValue ("FlushRate");
    for (const auto& chunk : saved)
        fresh->setChunk (chunk);
    fresh->answerRequests();

    EXPECT_EQ (fresh->normalisedValue ("FlushDepth"), 0.75);
    EXPECT_EQ (fresh->normalisedValue ("MidHighCrossoverFreq"), 0.5);
    EXPECT_EQ (fresh->normalisedValue ("FlushRate"), defaultRate);
    EXPECT_TRUE (fresh->chunkMatchesState (saved[0]));
}

INSTANTIATE_TEST_SUITE_P (
    Chunks, RefusedFrameworkChunk,
    testing::Values (
        DamagedFrameworkChunk { "WrongMagic",
                                [] (std::vector<std::uint8_t> data)
                                {
                                    data.at (0) ^= 0x5a;
                                    return data;
                                } },
        DamagedFrameworkChunk { "CutShort",
                                [] (std::vector<std::uint8_t> data)
                                {
                                    data.resize (data.size() / 2);
                                    return data;
                                } },
        DamagedFrameworkChunk { "Empty", [] (std::vector<std::uint8_t>) { return std::vector<std::uint8_t>(); } },
        DamagedFrameworkChunk { "NotWellFormed", [] (std::vector<std::uint8_t>)
                                { return binaryXml ("<Zelk><PARAM id=\"FlushDepth\" value=\"0.1\"></Zelk>"); } }),
    [] (const testing::TestParamInfo<DamagedFrameworkChunk>& row) { return std::string (row.param.label); });

// Readable as given, but four times as long once written back with its '>'
// escaped: past the reader's limit, had the plug-in kept the name.
TEST_F (ZelkModule, AFrameworkChunkThePlugInSavedAlwaysLoadsBack)
{
    const auto given = binaryXml ("<Zelk presetName=\"" + std::string (1100000, '>')
                                  + "\"><PARAM id=\"FlushDepth\" value=\"0.3\"/></Zelk>");

    const auto first = newInstance();
    first->setChunk (chunkOf (kJuceChunk, given));
    first->answerRequests();
    const auto depth = first->normalisedValue ("FlushDepth");
    ASSERT_NEAR (depth, 0.3, 1.0e-6);
    const auto written = first->getChunk (kJuceChunk);
    EXPECT_LT (written.data().size(), 8192u);

    const auto second = newInstance();
    second->setChunk (written);
    second->answerRequests();
    EXPECT_EQ (second->normalisedValue ("FlushDepth"), depth);
}

// The data area of a controls chunk whose last record sets FlushDepth to
// 0.75, padded before it with records of an unknown kind to `size` bytes.
std::vector<std::uint8_t> paddedControlsData (std::size_t size)
{
    std::vector<std::uint8_t> data { 1, 1, 1, 1 };
    const std::string depthRecord ("d_FlushDepth\0\0\0\0", 16);
    while (data.size() < size - depthRecord.size() - 8)
        data.insert (data.end(), { 'x', 0, 0, 0 });
    data.insert (data.end(), depthRecord.begin(), depthRecord.end());
    data.insert (data.end(), { 0x3f, 0xe8, 0, 0, 0, 0, 0, 0 }); // 0.75, big-endian
    return data;
}

TEST_F (ZelkModule, AControlsChunkLargerThanTheLimitRestoresNothing)
{
    const auto limit = (std::size_t) AAX_CChunkDataParser::kMaxChunkDataSize;

    const auto atTheLimit = newInstance();
    const auto largest = chunkOf (kElckChunk, paddedControlsData (limit));
    ASSERT_EQ (largest.data().size(), limit);
    atTheLimit->setChunk (largest);
    atTheLimit->answerRequests();
    EXPECT_EQ (atTheLimit->normalisedValue ("FlushDepth"), 0.75);

    const auto beyond = newInstance();
    const auto defaultDepth = beyond->normalisedValue ("FlushDepth");
    beyond->setChunk (chunkOf (kElckChunk, paddedControlsData (16 * 1024 * 1024)));
    beyond->answerRequests();
    EXPECT_EQ (beyond->normalisedValue ("FlushDepth"), defaultDepth);

    // Nor does it compare equal, even when every record in it matches.
    const auto own = beyond->getChunk (kElckChunk);
    auto padded = own.data();
    while (padded.size() <= limit)
        padded.insert (padded.end(), { 'x', 0, 0, 0 });
    EXPECT_TRUE (beyond->chunkMatchesState (own));
    EXPECT_FALSE (beyond->chunkMatchesState (chunkOf (kElckChunk, padded)));
}
} // namespace
