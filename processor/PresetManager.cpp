#include "PresetManager.h"

#include "PresetFolder.h"
#include "RegularFile.h"
#include "SafeXml.h"
#include "StateReader.h"

const juce::String PresetManager::extension { ".preset" };
const juce::String PresetManager::presetNameProperty { "presetName" };

namespace
{
// The last of `files` named `name`: one of exactly that name if there is
// any, otherwise one whose name differs in letter case only.
juce::File lastFileNamed (const juce::Array<juce::File>& files, const juce::String& name)
{
    juce::File caseIgnored;

    for (auto i = files.size(); --i >= 0;)
    {
        const auto fileName = PresetManager::nameOf (files.getReference (i));

        if (fileName == name)
            return files[i];

        if (caseIgnored == juce::File() && fileName.equalsIgnoreCase (name))
            caseIgnored = files[i];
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
        rememberCurrentEntry (file);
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
    const auto file = getTopLevelFile (name);

    if (file == juce::File())
        return;

    // The user is looking at another file of this name (one in a sub-folder),
    // which is not the one to delete.
    if (name == getCurrentPreset() && currentEntry != juce::File() && currentEntryName == name && currentEntry != file)
        return;

    if (file.existsAsFile() && file.deleteFile())
        currentPreset.setValue (juce::String());
}

void PresetManager::loadPreset (const juce::String& name)
{
    if (checkPresetName (name, NameUse::finding) == NameProblem::none)
        loadPresetFile (lastFileNamed (PresetFolder (defaultDirectory()).allPresetFiles(), name));
}

bool PresetManager::loadPresetFile (const juce::File& file)
{
    if (file == juce::File() || ! PresetFolder::isPresetFile (file)
        || ! PresetFolder (defaultDirectory()).contains (file))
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
    const auto fileName = nameOf (file);
    currentPreset.setValue (StateReader::canHoldName (fileName) ? fileName : juce::String());
    rememberCurrentEntry (file);
    return true;
}

void PresetManager::rememberCurrentEntry (const juce::File& file)
{
    currentEntry = file;
    currentEntryName = getCurrentPreset();
}

int PresetManager::loadNextPreset() { return stepThroughPresets (1); }

int PresetManager::loadPreviousPreset() { return stepThroughPresets (-1); }

int PresetManager::stepThroughPresets (int direction)
{
    const auto presetFiles = getAllPresetFiles();
    const auto count = presetFiles.size();

    if (count == 0)
        return -1;

    const auto current = indexOfCurrentPreset (presetFiles);
    auto index = direction > 0 ? (current < count - 1 ? current + 1 : 0) : (current > 0 ? current - 1 : count - 1);

    // The caller shows the returned entry as the current preset, so an entry
    // that can't be loaded (a broken or vanished file) is passed over rather
    // than reported as loaded.
    for (int tried = 0; tried < count; ++tried)
    {
        if (loadPresetFile (presetFiles[index]))
            return index;

        index = (index + direction + count) % count;
    }

    return -1;
}

std::vector<PresetManager::FolderEntry> PresetManager::getFolderEntries() const
{
    std::vector<FolderEntry> entries;
    const PresetFolder presets (defaultDirectory());

    for (const auto& entry : presets.sortedEntries (presets.folder, juce::File::findFilesAndDirectories))
    {
        if (entry.isDirectory())
        {
            FolderEntry folderEntry { entry, nameOf (entry), true, {} };

            for (const auto& file : presets.sortedEntries (entry, juce::File::findFiles))
                if (PresetFolder::isPresetFile (file))
                    folderEntry.presetsInFolder.add (file);

            entries.push_back (std::move (folderEntry));
        }
        else if (PresetFolder::isPresetFile (entry))
        {
            entries.push_back ({ entry, nameOf (entry), false, {} });
        }
    }

    return entries;
}

juce::Array<juce::File> PresetManager::getAllPresetFiles() const
{
    juce::Array<juce::File> files;

    for (const auto& entry : getFolderEntries())
    {
        if (entry.isFolder)
            files.addArray (entry.presetsInFolder);
        else
            files.add (entry.file);
    }

    return files;
}

juce::StringArray PresetManager::getAllPresets() const
{
    juce::StringArray names;

    for (const auto& file : getAllPresetFiles())
        names.add (nameOf (file));

    return names;
}

int PresetManager::getCurrentPresetIndex() const { return indexOfCurrentPreset (getAllPresetFiles()); }

int PresetManager::indexOfCurrentPreset (const juce::Array<juce::File>& presetFiles) const
{
    const auto name = getCurrentPreset();

    if (currentEntry != juce::File() && currentEntryName == name)
        if (const auto index = presetFiles.indexOf (currentEntry); index >= 0)
            return index;

    for (int i = 0; i < presetFiles.size(); ++i)
        if (nameOf (presetFiles.getReference (i)) == name)
            return i;

    return -1;
}

juce::String PresetManager::nameOf (const juce::File& entry) { return PresetFolder::nameOf (entry); }

juce::String PresetManager::getCurrentPreset() const { return currentPreset.toString(); }

void PresetManager::valueTreeRedirected (juce::ValueTree&)
{
    // A new state (a preset load, a host state restore) brings its own name;
    // which file it came from is known only to a preset load, which says so
    // after the state is in place.
    currentEntry = juce::File();
    currentEntryName = juce::String();
    currentPreset.referTo (apvts.state.getPropertyAsValue (presetNameProperty, nullptr));
}
