#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace zelk::host
{
// What a walk over an AIFF or AIFF-C file's chunks finds, in the order JUCE's
// AIFF reader walks them.
struct AiffChunks
{
    bool isAiff = false;

    // The file has an "SSND" chunk. Without one the reader reads the file's
    // first bytes, its header, as audio.
    bool hasSoundData = false;

    // Where the ids of the metadata chunks lie (every chunk but "COMM", "SSND"
    // and "FVER"). The reader sizes its work on them from their headers: up
    // to 65535 entries for a few bytes of "COMT" or "MARK", an allocation of
    // the declared size for "INST" (gigabytes from a file of a few hundred
    // bytes), tags read past the end of a short "cate". The host needs no
    // metadata, so it hides them all (see hideChunkIds).
    std::vector<juce::int64> metadataIds;
};

AiffChunks findAiffChunks (const juce::File& file);
} // namespace zelk::host
