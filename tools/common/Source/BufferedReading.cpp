#include "BufferedReading.h"

#include <cstring>
#include <limits>

namespace zelk::host
{
namespace
{
// Unlike juce::BufferedInputStream, which clears the whole of its buffer
// again each time a read runs into the end of the stream (a walk over the
// chunks of a cut file does, over and over), this one does nothing more
// than read the source when a read starts outside what it holds.
class BufferedReadingStream final : public juce::InputStream
{
public:
    BufferedReadingStream (std::unique_ptr<juce::InputStream> sourceToRead, int bufferBytes)
        : source (std::move (sourceToRead)),
          length (source->getTotalLength() >= 0 ? source->getTotalLength() : std::numeric_limits<juce::int64>::max()),
          position (source->getPosition()),
          bufferSize ((int) juce::jlimit<juce::int64> (1, juce::jmax (1, bufferBytes), length))
    {
        buffer.malloc ((size_t) bufferSize);
    }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return position >= length; }
    juce::int64 getPosition() override { return position; }

    bool setPosition (juce::int64 newPosition) override
    {
        position = juce::jlimit<juce::int64> (0, length, newPosition);
        return true;
    }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        auto* bytes = static_cast<char*> (destBuffer);
        int total = 0;

        // A read that reaches the end of the stream stops there: reading the
        // source at the end would find nothing and drop what the buffer holds.
        while (total < maxBytesToRead && position < length)
        {
            const auto wanted = maxBytesToRead - total;

            if (position < bufferStart || position >= bufferEnd)
            {
                if (wanted >= bufferSize)
                    return total + readDirectly (bytes + total, wanted);

                if (! fill())
                    break;
            }

            const auto count = (int) juce::jmin<juce::int64> (wanted, bufferEnd - position);
            std::memcpy (bytes + total, buffer + (position - bufferStart), (size_t) count);
            total += count;
            position += count;
        }

        return total;
    }

private:
    bool fill()
    {
        bufferStart = bufferEnd = position;
        if (! source->setPosition (position))
            return false;

        bufferEnd += juce::jmax (0, source->read (buffer, bufferSize));
        return bufferEnd > bufferStart;
    }

    int readDirectly (char* bytes, int count)
    {
        if (! source->setPosition (position))
            return 0;

        const auto got = juce::jmax (0, source->read (bytes, count));
        position += got;
        return got;
    }

    std::unique_ptr<juce::InputStream> source;
    const juce::int64 length; // the source's, or the largest position when it has none
    juce::int64 position;
    const int bufferSize;
    juce::HeapBlock<char> buffer;
    juce::int64 bufferStart = 0, bufferEnd = 0; // the part of the stream the buffer holds

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BufferedReadingStream)
};
} // namespace

std::unique_ptr<juce::InputStream> readThroughBuffer (std::unique_ptr<juce::InputStream> source, int bufferBytes)
{
    return std::make_unique<BufferedReadingStream> (std::move (source), bufferBytes);
}
} // namespace zelk::host
