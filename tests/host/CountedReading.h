#pragma once

#include "AudioFiles.h"
#include "RegularFile.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>

namespace zelk::test
{
// What reading an input asked of the opened file.
struct ReadCounts
{
    int reads = 0;
    juce::int64 bytes = 0;
};

// Passes everything to the opened file, counting the reads and the bytes.
class CountingStream final : public juce::InputStream
{
public:
    CountingStream (std::unique_ptr<juce::InputStream> sourceToCount, ReadCounts& countsToKeep)
        : source (std::move (sourceToCount)), counts (countsToKeep)
    {
    }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return source->setPosition (newPosition); }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        const auto got = source->read (destBuffer, maxBytesToRead);
        ++counts.reads;
        counts.bytes += juce::jmax (0, got);
        return got;
    }

private:
    std::unique_ptr<juce::InputStream> source;
    ReadCounts& counts;
};

// Reads `file` as the hosts read their input, counting what the reading asks
// of the opened file.
inline zelk::host::AudioClip readCounted (const juce::File& file, ReadCounts& counts)
{
    auto opened = RegularFile::open (file);
    EXPECT_NE (opened.stream, nullptr) << file.getFullPathName();
    if (opened.stream == nullptr)
        return {};

    return zelk::host::readOpenedAudioFile (std::make_unique<CountingStream> (std::move (opened.stream), counts), file,
                                            {});
}
} // namespace zelk::test
