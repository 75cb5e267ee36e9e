#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <vector>

namespace zelk::host
{
// A WAV file's chunk sizes checked against the file's own size, before any
// WAV reader trusts them. A header may declare far more audio than a cut-off
// file holds; read as declared, that is gigabytes of silence (or a huge
// allocation for a metadata chunk).
struct WavFileCheck
{
    // False for anything that does not start as a RIFF or RF64 WAVE file;
    // such files are left to the other readers.
    bool isWav = false;

    // The file ends before the sizes its header declares.
    bool truncated = false;

    // When truncated: the readable part of the file (its first `length`
    // bytes) with its sizes set to what it holds, for the WAV reader to read
    // instead of the whole file. The new size fields are laid over the file's
    // bytes as it is read, so a file of any length is read a block at a time.
    struct Repair
    {
        juce::int64 length = 0;
        // The bytes of each new size field and where it lies in the file.
        std::vector<std::pair<juce::int64, std::vector<juce::uint8>>> fields;
    };
    std::optional<Repair> repaired;

    // One line for the user on what was cut and what is read.
    juce::String warning;

    // Where the ids of the file's metadata chunks lie: every chunk but the
    // format, the audio and the RF64 sizes, unless it is empty. JUCE's WAV
    // reader hands "iXML" and "axml" text to juce::XmlDocument, which hangs,
    // overflows its stack or reads out of bounds on some malformed text, and
    // reads a "LIST" of empty label entries in time that grows with the square
    // of its size; the host needs no metadata, so these chunks are read as
    // "JUNK", which the reader skips (see hideChunkIds).
    std::vector<juce::int64> metadataChunkIds;
};

// Checks the file read by `in`; `name` is the file's name for messages. Throws
// HostError when a truncated WAV holds no readable audio at all (the file ends
// before or at the start of its audio data).
WavFileCheck checkWavFile (juce::InputStream& in, const juce::String& name);

// The stream a WAV reader should read for a checked file: `checked`, the
// stream the check read, repaired when it must be, with the metadata chunks'
// ids hidden. Null when the stream can't be rewound.
std::unique_ptr<juce::InputStream> openCheckedWav (std::unique_ptr<juce::InputStream> checked, WavFileCheck&& check);
} // namespace zelk::host
