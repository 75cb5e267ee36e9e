#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace zelk::host
{
// Where the ids of an AIFF file's metadata chunks lie (every chunk but "COMM",
// "SSND" and "FVER"), in the order JUCE's AIFF reader walks the chunks; empty
// when the file isn't an AIFF or AIFF-C file. The reader sizes its work on
// them from their headers: up to 65535 entries for a few bytes of "COMT" or
// "MARK", an allocation of the declared size for "INST" (gigabytes from a
// file of a few hundred bytes), tags read past the end of a short "cate". The
// host needs no metadata, so it hides them all (see hideChunkIds).
std::vector<juce::int64> findAiffMetadataChunks (const juce::File& file);
} // namespace zelk::host
