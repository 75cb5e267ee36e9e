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

// What a walk over an AIFF or AIFF-C file's chunks finds, walked as JUCE's
// AIFF reader walks them: from the chunk after the form type to the end the
// "FORM" header declares, each chunk's end rounded up to an even position.
struct AiffChunks
{
    bool isAiff = false;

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

    // The ids the reader must not see: every metadata chunk's (every chunk
    // but "COMM", "SSND" and "FVER") and any later "SSND" chunk's, which the
    // reader would take for the sound data instead of the one checked here.
    // The reader sizes its work on metadata from their headers: up to 65535
    // entries for a few bytes of "COMT" or "MARK", an allocation of the
    // declared size for "INST" (gigabytes from a file of a few hundred bytes),
    // tags read past the end of a short "cate". The host needs no metadata.
    std::vector<juce::int64> hiddenIds;
};

// The reader stops its walk after a format version it does not know, and
// after a "COMM" chunk with a sample rate out of its range or a compression
// it does not read. `in` is at the chunk's data.
bool stopsTheReader (juce::InputStream& in, const char* header)
{
    if (hasId (header, "FVER"))
    {
        char version[4];
        if (in.read (version, 4) != 4)
            return false; // read as 0, a version the reader knows

        const auto value = juce::ByteOrder::bigEndianInt (version);
        return value != 0 && value != 0xa2805140;
    }

    if (! hasId (header, "COMM"))
        return false;

    // Channels (2 bytes), frames (4), sample size (2), rate (10), compression (4).
    juce::uint8 fields[22] = {};
    const auto got = in.read (fields, sizeof (fields));
    if (got < 18)
        return true; // the reader's rate would be bytes it never read

    const int exponent = fields[8];
    if ((exponent & 0x80) != 0 || exponent <= 0x3f || exponent > 0x40 || (exponent == 0x40 && fields[9] > 0x1c))
        return true;

    if (juce::ByteOrder::bigEndianInt (header + 4) <= 18)
        return false; // no compression field: plain big-endian samples

    const auto* compression = reinterpret_cast<const char*> (fields + 18);
    return got < 22
           || ! (hasId (compression, "NONE") || hasId (compression, "twos") || hasId (compression, "sowt")
                 || hasId (compression, "fl32") || hasId (compression, "FL32"));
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
    char header[8];

    while (position < formEnd && position + 8 <= fileSize && in.setPosition (position) && in.read (header, 8) == 8)
    {
        const auto chunkEnd = position + 8 + (juce::int64) juce::ByteOrder::bigEndianInt (header + 4);

        if (hasId (header, "SSND") && ! chunks.hasSoundData)
        {
            chunks.hasSoundData = true;
            chunks.soundChunkStart = position + 16;
            chunks.soundChunkEnd = chunkEnd;

            // A file cut inside the field is refused as truncated (see
            // checkSoundDataStart), whatever part of it the file holds.
            char offset[4] = {};
            in.read (offset, 4);
            chunks.soundDataStart = chunks.soundChunkStart + (juce::int32) juce::ByteOrder::bigEndianInt (offset);
        }
        else if (hasId (header, "SSND") || ! (hasId (header, "COMM") || hasId (header, "FVER")))
        {
            chunks.hiddenIds.push_back (position);
        }
        else if (stopsTheReader (in, header))
        {
            break;
        }

        position = chunkEnd + (chunkEnd & 1);
    }

    return chunks;
}

// Refuses a file whose sound data the reader would read from outside it, or
// from outside its "SSND" chunk: from the file's header or another chunk.
void checkSoundDataStart (const AiffChunks& chunks, juce::int64 fileSize, const juce::File& file)
{
    const auto refuse = [&file] (const juce::String& reason)
    { fail ("cannot read audio from " + file.getFullPathName() + " (an AIFF file " + reason + ")"); };

    if (! chunks.hasSoundData)
        refuse ("without sound data");

    if (chunks.soundChunkStart > fileSize)
        fail (file.getFileName()
              + " is truncated before its sound data (the file ends inside its 'SSND' chunk's header)");

    if (chunks.soundDataStart < 0 || chunks.soundDataStart > fileSize)
        refuse ("whose sound data starts outside it");

    if (chunks.soundDataStart < chunks.soundChunkStart || chunks.soundDataStart > chunks.soundChunkEnd)
        refuse ("whose sound data starts outside its 'SSND' chunk");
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
    const auto chunks = findAiffChunks (*stream);
    if (! chunks.isAiff)
        return {};

    const auto fileSize = stream->getTotalLength();
    checkSoundDataStart (chunks, fileSize, file);

    AiffReading reading;
    reading.isAiff = true;

    if (! stream->setPosition (0))
        return reading;

    inputChecked();
    juce::AiffAudioFormat aiff;
    reading.reader.reset (aiff.createReaderFor (hideChunkIds (std::move (stream), chunks.hiddenIds).release(), true));

    if (reading.reader != nullptr)
        limitLength (*reading.reader, chunks, fileSize, file, warn);

    return reading;
}
} // namespace zelk::host
