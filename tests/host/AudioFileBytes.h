#pragma once

// Audio files written byte by byte, for tests of how the hosts read damaged
// or hostile input: 16-bit stereo frames at 48 kHz with a recognisable sample
// for every frame and channel.
#include "AudioFiles.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace zelk::test
{
constexpr int fileChannels = 2;
constexpr int bytesPerFrame = 4; // 16-bit stereo
constexpr double fileSampleRate = 48000.0;
constexpr int wholeFrames = 4800; // 0.1 s

inline juce::int16 sampleAt (int frame, int channel)
{
    return (juce::int16) ((frame % 1000) * 30 + channel * 7 - 15000);
}

// The clip is the file's first `frames` frames, none of them made-up silence.
inline void expectFileAudio (const host::AudioClip& clip, int frames)
{
    ASSERT_EQ (clip.buffer.getNumSamples(), frames);
    ASSERT_EQ (clip.buffer.getNumChannels(), fileChannels);
    for (int frame = 0; frame < frames; ++frame)
        for (int ch = 0; ch < fileChannels; ++ch)
            ASSERT_EQ (std::lround (clip.buffer.getSample (ch, frame) * 32768.0f), sampleAt (frame, ch))
                << "frame " << frame;
}

// A WAV (little-endian RIFF) file's bytes, appended piece by piece.
class WavBytes
{
public:
    void text (const char* id) { bytes.append (id, 4); }

    void integer (juce::uint64 value, int size)
    {
        for (int i = 0; i < size; ++i, value >>= 8)
        {
            const auto byte = (char) (value & 0xff);
            bytes.append (&byte, 1);
        }
    }

    void chunkHeader (const char* id, juce::uint64 size)
    {
        text (id);
        integer (size, 4);
    }

    void format()
    {
        chunkHeader ("fmt ", 16);
        integer (1, 2); // PCM
        integer (fileChannels, 2);
        integer ((juce::uint64) fileSampleRate, 4);
        integer ((juce::uint64) fileSampleRate * bytesPerFrame, 4);
        integer (bytesPerFrame, 2);
        integer (16, 2);
    }

    void audio (juce::uint64 numBytes)
    {
        for (juce::uint64 i = 0; i < numBytes; ++i)
        {
            const auto frame = (int) (i / bytesPerFrame);
            const auto channel = (int) (i % bytesPerFrame) / 2;
            const auto sample = (juce::uint16) sampleAt (frame, channel);
            integer (i % 2 == 0 ? sample & 0xff : sample >> 8, 1);
        }
    }

    // A metadata chunk that claims far more than its ten bytes.
    void oversizedChunk (const char* id)
    {
        chunkHeader (id, 0x7ffffff0);
        bytes.append ("0123456789", 10);
    }

    juce::MemoryBlock bytes;
};

// How makeAiff lays out an AIFF or AIFF-C file: FORM, (FVER,) COMM,
// `chunkBefore`, SSND with `heldFrames` of the frames COMM declares, then
// `chunkAfter` (the chunks as whole bytes).
struct AiffLayout
{
    juce::uint32 declaredFrames = wholeFrames;
    int heldFrames = wholeFrames;
    juce::MemoryBlock chunkBefore;
    juce::MemoryBlock chunkAfter;
    bool aifc = false;
    // The SSND chunk's offset field: where the first sample frame lies,
    // counted from the end of the chunk's offset and block size fields.
    juce::int32 soundOffset = 0;
    // What COMM says of the samples (the sound data holds 16-bit stereo
    // frames whatever it says), or no COMM chunk at all.
    bool formatChunk = true;
    juce::int16 channels = fileChannels;
    juce::int16 sampleBits = 16;
    const char* compression = "NONE"; // AIFF-C only
};

inline juce::MemoryBlock makeAiff (const AiffLayout& layout)
{
    // AIFF-C: a version chunk, and the compression type with its name.
    const char fver[] = { 'F', 'V', 'E', 'R', 0, 0, 0, 4, '\xa2', '\x80', 0x51, 0x40 };
    const char compressionName[] = "\x0enot compressed"; // and a pad byte

    juce::MemoryOutputStream format;
    if (layout.formatChunk)
    {
        format.write ("COMM", 4);
        format.writeIntBigEndian (18 + (layout.aifc ? 4 + (int) sizeof (compressionName) : 0));
        format.writeShortBigEndian (layout.channels);
        format.writeIntBigEndian ((int) layout.declaredFrames);
        format.writeShortBigEndian (layout.sampleBits);
        const juce::uint8 rate48k[10] = { 0x40, 0x0e, 0xbb, 0x80, 0, 0, 0, 0, 0, 0 }; // 80-bit 48000
        format.write (rate48k, sizeof (rate48k));
        if (layout.aifc)
        {
            format.write (layout.compression, 4);
            format.write (compressionName, sizeof (compressionName));
        }
    }

    juce::MemoryOutputStream out;
    out.write ("FORM", 4);
    out.writeIntBigEndian (4 + (layout.aifc ? (int) sizeof (fver) : 0) + (int) format.getDataSize()
                           + (int) layout.chunkBefore.getSize() + 16 + layout.heldFrames * bytesPerFrame
                           + (int) layout.chunkAfter.getSize());
    out.write (layout.aifc ? "AIFC" : "AIFF", 4);
    if (layout.aifc)
        out.write (fver, sizeof (fver));
    out << format.getMemoryBlock();
    out << layout.chunkBefore;
    out.write ("SSND", 4);
    out.writeIntBigEndian ((int) (8 + layout.declaredFrames * bytesPerFrame));
    out.writeIntBigEndian (layout.soundOffset);
    out.writeIntBigEndian (0);
    for (int frame = 0; frame < layout.heldFrames; ++frame)
        for (int ch = 0; ch < fileChannels; ++ch)
            out.writeShortBigEndian (sampleAt (frame, ch));
    out << layout.chunkAfter;
    return out.getMemoryBlock();
}

inline juce::MemoryBlock makeAiff (juce::uint32 declaredFrames, int heldFrames,
                                   const juce::MemoryBlock& chunkBefore = {}, const juce::MemoryBlock& chunkAfter = {})
{
    return makeAiff (AiffLayout { declaredFrames, heldFrames, chunkBefore, chunkAfter });
}

// A chunk's bytes: id, big-endian size as declared, body and pad byte.
inline std::string bigEndianChunk (const char* id, juce::uint32 declaredSize, const std::string& body)
{
    juce::MemoryOutputStream out;
    out.write (id, 4);
    out.writeIntBigEndian ((int) declaredSize);
    out.write (body.data(), body.size());
    if (body.size() % 2 != 0)
        out.writeByte (0);
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

inline juce::MemoryBlock bytesOf (const std::string& s) { return { s.data(), s.size() }; }

// Layouts in which JUCE's AIFF reader reads a chunk's fields past its end,
// into the next chunk's id: a metadata chunk's, which the hosts show the
// reader as "JUNK" while the file's own bytes say something else. Each is put
// between the format and the sound data of an AIFF-C file (makeAiff) and
// must be refused, with the refusal's words, rather than read as other audio.
struct FieldsPastTheirChunkCase
{
    const char* name;
    std::string chunks;
    const char* refusal;
};

inline void PrintTo (const FieldsPastTheirChunkCase& c, std::ostream* os) { *os << c.name; }

inline std::vector<FieldsPastTheirChunkCase> fieldsPastTheirChunkCases()
{
    // Two channels, 4800 frames, 16 bits: a format chunk's fields before its rate.
    const std::string formatFields ("\0\2\0\0\x12\xc0\0\x10", 8);
    const auto tooShortFormat = "(an AIFF file whose 'COMM' chunk is too short for its fields)";

    return {
        // The version read from a metadata id of zeros: a version the reader
        // knows, until it reads "JUNK" there and stops before the sound data.
        { "versionOfNoBytes", bigEndianChunk ("FVER", 0, {}) + bigEndianChunk ("\0\0\0\0", 4, "meta"),
          "(an AIFF file whose 'FVER' chunk is too short for its version)" },
        // The rate read from the next chunk's header, whose id reads as a
        // rate's exponent (48 kHz) until it is "JUNK".
        { "formatOfEightBytes",
          bigEndianChunk ("COMM", 8, formatFields) + bigEndianChunk ("\x40\x0e\xbb\x80", 4, "meta"), tooShortFormat },
        // The rate's mantissa read from the next chunk's id: 48 kHz in the
        // file, 19029 Hz from "JUNK".
        { "formatOfTenBytes",
          bigEndianChunk ("COMM", 10, formatFields + "\x40\x0e") + bigEndianChunk ("\xbb\x80\0\0", 4, "meta"),
          tooShortFormat },
    };
}

// Chunks that JUCE's AIFF reader never reads when they come after the point
// where it stops its walk: the first chunk it does not know, once it has met a
// version, a format and the sound data. Each follows an "APPL" chunk (one it
// does not know) after the sound data of an AIFF-C file, whose audio it then
// reads whole; in a plain AIFF (no version) or before the sound data the
// reader does not stop there but reads them, and they are refused, with the
// refusal's words.
struct ChunksPastTheReadersStopCase
{
    const char* name;
    std::string chunks; // after the "APPL" chunk
    const char* refusal; // where the reader reads them
};

inline void PrintTo (const ChunksPastTheReadersStopCase& c, std::ostream* os) { *os << c.name; }

inline std::vector<ChunksPastTheReadersStopCase> chunksPastTheReadersStopCases()
{
    // Two channels, 4800 frames, 16 bits at 48 kHz: a format chunk's fields.
    const std::string formatFields ("\0\2\0\0\x12\xc0\0\x10\x40\x0e\xbb\x80\0\0\0\0\0\0", 18);
    // Held whole by the file: what follows them holds the fields the reader
    // would read from a chunk too short for them.
    const auto after = bigEndianChunk ("APPL", 4, "appl");

    return {
        { "formatOfSamplesNotRead", bigEndianChunk ("COMM", 24, formatFields + "ima4" + std::string (2, '\0')),
          "(an AIFF-C file of 'ima4' samples, which are not read)" },
        { "formatTooShortForItsFields", bigEndianChunk ("COMM", 8, formatFields.substr (0, 8)) + after,
          "(an AIFF file whose 'COMM' chunk is too short for its fields)" },
        { "versionTooShortForItsVersion", bigEndianChunk ("FVER", 2, std::string (2, '\0')) + after,
          "(an AIFF file whose 'FVER' chunk is too short for its version)" },
    };
}

// The file's audio, and what the reader said: nothing for an empty message,
// otherwise one line saying the file was truncated, with the message in it.
inline void expectHeldAudioAndWarning (const host::AudioClip& clip, int frames,
                                       const std::vector<juce::String>& warnings, const char* message)
{
    expectFileAudio (clip, frames);

    if (juce::String (message).isEmpty())
    {
        EXPECT_TRUE (warnings.empty()) << warnings.front();
        return;
    }

    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_TRUE (warnings[0].contains ("truncated")) << warnings[0];
    EXPECT_TRUE (warnings[0].contains (message)) << warnings[0];
    EXPECT_FALSE (warnings[0].containsAnyOf ("\r\n"));
}
} // namespace zelk::test
