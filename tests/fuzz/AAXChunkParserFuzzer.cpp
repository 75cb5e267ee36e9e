// libFuzzer target: any bytes as an AAX state chunk (the 56-byte header, then
// the data area) for the chunk parser.
//
// Every read must stay inside the data area, and what was read must survive
// being written and read again: the same typed records, in the same order.

#include "AAX_CChunkDataParser.h"
#include "AAX_Errors.h"
#include "AAX_SPlugInChunk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using Entry = AAX_CChunkDataParser::ChunkEntry;

// A chunk whose allocation ends exactly at the end of its data area, so that
// AddressSanitizer sees any read past it.
struct ExactChunk
{
    explicit ExactChunk (std::size_t dataSize)
        : bytes (new unsigned char[std::max (kAAX_PlugInChunkHeaderSize + dataSize, sizeof (AAX_SPlugInChunk))]())
    {
    }

    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*> (bytes.get()); }

    std::unique_ptr<unsigned char[]> bytes;
};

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
    if (size < kAAX_PlugInChunkHeaderSize)
        return 0;

    // The host's size field describes its own allocation: a field that claims more
    // than the input holds is cut to the input; a smaller one (or a negative one)
    // is kept, and the allocation ends where it says.
    std::int32_t sizeField = 0;
    std::memcpy (&sizeField, data, sizeof (sizeField));
    const auto available = size - kAAX_PlugInChunkHeaderSize;
    if (sizeField > 0 && static_cast<std::size_t> (sizeField) > available)
        sizeField = static_cast<std::int32_t> (available);

    const auto dataSize = sizeField > 0 ? static_cast<std::size_t> (sizeField) : 0;
    ExactChunk chunk (dataSize);
    std::memcpy (chunk.bytes.get(), data, kAAX_PlugInChunkHeaderSize + dataSize);
    chunk.get()->fSize = sizeField;

    AAX_CChunkDataParser parser;
    parser.ReadChunk (chunk.get());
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
