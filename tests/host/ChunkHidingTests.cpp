// The stream that shows metadata chunk ids to JUCE's readers as "JUNK", read
// the way the readers read it (small reads one after another, jumps forwards
// and back, reads across an id's edge): every read sees "JUNK" at each id and
// the file's own bytes everywhere else.
#include "ChunkHiding.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <vector>

namespace
{
constexpr int fileBytes = 4096;

struct HiddenFile
{
    juce::MemoryBlock original;
    juce::MemoryBlock expected; // with "JUNK" at every id
    std::vector<juce::int64> ids;
};

// Ids every 8 to 40 bytes, some of them back to back, the last running past
// the end of the file.
HiddenFile makeHiddenFile()
{
    HiddenFile file;
    juce::Random random (0x5a656c6b);
    file.original.setSize (fileBytes);
    for (int i = 0; i < fileBytes; ++i)
        static_cast<char*> (file.original.getData())[i] = (char) random.nextInt (256);

    file.expected = file.original;
    for (juce::int64 id = 3; id < fileBytes; id += 4 + 4 * random.nextInt (10))
    {
        file.ids.push_back (id);
        for (int i = 0; i < 4 && id + i < fileBytes; ++i)
            static_cast<char*> (file.expected.getData())[id + i] = "JUNK"[i];
    }
    return file;
}

// Reads `count` bytes at `position` and compares them with the expected ones.
void expectReadAt (juce::InputStream& stream, const HiddenFile& file, juce::int64 position, int count)
{
    ASSERT_TRUE (stream.setPosition (position));
    std::vector<char> bytes ((size_t) count);
    const auto got = stream.read (bytes.data(), count);
    ASSERT_EQ (got, (int) juce::jmin<juce::int64> (count, fileBytes - position));

    for (int i = 0; i < got; ++i)
        ASSERT_EQ (bytes[(size_t) i], static_cast<const char*> (file.expected.getData())[position + i])
            << "byte " << position + i << " of a read of " << count << " at " << position;
}

TEST (ChunkHiding, everyReadSeesJunkAtTheIdsAndTheFileElsewhere)
{
    const auto file = makeHiddenFile();
    auto stream = zelk::host::hideChunkIds (std::make_unique<juce::MemoryInputStream> (file.original, false), file.ids);

    // One after another, in reads of 1 to 12 bytes.
    juce::Random random (1);
    for (juce::int64 position = 0; position < fileBytes;)
    {
        const auto count = 1 + random.nextInt (12);
        expectReadAt (*stream, file, position, count);
        position += count;
    }

    // Anywhere, forwards and back, short and long.
    for (int i = 0; i < 2000; ++i)
        expectReadAt (*stream, file, random.nextInt (fileBytes), 1 + random.nextInt (i % 10 == 0 ? 3000 : 16));
}
} // namespace
