#include "ChunkHiding.h"

#include <algorithm>

namespace zelk::host
{
namespace
{
constexpr juce::int64 idSize = 4;

// Reads another stream with four bytes at each of the given offsets read as
// "JUNK". A file may hold a chunk every eight bytes, so each read looks up only
// the ids that overlap it.
class ChunkHidingStream final : public juce::InputStream
{
public:
    ChunkHidingStream (std::unique_ptr<juce::InputStream> sourceToRead, std::vector<juce::int64> idsToHide)
        : source (std::move (sourceToRead)), ids (std::move (idsToHide))
    {
        jassert (std::is_sorted (ids.begin(), ids.end()));
    }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return source->setPosition (newPosition); }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        const auto start = source->getPosition();
        const auto bytesRead = source->read (destBuffer, maxBytesToRead);
        const auto end = start + bytesRead;
        auto* bytes = static_cast<char*> (destBuffer);

        for (next = firstIdFrom (start - idSize + 1); next < ids.size() && ids[next] < end; ++next)
            for (juce::int64 i = 0; i < idSize; ++i)
                if (ids[next] + i >= start && ids[next] + i < end)
                    bytes[ids[next] + i - start] = "JUNK"[i];

        return bytesRead;
    }

private:
    // The index of the first id at or after `lowest`. Reads mostly follow one
    // another, a few bytes at a time, so it is looked for first a few ids
    // from where the last read's ended: a search of millions of ids for
    // every read would take most of the time of reading such a file.
    size_t firstIdFrom (juce::int64 lowest) const
    {
        auto index = next;

        for (int step = 0; step < 4; ++step)
        {
            if (index > 0 && ids[index - 1] >= lowest)
                --index;
            else if (index < ids.size() && ids[index] < lowest)
                ++index;
            else
                return index;
        }

        return (size_t) (std::lower_bound (ids.begin(), ids.end(), lowest) - ids.begin());
    }

    std::unique_ptr<juce::InputStream> source;
    const std::vector<juce::int64> ids;
    size_t next = 0; // where the last read's ids ended
};
} // namespace

std::unique_ptr<juce::InputStream> hideChunkIds (std::unique_ptr<juce::InputStream> source,
                                                 std::vector<juce::int64> ids)
{
    return std::make_unique<ChunkHidingStream> (std::move (source), std::move (ids));
}
} // namespace zelk::host
