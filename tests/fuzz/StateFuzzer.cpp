// Any bytes as a host's saved state: setStateInformation must neither crash
// nor hang, the plug-in must go on producing finite audio, and the state it
// then writes must be one it can read back, also after the bytes, read as a
// name, became the current preset's name. Whatever file the state says its
// preset came from ("presetFile"), the current entry is a listed preset of
// the current name, and Delete would only ever delete such an entry's own
// top-level file.
#include "FuzzFinding.h"
#include "FuzzRig.h"
#include "PresetManager.h"

#include <vector>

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

// A preset folder in which a state's record can name something: the same
// name at the top and in sub-folders, and a file too deep to be listed.
void writePresetsOnce (const juce::File& folder)
{
    static const bool written = [&folder]
    {
        for (const auto* path :
             { "Kick.preset", "Drums/Kick.preset", "Pack/Kick.preset", "Snare.preset", "Deep/Deeper/Kick.preset" })
        {
            const auto file = folder.getChildFile (path);
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("<Zelk presetName=\"Kick\"><PARAM id=\"FlushDepth\" value=\"0.75\"/></Zelk>");
        }
        return true;
    }();
    (void) written;
}

void checkTheCurrentEntry (PresetManager& presets)
{
    const auto listed = presets.getListedPresets();
    const auto index = presets.getCurrentPresetIndex (listed);

    if (index >= (int) listed.size() || (index >= 0 && listed[(size_t) index].name != presets.getCurrentPreset()))
        zelk::fuzz::finding ("the current entry is not a listed preset of the current name");

    const auto plan = presets.planDelete (listed);

    if (plan.check == PresetManager::DeleteCheck::deletes
        && (index < 0 || plan.file != listed[(size_t) index].file || listed[(size_t) index].place.containsChar ('/')))
        zelk::fuzz::finding ("Delete would delete a file other than the current entry's own at the top");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& rig = zelk::fuzz::FuzzRig::get();
    writePresetsOnce (rig.presetFolder());
    rig.restoreStartingState();
    rig.plugin().setStateInformation (data, (int) size);
    rig.checkTheStateReadsBack();
    checkTheCurrentEntry (*rig.plugin().presetManager);

    // As a preset file's name becomes the current name when it is loaded.
    rig.plugin().getApvts().state.setProperty (PresetManager::presetNameProperty, nameFrom (data, size), nullptr);
    rig.checkTheStateReadsBack();
    checkTheCurrentEntry (*rig.plugin().presetManager);

    rig.processAndCheck();
    return 0;
}
