/*
 * Saves and restores an instance's state chunks in host buffers laid out as an AAX_SPlugInChunk:
 * kAAX_PlugInChunkHeaderSize bytes of header, then the data. getAllChunks lists the ids by index,
 * asks each chunk's size, fills a buffer of that size and trims it to the size the module wrote.
 * setChunk and chunkMatchesState first check that a saved buffer's declared size matches its
 * length, then hand it to the module. Any module call that fails throws HostFailure naming the
 * call.
 */
#include "AAXPluginHost.h"

#include "AAX_IACFEffectParameters.h"
#include "AAX_SPlugInChunk.h"
#include "PluginHostCalls.h"

#include <cstring>

namespace aaxhost
{
using calls::check;

namespace
{
std::vector<std::uint8_t> chunkBuffer (AAX_CTypeID id, std::uint32_t dataSize)
{
    // Zero-filled, so header fields the host does not set reach the module as zeros; a reported
    // size of 100 gives a buffer of the header plus 100 bytes.
    std::vector<std::uint8_t> bytes (kAAX_PlugInChunkHeaderSize + dataSize, 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*> (bytes.data());
    chunk->fSize = (std::int32_t) dataSize;
    chunk->fChunkID = id;
    return bytes;
}

// A host hands the module a whole chunk: header and the size it declares.
void checkChunk (const SavedChunk& saved)
{
    if (saved.bytes.size() < kAAX_PlugInChunkHeaderSize)
        throw HostFailure ("a chunk of " + std::to_string (saved.bytes.size()) + " bytes has no room for its header");

    std::int32_t size = 0;
    // The declared size is the header's first four bytes, copied out with memcpy because the
    // vector's bytes need not be aligned for an int32.
    std::memcpy (&size, saved.bytes.data(), sizeof (size));
    if (size < 0 || (std::size_t) size != saved.bytes.size() - kAAX_PlugInChunkHeaderSize)
        throw HostFailure ("a chunk's header declares " + std::to_string (size) + " bytes of data, it holds "
                           + std::to_string (saved.bytes.size() - kAAX_PlugInChunkHeaderSize));
}
} // namespace

std::vector<std::uint8_t> SavedChunk::data() const
{
    // A buffer of only a header, or less, gives no data instead of a range that starts past its
    // end.
    if (bytes.size() <= kAAX_PlugInChunkHeaderSize)
        return {};
    return { bytes.begin() + (std::ptrdiff_t) kAAX_PlugInChunkHeaderSize, bytes.end() };
}

std::vector<AAX_CTypeID> AAXPluginInstance::chunkIDs() const
{
    std::int32_t count = 0;
    check ("GetNumberOfChunks", effect->GetNumberOfChunks (&count));

    std::vector<AAX_CTypeID> ids;
    for (std::int32_t i = 0; i < count; ++i)
    {
        AAX_CTypeID id = 0;
        check ("GetChunkIDFromIndex", effect->GetChunkIDFromIndex (i, &id));
        ids.push_back (id);
    }
    return ids;
}

SavedChunk AAXPluginInstance::getChunk (AAX_CTypeID id) const
{
    std::uint32_t size = 0;
    check ("GetChunkSize", effect->GetChunkSize (id, &size));

    SavedChunk saved { id, chunkBuffer (id, size) };
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*> (saved.bytes.data());
    check ("GetChunk", effect->GetChunk (id, chunk));

    // The module may write less than the size it reported, but not more: reported 100 and written
    // 80 keeps the header plus 80 bytes after the resize below.
    if (chunk->fSize < 0 || (std::uint32_t) chunk->fSize > size)
        throw HostFailure ("GetChunk wrote " + std::to_string (chunk->fSize) + " bytes into room for "
                           + std::to_string (size));

    saved.bytes.resize (kAAX_PlugInChunkHeaderSize + (std::size_t) chunk->fSize);
    return saved;
}

std::vector<SavedChunk> AAXPluginInstance::getAllChunks() const
{
    std::vector<SavedChunk> chunks;
    for (const auto id : chunkIDs())
        chunks.push_back (getChunk (id));
    return chunks;
}

void AAXPluginInstance::setChunk (const SavedChunk& saved)
{
    checkChunk (saved);
    check ("SetChunk", effect->SetChunk (saved.id, reinterpret_cast<const AAX_SPlugInChunk*> (saved.bytes.data())));
}

bool AAXPluginInstance::chunkMatchesState (const SavedChunk& saved) const
{
    checkChunk (saved);
    AAX_CBoolean equal = 0;
    check ("CompareActiveChunk",
           effect->CompareActiveChunk (reinterpret_cast<const AAX_SPlugInChunk*> (saved.bytes.data()), &equal));
    return equal != 0;
}
} // namespace aaxhost
