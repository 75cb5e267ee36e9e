#include "AiffFileCheck.h"

#include "ChunkHiding.h"
#include "HostError.h"
#include "InputFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstring>
#include <vector>

namespace zelk::host
{
namespace
{
bool hasId (const char* header, const char* id) { return std::memcmp (header, id, 4) == 0; }

// A chunk id for a message: a damaged one may hold any bytes.
juce::String idText (const char* id)
{
    juce::String text;
    for (int i = 0; i < 4; ++i)
        text << (id[i] >= 0x20 && id[i] < 0x7f ? id[i] : '?');
    return text;
}

// What a walk over an AIFF or AIFF-C file's chunks finds, walked as JUCE's
// AIFF reader walks them: from the chunk after the form type to the end the
// "FORM" header declares, each chunk's end rounded up to an even position.
struct AiffChunks
{
    bool isAiff = false;

    // A version or format chunk shorter than the fields the reader reads
    // from it: the reader would read the rest from the next chunk's header,
    // whose id it may be shown as "JUNK" (see hiddenIds) while this walk
    // reads the file's own bytes, and the two would part ways. Empty when
    // there is none.
    juce::String shortChunk;

    // The reader meets an "SSND" chunk. Without one it reads the audio from
    // a position it never set.
    bool hasSoundData = false;

    // The first "SSND" chunk: where its sound bytes begin (after its offset
    // and block size fields) and where the chunk ends as declared.
    juce::int64 soundChunkStart = 0;
    juce::int64 soundChunkEnd = 0;

    // Where the reader takes the first sample frame to be: the chunk's sound
    // bytes moved on by the chunk's offset field, which the reader reads as
    // signed. A hostile offset puts it before the chunk or past the file's end.
    juce::int64 soundDataStart = 0;

    // What the reader takes from the format ("COMM") chunks it reads, for the
    // reason it gives no reader: whether it met one, the last one's channels
    // and a compression it does not decode, after which it stops.
    bool hasFormat = false;
    int channels = 0;
    juce::String unreadCompression;

    // The ids the reader must not see: every metadata chunk's (every chunk
    // but "COMM", "SSND" and "FVER") and any later "SSND" chunk's, which the
    // reader would take for the sound data instead of the one checked here.
    // The reader sizes its work on metadata from their headers: up to 65535
    // entries for a few bytes of "COMT" or "MARK", an allocation of the
    // declared size for "INST" (gigabytes from a file of a few hundred bytes),
    // tags read past the end of a short "cate". The host needs no metadata.
    // A version or format chunk that the file cuts inside its fields is
    // hidden too: the reader would take the rest of them from bytes it never
    // read.
    std::vector<juce::int64> hiddenIds;
};

// The bytes the reader reads from a version ("FVER") or format ("COMM")
// chunk: a version; channels (2), frames (4), sample size (2), rate (10) and,
// in a chunk longer than those, a compression type (4).
juce::int64 fieldBytes (const char* header)
{
    if (hasId (header, "FVER"))
        return 4;

    return juce::ByteOrder::bigEndianInt (header + 4) <= 18 ? 18 : 22;
}

// Reads a version or format chunk's fields, held whole by the chunk and the
// file, as the reader does; `in` is at the chunk's data. True when the reader
// stops its walk there: after a version it does not know, or a format with a
// sample rate out of its range or a compression it does not decode.
bool readFields (juce::InputStream& in, const char* header, AiffChunks& chunks)
{
    juce::uint8 fields[22] = {};
    in.read (fields, (int) fieldBytes (header));

    if (hasId (header, "FVER"))
    {
        const auto version = juce::ByteOrder::bigEndianInt (fields);
        return version != 0 && version != 0xa2805140;
    }

    chunks.hasFormat = true;
    chunks.channels = juce::ByteOrder::bigEndianShort (fields);

    const int exponent = fields[8];
    if ((exponent & 0x80) != 0 || exponent <= 0x3f || exponent > 0x40 || (exponent == 0x40 && fields[9] > 0x1c))
        return true;

    if (fieldBytes (header) == 18)
        return false; // no compression field: plain big-endian samples

    const auto* compression = reinterpret_cast<const char*> (fields + 18);
    if (hasId (compression, "NONE") || hasId (compression, "twos") || hasId (compression, "sowt")
        || hasId (compression, "fl32") || hasId (compression, "FL32"))
        return false;

    chunks.unreadCompression = idText (compression);
    return true;
}

AiffChunks findAiffChunks (juce::InputStream& in)
{
    AiffChunks chunks;
    char head[12];

    if (! in.setPosition (0) || in.read (head, 12) != 12 || ! hasId (head, "FORM")
        || (! hasId (head + 8, "AIFF") && ! hasId (head + 8, "AIFC")))
        return chunks;

    chunks.isAiff = true;
    const auto fileSize = in.getTotalLength();
    // The reader takes the form's size as signed.
    const auto formEnd = 8 + (juce::int64) (juce::int32) juce::ByteOrder::bigEndianInt (head + 4);
    juce::int64 position = 12;
    bool hasVersion = false;
    char header[8];

    while (position < formEnd && position + 8 <= fileSize && in.setPosition (position) && in.read (header, 8) == 8)
    {
        const auto chunkEnd = position + 8 + (juce::int64) juce::ByteOrder::bigEndianInt (header + 4);
        const auto isVersion = hasId (header, "FVER");

        if (hasId (header, "SSND") && ! chunks.hasSoundData)
        {
            chunks.hasSoundData = true;
            chunks.soundChunkStart = position + 16;
            chunks.soundChunkEnd = chunkEnd;

            // A file cut inside the field is refused as truncated (see
            // checkChunks), whatever part of it the file holds.
            char offset[4] = {};
            in.read (offset, 4);
            chunks.soundDataStart = chunks.soundChunkStart + (juce::int32) juce::ByteOrder::bigEndianInt (offset);
        }
        else if (! isVersion && ! hasId (header, "COMM"))
        {
            chunks.hiddenIds.push_back (position);

            // Shown as "JUNK", a chunk the reader does not know: once it has
            // met a version, a format and the sound data it stops there and
            // reads no chunk after it, so none needs hiding.
            if (hasVersion && chunks.hasFormat && chunks.hasSoundData)
                break;
        }
        else
        {
            const auto fieldsEnd = position + 8 + fieldBytes (header);

            // Cut by the end of the file inside its fields, which the reader
            // would take from bytes it never read: hidden like metadata. It
            // is the file's last chunk.
            if (fieldsEnd > fileSize)
            {
                chunks.hiddenIds.push_back (position);
                break;
            }

            if (fieldsEnd > chunkEnd)
            {
                chunks.shortChunk = idText (header);
                break;
            }

            hasVersion = hasVersion || isVersion;
            if (readFields (in, header, chunks))
                break;
        }

        position = chunkEnd + (chunkEnd & 1);
    }

    // A chunk header cut inside its size: the reader would still take its id
    // (and a size read as nothing), a format's fields from past the file's end.
    if (position < formEnd && position + 4 <= fileSize && position + 8 > fileSize)
        chunks.hiddenIds.push_back (position);

    return chunks;
}

// Refuses a file whose version or format chunk is too short for its fields
// or whose samples are compressed in a way the reader does not decode, and
// one whose sound data the reader would read from outside it, or from outside
// its "SSND" chunk: from the file's header or another chunk.
void checkChunks (const AiffChunks& chunks, juce::int64 fileSize, const juce::File& file)
{
    const auto refuse = [&file] (const juce::String& reason)
    { fail ("cannot read audio from " + file.getFullPathName() + " (" + reason + ")"); };

    if (chunks.shortChunk == "FVER")
        refuse ("an AIFF file whose 'FVER' chunk is too short for its version");

    if (chunks.shortChunk.isNotEmpty())
        refuse ("an AIFF file whose '" + chunks.shortChunk + "' chunk is too short for its fields");

    if (chunks.unreadCompression.isNotEmpty())
        refuse ("an AIFF-C file of '" + chunks.unreadCompression + "' samples, which are not read");

    if (! chunks.hasSoundData)
        refuse ("an AIFF file without sound data");

    if (chunks.soundChunkStart > fileSize)
        fail (file.getFileName()
              + " is truncated before its sound data (the file ends inside its 'SSND' chunk's header)");

    if (chunks.soundDataStart < 0 || chunks.soundDataStart > fileSize)
        refuse ("an AIFF file whose sound data starts outside it");

    if (chunks.soundDataStart < chunks.soundChunkStart || chunks.soundDataStart > chunks.soundChunkEnd)
        refuse ("an AIFF file whose sound data starts outside its 'SSND' chunk");
}

// Why JUCE's reader takes no file with these chunks: it needs channels and a
// sample rate from a format chunk.
juce::String whyTheReaderRefuses (const AiffChunks& chunks)
{
    if (! chunks.hasFormat)
        return "an AIFF file without a 'COMM' chunk";

    if (chunks.channels == 0)
        return "an AIFF file of 0 channels";

    return "an AIFF file without a usable sample rate";
}

// An AIFF header, like a WAV one, may declare far more audio than the file
// holds, which the reader would make up as silence (a 2 KB file read as half
// an hour). Its audio can't have more frames than the file and the chunk
// have bytes after the start of the sound data, so the length is limited to
// that.
void limitLength (juce::AudioFormatReader& reader, const AiffChunks& chunks, juce::int64 fileSize,
                  const juce::File& file, const WarningCallback& warn)
{
    const auto bytesPerFrame = (juce::int64) (reader.numChannels * reader.bitsPerSample / 8);

    if (reader.sampleRate <= 0.0)
        return;

    // Frames of no bytes: the reader would divide by zero.
    if (bytesPerFrame <= 0)
        fail ("cannot read audio from " + file.getFullPathName() + " (its header gives no sample size)");

    const auto soundEnd = juce::jmin (fileSize, chunks.soundChunkEnd);
    const auto held = juce::jmax<juce::int64> (0, soundEnd - chunks.soundDataStart) / bytesPerFrame;

    if (reader.lengthInSamples <= held)
        return;

    const auto seconds = [&reader] (juce::int64 frames)
    { return juce::String ((double) frames / reader.sampleRate, 3); };
    const auto declared = "its header declares " + seconds (reader.lengthInSamples) + " s of audio";

    if (held == 0)
        fail (file.getFileName() + " is truncated: " + declared + ", the file holds none of it");

    if (warn)
        warn (file.getFileName() + " is truncated: " + declared + ", the file holds at most " + seconds (held)
              + " s; reading what it holds");

    reader.lengthInSamples = held;
}
} // namespace

AiffReading readAiffFile (std::unique_ptr<juce::InputStream>& stream, const juce::File& file,
                          const WarningCallback& warn)
{
    auto chunks = findAiffChunks (*stream);
    if (! chunks.isAiff)
        return {};

    const auto fileSize = stream->getTotalLength();
    checkChunks (chunks, fileSize, file);

    AiffReading reading;
    reading.isAiff = true;

    if (! stream->setPosition (0))
        return reading;

    inputChecked();
    juce::AiffAudioFormat aiff;
    reading.reader.reset (
        aiff.createReaderFor (hideChunkIds (std::move (stream), std::move (chunks.hiddenIds)).release(), true));

    if (reading.reader == nullptr)
        fail ("cannot read audio from " + file.getFullPathName() + " (" + whyTheReaderRefuses (chunks) + ")");

    limitLength (*reading.reader, chunks, fileSize, file, warn);
    return reading;
}
} // namespace zelk::host
