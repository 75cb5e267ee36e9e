#include "WavFileCheck.h"

#include "ChunkHiding.h"
#include "HostError.h"

#include <cstring>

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

// A size field of the repair: `count` little-endian bytes at `offset`.
void setField (WavFileCheck::Repair& repair, juce::int64 offset, juce::uint64 value, int count)
{
    if (offset < 0 || offset + count > repair.length)
        fail ("cannot repair the sizes of a truncated WAV file");

    std::vector<juce::uint8> bytes ((size_t) count);
    for (auto& byte : bytes)
    {
        byte = (juce::uint8) (value & 0xff);
        value >>= 8;
    }
    repair.fields.emplace_back (offset, std::move (bytes));
}

// Reads the first `length` bytes of another stream with the repair's fields
// laid over them.
class RepairedStream final : public juce::InputStream
{
public:
    RepairedStream (std::unique_ptr<juce::InputStream> s, WavFileCheck::Repair r)
        : source (std::move (s)), repair (std::move (r))
    {
    }

    juce::int64 getTotalLength() override { return repair.length; }
    bool isExhausted() override { return getPosition() >= repair.length; }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 newPosition) override
    {
        return source->setPosition (juce::jlimit<juce::int64> (0, repair.length, newPosition));
    }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        const auto start = source->getPosition();
        const auto wanted = (int) juce::jlimit<juce::int64> (0, maxBytesToRead, repair.length - start);
        const auto bytesRead = wanted > 0 ? source->read (destBuffer, wanted) : 0;
        auto* bytes = static_cast<juce::uint8*> (destBuffer);

        for (const auto& [offset, field] : repair.fields)
            for (size_t i = 0; i < field.size(); ++i)
                if (const auto at = offset + (juce::int64) i; at >= start && at < start + bytesRead)
                    bytes[at - start] = field[i];

        return bytesRead;
    }

private:
    std::unique_ptr<juce::InputStream> source;
    const WavFileCheck::Repair repair;
};

bool hasId (const juce::uint8* bytes, const char* id) { return std::memcmp (bytes, id, 4) == 0; }

// A chunk id for a message: a damaged one may hold any bytes.
juce::String idText (const juce::uint8* id)
{
    juce::String text;
    for (int i = 0; i < 4; ++i)
        text << (id[i] >= 0x20 && id[i] < 0x7f ? (char) id[i] : '?');
    return text;
}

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

    std::vector<juce::int64> metadataChunkIds; // chunks the WAV reader would parse as metadata
};

// The chunks the WAV reader needs for the audio; it parses every other one it
// knows as metadata.
bool isAudioChunk (const juce::uint8* header)
{
    return hasId (header, "fmt ") || hasId (header, "data") || hasId (header, "ds64");
}

// Reads `count` bytes at `position` into `bytes`; false when the file ends first.
bool readAt (juce::InputStream& in, juce::int64 position, juce::uint8* bytes, int count)
{
    return in.setPosition (position) && in.read (bytes, count) == count;
}

void walkChunks (juce::InputStream& in, juce::int64 fileSize, ChunkWalk& walk)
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

        // The reader takes an RF64 file's sizes from a ds64 chunk only when
        // it is the first chunk, so a ds64 chunk anywhere else is left as it is.
        if (hasId (header, "ds64") && walk.isRF64 && position == 12 && size32 >= 28 && readAt (in, bodyStart, body, 28))
        {
            walk.ds64Body = bodyStart;
            walk.ds64DataSize = readLittleEndian (body + 8, 8);
        }
        else if (hasId (header, "fmt ") && size32 >= 16 && readAt (in, bodyStart, body, 16))
        {
            walk.sampleRate = (double) readLittleEndian (body + 4, 4);
            walk.blockAlign = readLittleEndian (body + 12, 2);
        }
        else if (! isAudioChunk (header) && size32 > 0)
        {
            // An empty chunk stays visible: the reader stops at an empty chunk
            // it does not know, but its metadata parsers read nothing from one.
            walk.metadataChunkIds.push_back (position);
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
            walk.cutChunk = idText (header);
            walk.cutChunkStart = position;
            return;
        }

        position = bodyStart + (juce::int64) (size + (size & 1));
    }

    // A data chunk whose header is cut inside its size: the reader still
    // takes it as the audio, in an RF64 file as long as the ds64 chunk says
    // (in any other its size reads as 0), though the file holds none of it.
    juce::uint8 id[4];
    if (walk.dataHeader < 0 && position + 4 <= fileSize && readAt (in, position, id, 4) && hasId (id, "data"))
    {
        walk.dataHeader = position;
        walk.declaredData = walk.isRF64 ? walk.ds64DataSize : 0;
        walk.heldData = 0;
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
WavFileCheck::Repair repairFor (juce::int64 length, const ChunkWalk& walk)
{
    WavFileCheck::Repair repair;
    repair.length = length;

    const auto riffSize = (juce::uint64) length - 8;
    const auto dataCut = walk.cutChunk.isEmpty() && walk.dataHeader >= 0;

    if (walk.isRF64 && walk.ds64Body >= 0)
    {
        setField (repair, walk.ds64Body, riffSize, 8);
        if (dataCut)
            setField (repair, walk.ds64Body + 8, walk.heldData, 8);
    }
    else
    {
        setField (repair, 4, riffSize, 4);
        if (dataCut)
            setField (repair, walk.dataHeader + 4, walk.heldData, 4);
    }

    return repair;
}
} // namespace

WavFileCheck checkWavFile (juce::InputStream& in, const juce::String& name)
{
    WavFileCheck check;
    juce::uint8 head[12];

    if (! readAt (in, 0, head, 12) || ! hasId (head + 8, "WAVE"))
        return check;

    ChunkWalk walk;
    walk.isRF64 = hasId (head, "RF64");
    if (! walk.isRF64 && ! hasId (head, "RIFF"))
        return check;

    check.isWav = true;
    const auto fileSize = in.getTotalLength();
    walkChunks (in, fileSize, walk);

    // Without it the reader finds no audio at all.
    if (walk.isRF64 && walk.ds64Body < 0)
        fail ("cannot read audio from " + name + " (an RF64 file, but it does not begin with its 'ds64' chunk)");

    check.metadataChunkIds = std::move (walk.metadataChunkIds);

    if (walk.cutChunk.isNotEmpty())
    {
        // A metadata chunk cut short: the audio before it is whole, anything
        // from the cut chunk on is left out.
        check.truncated = true;
        if (walk.dataHeader < 0)
            fail (name + " is truncated before its audio data (its '" + walk.cutChunk
                  + "' chunk runs past the end of the file)");

        check.repaired = repairFor (walk.cutChunkStart, walk);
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

        check.repaired = repairFor (walk.dataHeader + 8 + (juce::int64) walk.heldData, walk);
        check.warning = name + " is truncated: its header declares " + secondsText (walk.declaredData, walk)
                        + " of audio, the file holds " + secondsText (walk.heldData, walk) + "; reading what it holds";
    }

    return check;
}

std::unique_ptr<juce::InputStream> openCheckedWav (std::unique_ptr<juce::InputStream> checked, WavFileCheck&& check)
{
    std::unique_ptr<juce::InputStream> stream = std::move (checked);
    if (check.repaired.has_value())
        stream = std::make_unique<RepairedStream> (std::move (stream), std::move (*check.repaired));

    if (! stream->setPosition (0))
        return {};

    return hideChunkIds (std::move (stream), std::move (check.metadataChunkIds));
}

} // namespace zelk::host
