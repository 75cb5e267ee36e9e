#include "WavFileCheck.h"

#include "HostError.h"

#include <cstring>
#include <limits>

namespace zelk::host
{
namespace
{
juce::uint64 readLittleEndian (const juce::uint8* bytes, int count)
{
    juce::uint64 value = 0;
    for (int i = count; --i >= 0;)
        value = (value << 8) | bytes[i];
    return value;
}

void writeLittleEndian (juce::MemoryBlock& block, juce::int64 offset, juce::uint64 value, int count)
{
    auto* bytes = static_cast<juce::uint8*> (block.getData()) + offset;
    for (int i = 0; i < count; ++i, value >>= 8)
        bytes[i] = (juce::uint8) (value & 0xff);
}

bool hasId (const juce::uint8* bytes, const char* id) { return std::memcmp (bytes, id, 4) == 0; }

// What a walk over the chunks finds; offsets are from the start of the file.
struct ChunkWalk
{
    bool isRF64 = false;
    juce::int64 ds64Body = -1;
    juce::uint64 ds64DataSize = 0;
    double sampleRate = 0.0;
    juce::uint64 blockAlign = 0;

    juce::int64 dataHeader = -1; // the data chunk's header, when there is one
    juce::uint64 declaredData = 0; // bytes of audio the header declares
    juce::uint64 heldData = 0; // bytes of audio the file holds

    juce::String cutChunk; // a chunk that runs past the end of the file
    juce::int64 cutChunkStart = 0;

    std::vector<juce::int64> xmlChunkIds; // chunks the WAV reader parses as XML
};

// Reads `count` bytes at `position` into `bytes`; false when the file ends first.
bool readAt (juce::FileInputStream& in, juce::int64 position, juce::uint8* bytes, int count)
{
    return in.setPosition (position) && in.read (bytes, count) == count;
}

void walkChunks (juce::FileInputStream& in, juce::int64 fileSize, ChunkWalk& walk)
{
    juce::int64 position = 12;
    juce::uint8 header[8];
    juce::uint8 body[28];

    while (position + 8 <= fileSize && readAt (in, position, header, 8))
    {
        const auto size32 = readLittleEndian (header + 4, 4);
        const auto bodyStart = position + 8;
        const auto held = (juce::uint64) (fileSize - bodyStart);
        auto size = size32;

        if (hasId (header, "ds64") && walk.isRF64 && size32 >= 28 && readAt (in, bodyStart, body, 28))
        {
            walk.ds64Body = bodyStart;
            walk.ds64DataSize = readLittleEndian (body + 8, 8);
        }
        else if (hasId (header, "fmt ") && size32 >= 16 && readAt (in, bodyStart, body, 16))
        {
            walk.sampleRate = (double) readLittleEndian (body + 4, 4);
            walk.blockAlign = readLittleEndian (body + 12, 2);
        }
        else if (hasId (header, "iXML") || hasId (header, "axml"))
        {
            walk.xmlChunkIds.push_back (position);
        }
        else if (hasId (header, "data"))
        {
            // An RF64 file keeps the real data size in its ds64 chunk.
            if (walk.isRF64 && walk.ds64DataSize > 0)
                size = walk.ds64DataSize;

            walk.dataHeader = position;
            walk.declaredData = size;
            walk.heldData = juce::jmin (size, held);
            if (size > held)
                return;
        }

        if (size > held)
        {
            walk.cutChunk = juce::String::fromUTF8 (reinterpret_cast<const char*> (header), 4);
            walk.cutChunkStart = position;
            return;
        }

        position = bodyStart + (juce::int64) (size + (size & 1));
    }
}

juce::String secondsText (juce::uint64 bytes, const ChunkWalk& walk)
{
    if (walk.blockAlign == 0 || walk.sampleRate <= 0.0)
        return juce::String ((juce::int64) bytes) + " bytes";

    return juce::String ((double) (bytes / walk.blockAlign) / walk.sampleRate, 3) + " s";
}

// The first `length` bytes of the file with the RIFF (or ds64) size, and the
// data size when the audio was cut, set to what those bytes hold.
juce::MemoryBlock repairedCopy (juce::FileInputStream& in, juce::int64 length, const ChunkWalk& walk,
                                const juce::String& name)
{
    if (length > std::numeric_limits<int>::max())
        fail (name + " is truncated and too long to read");

    juce::MemoryBlock block;
    in.setPosition (0);
    if (in.readIntoMemoryBlock (block, (ssize_t) length) != (size_t) length)
        fail ("cannot read audio from " + name);

    const auto riffSize = (juce::uint64) length - 8;
    const auto dataCut = walk.cutChunk.isEmpty() && walk.dataHeader >= 0;

    if (walk.isRF64 && walk.ds64Body >= 0)
    {
        writeLittleEndian (block, walk.ds64Body, riffSize, 8);
        if (dataCut)
            writeLittleEndian (block, walk.ds64Body + 8, walk.heldData, 8);
    }
    else
    {
        writeLittleEndian (block, 4, riffSize, 4);
        if (dataCut)
            writeLittleEndian (block, walk.dataHeader + 4, walk.heldData, 4);
    }

    return block;
}
} // namespace

WavFileCheck checkWavFile (const juce::File& file)
{
    WavFileCheck check;
    juce::FileInputStream in (file);
    juce::uint8 head[12];

    if (in.failedToOpen() || ! readAt (in, 0, head, 12) || ! hasId (head + 8, "WAVE"))
        return check;

    ChunkWalk walk;
    walk.isRF64 = hasId (head, "RF64");
    if (! walk.isRF64 && ! hasId (head, "RIFF"))
        return check;

    check.isWav = true;
    const auto fileSize = in.getTotalLength();
    walkChunks (in, fileSize, walk);

    const auto name = file.getFileName();
    check.xmlChunkIds = walk.xmlChunkIds;

    if (walk.cutChunk.isNotEmpty())
    {
        // A metadata chunk cut short: the audio before it is whole, anything
        // from the cut chunk on is left out.
        check.truncated = true;
        if (walk.dataHeader < 0)
            fail (name + " is truncated before its audio data (its '" + walk.cutChunk
                  + "' chunk runs past the end of the file)");

        check.repaired = repairedCopy (in, walk.cutChunkStart, walk, name);
        check.warning = name + " is truncated after its audio (its '" + walk.cutChunk
                        + "' chunk runs past the end of the file); reading the audio";
    }
    else if (walk.dataHeader >= 0 && walk.heldData < walk.declaredData)
    {
        check.truncated = true;

        // Only whole frames are read.
        const auto frame = juce::jmax<juce::uint64> (1, walk.blockAlign);
        walk.heldData -= walk.heldData % frame;
        if (walk.heldData == 0)
            fail (name + " is truncated: its header declares " + secondsText (walk.declaredData, walk)
                  + " of audio, the file holds none of it");

        check.repaired = repairedCopy (in, walk.dataHeader + 8 + (juce::int64) walk.heldData, walk, name);
        check.warning = name + " is truncated: its header declares " + secondsText (walk.declaredData, walk)
                        + " of audio, the file holds " + secondsText (walk.heldData, walk) + "; reading what it holds";
    }

    return check;
}

namespace
{
// Reads another stream with four bytes at each of the given offsets read as
// "JUNK".
class ChunkHidingStream final : public juce::InputStream
{
public:
    ChunkHidingStream (std::unique_ptr<juce::InputStream> sourceToRead, std::vector<juce::int64> idsToHide)
        : source (std::move (sourceToRead)), ids (std::move (idsToHide))
    {
    }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return source->setPosition (newPosition); }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        const auto start = source->getPosition();
        const auto bytesRead = source->read (destBuffer, maxBytesToRead);
        auto* bytes = static_cast<char*> (destBuffer);

        for (const auto id : ids)
            for (juce::int64 i = 0; i < 4; ++i)
                if (id + i >= start && id + i < start + bytesRead)
                    bytes[id + i - start] = "JUNK"[i];

        return bytesRead;
    }

private:
    std::unique_ptr<juce::InputStream> source;
    const std::vector<juce::int64> ids;
};
} // namespace

std::unique_ptr<juce::InputStream> openCheckedWav (const juce::File& file, WavFileCheck&& check)
{
    std::unique_ptr<juce::InputStream> stream;

    if (check.repaired.has_value())
        stream = std::make_unique<juce::MemoryInputStream> (std::move (*check.repaired));
    else
        stream = file.createInputStream();

    if (stream == nullptr)
        return {};

    return hideChunkIds (std::move (stream), std::move (check.xmlChunkIds));
}

std::unique_ptr<juce::InputStream> hideChunkIds (std::unique_ptr<juce::InputStream> source,
                                                 std::vector<juce::int64> ids)
{
    return std::make_unique<ChunkHidingStream> (std::move (source), std::move (ids));
}
} // namespace zelk::host
