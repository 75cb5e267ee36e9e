#pragma once

// An AAX state chunk built from fuzz input, allocated so that its data area
// ends exactly where the chunk's size field says: AddressSanitizer then sees
// any read past it.

#include "AAX_SPlugInChunk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zelk::fuzz
{
struct ExactChunk
{
    explicit ExactChunk (std::size_t dataSize)
        : bytes (new unsigned char[std::max (kAAX_PlugInChunkHeaderSize + dataSize, sizeof (AAX_SPlugInChunk))]())
    {
    }

    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*> (bytes.get()); }

    std::unique_ptr<unsigned char[]> bytes;
};

// The input as a chunk: the 56-byte header, then the data area. The host's
// size field describes its own allocation: a field that claims more than the
// input holds is cut to the input; a smaller one (or a negative one) is kept,
// and the allocation ends where it says. Inputs shorter than a header give
// nothing.
inline std::unique_ptr<ExactChunk> chunkFromInput (const std::uint8_t* data, std::size_t size)
{
    if (size < kAAX_PlugInChunkHeaderSize)
        return nullptr;

    std::int32_t sizeField = 0;
    std::memcpy (&sizeField, data, sizeof (sizeField));
    const auto available = size - kAAX_PlugInChunkHeaderSize;
    if (sizeField > 0 && static_cast<std::size_t> (sizeField) > available)
        sizeField = static_cast<std::int32_t> (available);

    const auto dataSize = sizeField > 0 ? static_cast<std::size_t> (sizeField) : 0;
    auto chunk = std::make_unique<ExactChunk> (dataSize);
    std::memcpy (chunk->bytes.get(), data, kAAX_PlugInChunkHeaderSize + dataSize);
    chunk->get()->fSize = sizeField;
    return chunk;
}
} // namespace zelk::fuzz
