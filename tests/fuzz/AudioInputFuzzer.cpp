// Any bytes as the headless host's --input file, read the way the host reads
// it: reading must neither crash nor hang, and never yields more frames than
// the file has bytes (a header that declares more audio than the file holds
// is read as what it holds, not as made-up silence).
#include "AudioFiles.h"
#include "HostError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // The readers are chosen by extension, as the host's are. The folder's
    // name is fixed (HOME is the run's own temporary folder), so every run of
    // an input takes the same path through the code.
    static const auto folder =
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("zelk-audio-fuzz");
    static const bool made = folder.createDirectory().wasOk();
    const auto isAiff = size >= 4 && std::memcmp (data, "FORM", 4) == 0;
    const auto file = folder.getChildFile (isAiff ? "input.aiff" : "input.wav");

    // Written with the C library, whose work leaves no coverage: JUCE's own
    // writer goes through a temporary file of a random name.
    auto* out = made ? std::fopen (file.getFullPathName().toRawUTF8(), "wb") : nullptr;
    if (out == nullptr)
        return 0;
    const auto written = std::fwrite (data, 1, size, out) == size;
    if (std::fclose (out) != 0 || ! written)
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
