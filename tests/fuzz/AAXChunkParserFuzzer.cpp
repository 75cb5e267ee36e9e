// libFuzzer target: any bytes as an AAX state chunk (the 56-byte header, then
// the data area) for the chunk parser.
//
// Every read must stay inside the data area, and what was read must survive
// being written and read again: the same typed records, in the same order.

#include "AAXFuzzChunk.h"
#include "AAX_CChunkDataParser.h"
#include "AAX_Errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
using Entry = AAX_CChunkDataParser::ChunkEntry;
using zelk::fuzz::ExactChunk;

std::vector<Entry> typedEntries (const AAX_CChunkDataParser& parser)
{
    std::vector<Entry> typed;
    for (const auto& entry : parser.GetEntries())
        if (entry.mDataType != AAX_CChunkDataParser::eUnknownType)
            typed.push_back (entry);
    return typed;
}

bool sameEntries (const std::vector<Entry>& a, const std::vector<Entry>& b)
{
    return std::equal (a.begin(), a.end(), b.begin(), b.end(),
                       [] (const Entry& x, const Entry& y)
                       {
                           return x.mDataType == y.mDataType && x.mIdentifier == y.mIdentifier
                                  && x.mNumericBits == y.mNumericBits && x.mStringValue == y.mStringValue;
                       });
}

// Every record is found by its identifier, the fetch of its own type answers.
void fetchEverything (AAX_CChunkDataParser& parser)
{
    const auto entries = parser.GetEntries();
    for (const auto& entry : entries)
    {
        double d = 0.0;
        std::int32_t i = 0;
        AAX_CString s;
        parser.FetchDouble (entry.mIdentifier.Get(), &d);
        parser.FetchInt32 (entry.mIdentifier.Get(), &i);
        parser.FetchString (entry.mIdentifier.Get(), &s);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto chunk = zelk::fuzz::chunkFromInput (data, size);
    if (chunk == nullptr)
        return 0;

    AAX_CChunkDataParser parser;
    parser.ReadChunk (chunk->get());
    fetchEverything (parser);

    const auto size2 = parser.ComputeChunkSize();
    ExactChunk rewritten (static_cast<std::size_t> (size2));
    if (parser.GetChunkData (rewritten.get()) != AAX_SUCCESS || rewritten.get()->fSize != size2)
        std::abort();

    AAX_CChunkDataParser reread;
    reread.ReadChunk (rewritten.get());
    if (! sameEntries (typedEntries (parser), typedEntries (reread)))
        std::abort();

    return 0;
}
