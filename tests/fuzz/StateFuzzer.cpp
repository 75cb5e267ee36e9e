// Any bytes as a host's saved state: setStateInformation must neither crash
// nor hang, the plug-in must go on producing finite audio, and the state it
// then writes must be one it can read back, also after the bytes, read as a
// name, became the current preset's name.
#include "FuzzRig.h"
#include "PresetManager.h"

namespace
{
// The bytes read as a name, three to a character: any code point a file name
// can bring in (JUCE decodes up to 21 bits from a Linux file name's bytes).
juce::String nameFrom (const std::uint8_t* data, std::size_t size)
{
    juce::Array<juce::juce_wchar> characters;

    for (std::size_t i = 0; i + 3 <= size; i += 3)
        if (const auto c = (juce::juce_wchar) (((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) & 0x1fffff); c != 0)
            characters.add (c);

    characters.add (0);
    return juce::String (juce::CharPointer_UTF32 (characters.getRawDataPointer()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& rig = zelk::fuzz::FuzzRig::get();
    rig.restoreStartingState();
    rig.plugin().setStateInformation (data, (int) size);
    rig.checkTheStateReadsBack();

    // As a preset file's name becomes the current name when it is loaded.
    rig.plugin().getApvts().state.setProperty (PresetManager::presetNameProperty, nameFrom (data, size), nullptr);
    rig.checkTheStateReadsBack();

    rig.processAndCheck();
    return 0;
}
