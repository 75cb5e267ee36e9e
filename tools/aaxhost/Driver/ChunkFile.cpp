/*
 * Saves an instance's chunks to a file by concatenating each chunk's bytes, header included, and
 * reads them back by walking the headers one after another. Reading loads the whole file under a
 * size cap, then splits it, checking each declared data size against the bytes actually left
 * before copying anything. Every failure throws HostError with a message naming the file.
 */
#include "ChunkFile.h"

#include "AAX_SPlugInChunk.h"
#include "HostError.h"
#include "RegularFile.h"
#include "WholeFile.h"

#include <cstring>

namespace zelk::host
{
namespace
{
// Far above the state of any one effect.
constexpr size_t maxChunkFileBytes = 16 * 1024 * 1024;
// Reading fails at the 65th chunk rather than growing the list without bound.
constexpr size_t maxChunks = 64;
} // namespace

// Each SavedChunk's bytes already include its header, so the file is just their concatenation,
// with no count or framing of its own.
juce::MemoryBlock chunkFileBytes (const std::vector<::aaxhost::SavedChunk>& chunks)
{
    juce::MemoryBlock bytes;
    for (const auto& chunk : chunks)
        bytes.append (chunk.bytes.data(), chunk.bytes.size());
    return bytes;
}

std::vector<::aaxhost::SavedChunk> readChunkFileBytes (const void* data, size_t size, const juce::String& name)
{
    if (size > maxChunkFileBytes)
        fail (name + " is too large for a chunk file");

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    std::vector<::aaxhost::SavedChunk> chunks;
    size_t position = 0;

    // Example: with the 56-byte header, a 100-byte file holding one chunk that declares 44 bytes
    // of data gives length 100 and ends the loop exactly at size.
    while (position < size)
    {
        const auto left = size - position;
        // Trailing bytes too few for a header are an error, not ignored.
        if (left < kAAX_PlugInChunkHeaderSize)
            fail (name + " is not a chunk file: " + juce::String ((int) left) + " bytes after the last chunk");

        std::int32_t dataSize = 0;
        AAX_CTypeID id = 0;
        // Fields are copied out with memcpy at their struct offsets because the buffer need not be
        // aligned for the struct; values are taken in this machine's byte order.
        std::memcpy (&dataSize, bytes + position + offsetof (AAX_SPlugInChunk, fSize), sizeof (dataSize));
        std::memcpy (&id, bytes + position + offsetof (AAX_SPlugInChunk, fChunkID), sizeof (id));

        // Comparing against what is left after the header avoids adding position, header and size,
        // which could overflow; a negative size is rejected before the cast to size_t.
        if (dataSize < 0 || (size_t) dataSize > left - kAAX_PlugInChunkHeaderSize)
            fail (name + " is not a chunk file: a chunk declares " + juce::String (dataSize) + " bytes of data, "
                  + juce::String ((int) (left - kAAX_PlugInChunkHeaderSize)) + " follow");

        // Checked before the push, so the limit is exactly maxChunks chunks.
        if (chunks.size() == maxChunks)
            fail (name + " holds more than " + juce::String ((int) maxChunks) + " chunks");

        const auto length = kAAX_PlugInChunkHeaderSize + (size_t) dataSize;
        // Each chunk keeps its header bytes, so writing the list back reproduces the file byte for
        // byte.
        chunks.push_back ({ id, { bytes + position, bytes + position + length } });
        position += length;
    }

    // An empty file skips the loop and fails here.
    if (chunks.empty())
        fail (name + " holds no chunk");

    return chunks;
}

void writeChunkFile (const juce::File& file, const std::vector<::aaxhost::SavedChunk>& chunks)
{
    const auto bytes = chunkFileBytes (chunks);
    // An empty chunk list fails here instead of writing an empty file that readChunkFile would
    // reject.
    if (bytes.isEmpty())
        fail ("cannot write chunk file " + file.getFullPathName());

    writeFileWhole (file, [&] (juce::OutputStream& stream) { return stream.write (bytes.getData(), bytes.getSize()); });
}

std::vector<::aaxhost::SavedChunk> readChunkFile (const juce::File& file)
{
    // Only a regular file, checked once it is open: a pipe or a device would
    // block the read, also when swapped in after a check of the path.
    juce::MemoryBlock data;
    if (const auto problem = RegularFile::read (file, maxChunkFileBytes, data); problem != RegularFile::Problem::none)
    {
        if (problem == RegularFile::Problem::tooLarge)
            fail (file.getFullPathName() + " is too large for a chunk file");

        fail ("cannot read chunk file " + file.getFullPathName() + ": " + RegularFile::describe (problem));
    }

    // The full path is the name every parse error reports.
    return readChunkFileBytes (data.getData(), data.getSize(), file.getFullPathName());
}
} // namespace zelk::host
