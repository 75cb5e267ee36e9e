#pragma once

#include "AudioFiles.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace juce
{
class AudioFormatReader;
}

namespace zelk::host
{
struct AiffReading
{
    // False for anything that does not start as an AIFF or AIFF-C file; such
    // files are left to the other readers.
    bool isAiff = false;

    // Null when the stream can't be rewound for JUCE's reader.
    std::unique_ptr<juce::AudioFormatReader> reader;
};

// A reader for an AIFF or AIFF-C file, read by `stream`: its chunks are
// checked on the stream, which the reader then reads. The stream is taken
// when it holds an AIFF file and left as it is otherwise; `file` names it in
// messages.
//
// Its metadata chunks are hidden from JUCE's reader, which sizes its work on
// them from their headers. A file in which the reader would find no sound
// data, or whose sound data starts outside the file or outside its sound data
// chunk, is refused (HostError), as is one whose version or format chunk is
// shorter than the fields the reader reads from it, and one the reader does
// not take (no format chunk, no channels, no sample rate, a compression it
// does not decode), with the reason. One whose header declares more audio
// than the file holds after the start of its sound data is read as far as it
// goes, with a warning, or refused when it holds none of it.
AiffReading readAiffFile (std::unique_ptr<juce::InputStream>& stream, const juce::File& file,
                          const WarningCallback& warn);
} // namespace zelk::host
