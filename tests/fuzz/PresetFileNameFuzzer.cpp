// Any bytes as the name of a preset file, or of the sub-folder holding one:
// listing the preset folder, stepping to the preset and choosing it from the
// list must neither crash nor hang; the name listed is never a path ('/',
// NUL, "." or ".."); the entry loads its own file (Next passes over it only
// when a state can't hold its name), the current name is the listed one
// where a state can hold it, and the state then written reads back and,
// restored, makes that entry current again: Delete would delete its file
// when it lies at the top, nothing when it lies in the sub-folder.
#include "FuzzFinding.h"
#include "FuzzRig.h"
#include "Parameters.h"
#include "PresetManager.h"
#include "RegularFile.h"
#include "StateReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// The bytes as one name a Linux file system takes: no '/' or zero byte, and
// short enough for ".preset" to follow.
std::string fileNameFrom (const std::uint8_t* data, std::size_t size)
{
    std::string name;

    for (std::size_t i = 0; i < size && name.size() < 200; ++i)
        if (data[i] != '/' && data[i] != 0)
            name += (char) data[i];

    return name;
}

float depthOf (TovricAudioProcessor& plugin)
{
    return plugin.getApvts().getRawParameterValue (ParameterIDs::flushDepth.toString())->load();
}

void expectTheListedPresetLoads (TovricAudioProcessor& plugin, const std::string& fileName)
{
    auto& presets = *plugin.presetManager;
    const auto listed = presets.getListedPresets();

    if (listed.size() != 1 || presets.getAllPresets().size() != 1)
        zelk::fuzz::finding ("a preset file in the folder is not listed once");

    const auto& name = listed[0].name;

    // No character of a path comes from bytes other than its own: no '/' or
    // NUL at all (no file name holds them), and no more dots than the name's
    // bytes hold (an overlong form read as '.' could make "..").
    const auto dots = (int) std::count (fileName.begin(), fileName.end(), '.');
    const auto readsAsAPath = [dots] (const juce::String& text)
    {
        int textDots = 0;
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            textDots += p.getAndAdvance() == '.' ? 1 : 0;
        return text.containsChar ('/') || textDots > dots;
    };

    for (const auto& entry : presets.getFolderEntries())
        if (readsAsAPath (entry.name))
            zelk::fuzz::finding ("a listed name reads as a path");

    // Next passes over a preset whose name a state can't hold; chosen from
    // the list it loads without a name.
    const auto stateCanHoldIt = StateReader::canHoldName (name);

    for (const auto viaNext : { true, false })
    {
        plugin.getApvts().getParameter (ParameterIDs::flushDepth.toString())->setValueNotifyingHost (0.5f);

        if (viaNext && ! stateCanHoldIt)
        {
            if (presets.loadNextPreset() != -1 || depthOf (plugin) != 0.5f)
                zelk::fuzz::finding ("Next loaded a preset whose name a state can't hold");
            continue;
        }

        const auto loaded = viaNext ? presets.loadNextPreset() == 0 : presets.loadPresetFile (listed[0].file);

        if (! loaded || depthOf (plugin) != 0.75f)
            zelk::fuzz::finding ("the listed preset doesn't load its own file");

        if (presets.getCurrentPreset() != (stateCanHoldIt ? name : juce::String()))
            zelk::fuzz::finding ("the current name is not the listed name a state can hold");
    }

    // The session saved and reopened goes on from this very entry.
    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    plugin.setStateInformation (saved.getData(), (int) saved.getSize());

    if (! stateCanHoldIt)
        return;

    if (presets.getCurrentPresetIndex() != 0)
        zelk::fuzz::finding ("a restored session doesn't find the entry it had loaded");

    const auto plan = presets.planDelete (presets.getListedPresets());
    const auto atTheTop = listed[0].file.parent_path() == RegularFile::pathOf (PresetManager::defaultDirectory());
    const auto expected = atTheTop ? PresetManager::DeleteCheck::deletes : PresetManager::DeleteCheck::inSubFolder;

    if (plan.check != expected || plan.file != listed[0].file)
        zelk::fuzz::finding ("Delete would act on another file than the entry restored");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;

    auto& rig = zelk::fuzz::FuzzRig::get();
    rig.restoreStartingState();

    // The first byte says whether the other bytes name the preset file or
    // the sub-folder that holds it.
    const auto name = fileNameFrom (data + 1, size - 1);
    const auto inSubFolder = (data[0] & 1) != 0;

    if (name.empty() || (inSubFolder && (name == "." || name == "..")))
        return 0;

    const auto folder = RegularFile::pathOf (rig.presetFolder());
    const auto file = inSubFolder ? folder / name / "Pad.preset" : folder / (name + ".preset");
    std::error_code error;
    fs::create_directories (file.parent_path(), error);
    std::ofstream (file, std::ios::binary) << "<Zelk presetName=\"x\"><PARAM id=\"FlushDepth\" value=\"0.75\"/></Zelk>";

    if (fs::is_regular_file (file, error))
    {
        expectTheListedPresetLoads (rig.plugin(), name);
        rig.checkTheStateReadsBack();
    }

    fs::remove_all (inSubFolder ? file.parent_path() : file, error);
    rig.processAndCheck();
    return 0;
}
