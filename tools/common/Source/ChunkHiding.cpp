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

        for (auto id = std::lower_bound (ids.begin(), ids.end(), start - idSize + 1); id != ids.end() && *id < end;
             ++id)
            for (juce::int64 i = 0; i < idSize; ++i)
                if (*id + i >= start && *id + i < end)
                    bytes[*id + i - start] = "JUNK"[i];

        return bytesRead;
    }

private:
    std::unique_ptr<juce::InputStream> source;
    const std::vector<juce::int64> ids;
};
} // namespace

std::unique_ptr<juce::InputStream> hideChunkIds (std::unique_ptr<juce::InputStream> source,
                                                 std::vector<juce::int64> ids)
{
    return std::make_unique<ChunkHidingStream> (std::move (source), std::move (ids));
}
} // namespace zelk::host
