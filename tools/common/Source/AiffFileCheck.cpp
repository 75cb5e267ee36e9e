#include "AiffFileCheck.h"

#include <cstring>

namespace zelk::host
{
namespace
{
// The chunks the reader needs for the audio: the format, the samples and an
// AIFF-C file's version.
bool isAudioChunk (const char* header)
{
    return std::memcmp (header, "COMM", 4) == 0 || std::memcmp (header, "SSND", 4) == 0
           || std::memcmp (header, "FVER", 4) == 0;
}
} // namespace

AiffChunks findAiffChunks (const juce::File& file)
{
    AiffChunks chunks;
    juce::FileInputStream in (file);
    char head[12];

    if (in.failedToOpen() || in.read (head, 12) != 12 || std::memcmp (head, "FORM", 4) != 0
        || (std::memcmp (head + 8, "AIFF", 4) != 0 && std::memcmp (head + 8, "AIFC", 4) != 0))
        return chunks;

    chunks.isAiff = true;
    const auto fileSize = in.getTotalLength();
    juce::int64 position = 12;
    char header[8];

    // The reader steps from each chunk's end to the next even position.
    while (position + 8 <= fileSize && in.setPosition (position) && in.read (header, 8) == 8)
    {
        if (! isAudioChunk (header))
            chunks.metadataIds.push_back (position);
        else if (std::memcmp (header, "SSND", 4) == 0)
            chunks.hasSoundData = true;

        const auto chunkEnd = position + 8 + (juce::int64) juce::ByteOrder::bigEndianInt (header + 4);
        position = chunkEnd + (chunkEnd & 1);
    }

    return chunks;
}
} // namespace zelk::host
