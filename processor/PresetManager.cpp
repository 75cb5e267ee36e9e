#include "PresetManager.h"

#include "PresetFolder.h"
#include "RegularFile.h"
#include "SafeXml.h"
#include "StateReader.h"

#include <algorithm>
#include <iterator>
#include <system_error>

const juce::String PresetManager::extension { ".preset" };
const juce::String PresetManager::presetNameProperty { "presetName" };

namespace
{
namespace fs = std::filesystem;

// The last of `files` named `name`: one of exactly that name if there is
// any, otherwise one whose name differs in letter case only.
fs::path lastFileNamed (const std::vector<fs::path>& files, const juce::String& name)
{
    fs::path caseIgnored;

    for (auto file = files.rbegin(); file != files.rend(); ++file)
    {
        const auto fileName = PresetFolder::nameOf (*file);

        if (fileName == name)
            return *file;

        if (caseIgnored.empty() && fileName.equalsIgnoreCase (name))
            caseIgnored = *file;
    }

    return caseIgnored;
}
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& stateToManage) : apvts (stateToManage)
{
    const auto folder = defaultDirectory();

    if (! folder.exists())
        folder.createDirectory();

    apvts.state.addListener (this);
    currentPreset.referTo (apvts.state.getPropertyAsValue (presetNameProperty, nullptr));
}

PresetManager::~PresetManager() { apvts.state.removeListener (this); }

juce::File PresetManager::defaultDirectory()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Norvask/Presets/Zelk");
}

juce::File PresetManager::getTopLevelFile (const juce::String& name) const
{
    if (checkPresetName (name, NameUse::finding) != NameProblem::none)
        return {};

    const auto folder = defaultDirectory();
    const auto file = folder.getChildFile (name + extension);

    return file.getParentDirectory() == folder ? file : juce::File();
}

bool PresetManager::savePreset (const juce::String& name)
{
    if (! isValidPresetName (name))
        return false;

    const auto file = getTopLevelFile (name);

    if (file == juce::File())
        return false;

    // The name goes into the live state first so that the file carries it. A
    // write that fails leaves no preset of that name, so the state must not
    // claim one either: the previous name comes back.
    const auto hadName = apvts.state.hasProperty (presetNameProperty);
    const auto previousName = currentPreset.getValue();
    currentPreset.setValue (name);

    const auto xml = apvts.copyState().createXml();

    // A folder of that name is not a preset to replace: some file systems'
    // replace would move it aside instead of failing.
    if (! file.isDirectory() && xml != nullptr && xml->writeTo (file))
    {
        rememberCurrentEntry (RegularFile::pathOf (file));
        return true;
    }

    if (hadName)
        currentPreset.setValue (previousName);
    else
        apvts.state.removeProperty (presetNameProperty, nullptr);

    return false;
}

void PresetManager::deletePreset (const juce::String& name)
{
    if (name.isNotEmpty() && name == getCurrentPreset() && isCurrentEntryKnown())
    {
        deleteCurrentEntry();
        return;
    }

    const auto file = getTopLevelFile (name);

    if (file != juce::File() && file.existsAsFile() && file.deleteFile())
        currentPreset.setValue (juce::String());
}

void PresetManager::deleteCurrentEntry()
{
    // The entry's own file, which may have a name no file could be found by
    // (a device name, a Latin-1 name); one in a sub-folder is never deleted.
    const PresetFolder presets (defaultDirectory());
    std::error_code error;

    if (currentEntry.parent_path() == presets.folder && PresetFolder::isPresetFile (currentEntry)
        && std::filesystem::remove (currentEntry, error))
        currentPreset.setValue (juce::String());
}

void PresetManager::loadPreset (const juce::String& name)
{
    if (checkPresetName (name, NameUse::finding) == NameProblem::none)
        loadPresetFile (lastFileNamed (PresetFolder (defaultDirectory()).allPresetFiles(), name));
}

bool PresetManager::loadPresetFile (const std::filesystem::path& file)
{
    if (file.empty() || ! PresetFolder::isPresetFile (file) || ! PresetFolder (defaultDirectory()).contains (file))
        return false;

    // A preset file may come from anyone: it is read by our own checked
    // reader, never by juce::XmlDocument.
    juce::MemoryBlock text;
    if (RegularFile::read (file, SafeXml::maxBytes, text) != RegularFile::Problem::none)
        return false;

    const auto xml = SafeXml::parse (text.getData(), text.getSize());
    if (xml == nullptr)
        return false;

    StateReader::apply (*xml, apvts);

    // The file's own name, so that the list finds the preset again whatever
    // letter case it was asked for in. A name the state can't hold would make
    // every state saved from now on unreadable: there is no current name then.
    const auto name = PresetFolder::nameOf (file);
    currentPreset.setValue (StateReader::canHoldName (name) ? name : juce::String());
    rememberCurrentEntry (file);
    return true;
}

bool PresetManager::isCurrentEntryKnown() const
{
    return ! currentEntry.empty() && currentEntryName == getCurrentPreset();
}

void PresetManager::rememberCurrentEntry (const std::filesystem::path& file)
{
    currentEntry = file;
    currentEntryName = getCurrentPreset();
}

int PresetManager::loadNextPreset() { return stepThroughPresets (1); }

int PresetManager::loadPreviousPreset() { return stepThroughPresets (-1); }

int PresetManager::stepThroughPresets (int direction)
{
    const auto presets = getListedPresets();
    const auto count = (int) presets.size();

    if (count == 0)
        return -1;

    const auto current = getCurrentPresetIndex (presets);
    auto index = direction > 0 ? (current < count - 1 ? current + 1 : 0) : (current > 0 ? current - 1 : count - 1);

    // The caller shows the returned entry as the current preset, so an entry
    // that can't be loaded (a broken or vanished file) is passed over rather
    // than reported as loaded; so is one whose name the state can't hold,
    // which would load as no current preset at all.
    for (int tried = 0; tried < count; ++tried)
    {
        const auto& preset = presets[(size_t) index];

        if (StateReader::canHoldName (preset.name) && loadPresetFile (preset.file))
            return index;

        index = (index + direction + count) % count;
    }

    return -1;
}

std::vector<PresetManager::FolderEntry> PresetManager::getFolderEntries() const
{
    std::vector<FolderEntry> entries;
    const PresetFolder presets (defaultDirectory());

    for (const auto& entry : presets.sortedEntries (presets.folder, false))
    {
        if (PresetFolder::isFolder (entry))
        {
            FolderEntry folderEntry { PresetFolder::nameOf (entry), true, {} };

            for (const auto& file : presets.sortedEntries (entry, true))
                if (PresetFolder::isPresetFile (file))
                    folderEntry.presets.push_back ({ PresetFolder::nameOf (file), file });

            entries.push_back (std::move (folderEntry));
        }
        else if (PresetFolder::isPresetFile (entry))
        {
            const auto name = PresetFolder::nameOf (entry);
            entries.push_back ({ name, false, { { name, entry } } });
        }
    }

    return entries;
}

std::vector<PresetManager::ListedPreset> PresetManager::getListedPresets() const
{
    std::vector<ListedPreset> presets;

    for (auto& entry : getFolderEntries())
        for (auto& preset : entry.presets)
            presets.push_back (std::move (preset));

    return presets;
}

juce::StringArray PresetManager::getAllPresets() const
{
    juce::StringArray names;

    for (const auto& preset : getListedPresets())
        names.add (preset.name);

    return names;
}

int PresetManager::getCurrentPresetIndex (const std::vector<ListedPreset>& presets) const
{
    const auto name = getCurrentPreset();
    const auto isEntry = [this] (const ListedPreset& preset) { return preset.file == currentEntry; };
    const auto isNamed = [&name] (const ListedPreset& preset) { return preset.name == name; };

    auto found = isCurrentEntryKnown() ? std::find_if (presets.begin(), presets.end(), isEntry) : presets.end();

    if (found == presets.end())
        found = std::find_if (presets.begin(), presets.end(), isNamed);

    return found != presets.end() ? (int) std::distance (presets.begin(), found) : -1;
}

juce::String PresetManager::getCurrentPreset() const { return currentPreset.toString(); }

void PresetManager::valueTreeRedirected (juce::ValueTree&)
{
    // A new state (a preset load, a host state restore) brings its own name;
    // which file it came from is known only to a preset load, which says so
    // after the state is in place.
    currentEntry.clear();
    currentEntryName = juce::String();
    currentPreset.referTo (apvts.state.getPropertyAsValue (presetNameProperty, nullptr));
}
