// Any bytes as the headless host's --input file, read the way the host reads
// it: reading must neither crash nor hang, and never yields more frames than
// the file has bytes (a header that declares more audio than the file holds
// is read as what it holds, not as made-up silence).
#include "AudioFiles.h"
#include "HostError.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // The readers are chosen by extension, as the host's are.
    static const auto folder = juce::File::createTempFile ("zelk-audio-fuzz");
    static const bool made = folder.createDirectory().wasOk();
    const auto isAiff = size >= 4 && std::memcmp (data, "FORM", 4) == 0;
    const auto file = folder.getChildFile (isAiff ? "input.aiff" : "input.wav");

    if (! made || ! file.replaceWithData (data, size))
        return 0;

    try
    {
        const auto clip = zelk::host::readAudioFile (file, [] (const juce::String&) {});

        if ((std::size_t) clip.buffer.getNumSamples() > size)
            std::abort();
    }
    catch (const zelk::host::HostError&)
    {
    }

    return 0;
}
