#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace zelk::host
{
// Where the ids of an AIFF file's "COMT" and "MARK" chunks lie, in the order
// JUCE's AIFF reader walks the chunks; empty when the file isn't an AIFF or
// AIFF-C file. The reader turns each of these chunks into up to 65535
// metadata entries, whatever the chunk's size, which is slow work for a few
// bytes; the host needs no metadata, so it hides them (see hideChunkIds).
std::vector<juce::int64> findAiffMetadataChunks (const juce::File& file);
} // namespace zelk::host
