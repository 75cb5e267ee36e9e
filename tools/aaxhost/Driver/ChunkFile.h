#pragma once

// The state chunks of an instance in a file: each chunk as the host hands it
// to the plug-in, its 56-byte header (in this machine's byte order) followed
// by the data the header declares.

#include "AAXPluginHost.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace zelk::host
{
// The bytes of a chunk file.
juce::MemoryBlock chunkFileBytes (const std::vector<::aaxhost::SavedChunk>& chunks);

// The chunks in a chunk file's bytes. The bytes are untrusted: every size is
// checked against what is there before anything is read. Throws HostError
// naming the file when they are not a chunk file.
std::vector<::aaxhost::SavedChunk> readChunkFileBytes (const void* data, size_t size, const juce::String& name);

// Writes and reads a chunk file; throw HostError.
void writeChunkFile (const juce::File& file, const std::vector<::aaxhost::SavedChunk>& chunks);
std::vector<::aaxhost::SavedChunk> readChunkFile (const juce::File& file);
} // namespace zelk::host
