#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace zelk::host
{
// Reads `source` with the four bytes at each of `ids` read as "JUNK", a chunk
// id that JUCE's WAV and AIFF readers skip. The ids are offsets from the start
// of the stream, in increasing order (the order of a walk over the chunks).
std::unique_ptr<juce::InputStream> hideChunkIds (std::unique_ptr<juce::InputStream> source,
                                                 std::vector<juce::int64> ids);
} // namespace zelk::host
