// Any bytes as a preset file: loading it must neither crash nor hang, and the
// plug-in must go on producing finite audio.
#include "FuzzRig.h"
#include "PresetManager.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& rig = zelk::fuzz::FuzzRig::get();
    rig.restoreStartingState();

    const auto file = rig.presetFolder().getChildFile ("Fuzzed" + PresetManager::extension);
    if (! file.replaceWithData (data, size))
        return 0;

    rig.plugin().presetManager->loadPreset ("Fuzzed");
    rig.processAndCheck();
    return 0;
}
