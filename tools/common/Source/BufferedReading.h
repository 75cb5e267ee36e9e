#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace zelk::host
{
// Reads `source` through a buffer of up to `bufferBytes` (no more than the
// stream's length): a read inside the buffered part costs no read of the
// source, and a read as large as the buffer goes to the source directly.
// Positions are kept within the stream's length, as an opened file keeps
// them, so the checks and the readers see the same stream through it.
std::unique_ptr<juce::InputStream> readThroughBuffer (std::unique_ptr<juce::InputStream> source, int bufferBytes);
} // namespace zelk::host
