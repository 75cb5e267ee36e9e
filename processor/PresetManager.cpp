#include "PresetManager.h"

#include "PresetFolder.h"
#include "SafeXml.h"
#include "StateReader.h"

#include <algorithm>
#include <iterator>
#include <system_error>

const juce::String PresetManager::extension { ".preset" };
const juce::String PresetManager::presetNameProperty { "presetName" };
const juce::String PresetManager::presetFileProperty { "presetFile" };

namespace
{
namespace fs = std::filesystem;

// The first of `files` named `name`: one of exactly that name if there is
// any, otherwise one whose name differs in letter case only.
fs::path firstFileNamed (const std::vector<fs::path>& files, const juce::String& name)
{
    fs::path caseIgnored;

    for (const auto& file : files)
    {
        const auto fileName = PresetFolder::nameOf (file);

        if (fileName == name)
            return file;

        if (caseIgnored.empty() && fileName.equalsIgnoreCase (name))
            caseIgnored = file;
    }

    return caseIgnored;
}

bool isAtTheTop (const PresetManager::ListedPreset& preset)
{
    return preset.place.isNotEmpty() && ! preset.place.containsChar ('/');
}

// Whether a save to `path` replaces something: a file, or a link (whether
// or not it leads anywhere). A folder is never replaced: the save fails.
bool isTaken (const fs::path& path)
{
    std::error_code error;
    const auto status = fs::symlink_status (path, error);
    return fs::exists (status) && ! fs::is_directory (status);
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

//==============================================================================
std::vector<PresetManager::FolderEntry> PresetManager::getFolderEntries() const
{
    std::vector<FolderEntry> entries;
    const PresetFolder presets (defaultDirectory());

    const auto listed = [&presets] (const fs::path& file) {
        return ListedPreset { PresetFolder::nameOf (file), file, presets.placeOf (file) };
    };

    for (const auto& entry : presets.sortedEntries (presets.folder, false))
    {
        if (PresetFolder::isFolder (entry))
        {
            FolderEntry folderEntry { PresetFolder::nameOf (entry), true, {} };

            for (const auto& file : presets.sortedEntries (entry, true))
                if (PresetFolder::isPresetFile (file))
                    folderEntry.presets.push_back (listed (file));

            entries.push_back (std::move (folderEntry));
        }
        else if (PresetFolder::isPresetFile (entry))
        {
            auto preset = listed (entry);
            const auto name = preset.name;
            entries.push_back ({ name, false, { std::move (preset) } });
        }
    }

    return entries;
}

std::vector<PresetManager::ListedPreset> PresetManager::listedPresetsOf (std::vector<FolderEntry> entries)
{
    std::vector<ListedPreset> presets;

    for (auto& entry : entries)
        for (auto& preset : entry.presets)
            presets.push_back (std::move (preset));

    return presets;
}

std::vector<PresetManager::ListedPreset> PresetManager::getListedPresets() const
{
    return listedPresetsOf (getFolderEntries());
}

juce::StringArray PresetManager::getAllPresets() const
{
    juce::StringArray names;

    for (const auto& preset : getListedPresets())
        names.add (preset.name);

    return names;
}

juce::String PresetManager::getCurrentPreset() const { return currentPreset.toString(); }

PresetManager::CurrentEntry PresetManager::findCurrentEntry (const std::vector<ListedPreset>& presets) const
{
    const auto name = getCurrentPreset();

    if (name.isEmpty())
        return {};

    // The state's record is untrusted: it counts only where it names exactly
    // one listed file, listed under the current name.
    const auto place = apvts.state.getProperty (presetFileProperty).toString();

    if (place.isNotEmpty())
    {
        const auto isThere = [&place] (const ListedPreset& preset) { return preset.place == place; };
        const auto found = std::find_if (presets.begin(), presets.end(), isThere);

        if (found != presets.end() && found->name == name
            && std::find_if (std::next (found), presets.end(), isThere) == presets.end())
            return { (int) std::distance (presets.begin(), found), true };
    }

    const auto named = std::find_if (presets.begin(), presets.end(),
                                     [&name] (const ListedPreset& preset) { return preset.name == name; });

    return { named != presets.end() ? (int) std::distance (presets.begin(), named) : -1, false };
}

int PresetManager::getCurrentPresetIndex (const std::vector<ListedPreset>& presets) const
{
    return findCurrentEntry (presets).index;
}

void PresetManager::makeCurrent (const juce::String& name, const juce::String& place)
{
    // A name the state can't hold would make every state saved from now on
    // unreadable: there is no current preset then. The same goes for a
    // place, which is made of names.
    const auto holdable = StateReader::canHoldName (name);
    currentPreset.setValue (holdable ? name : juce::String());

    if (holdable && place.isNotEmpty() && StateReader::canHoldPresetFile (place))
        apvts.state.setProperty (presetFileProperty, place, nullptr);
    else
        apvts.state.removeProperty (presetFileProperty, nullptr);
}

//==============================================================================
juce::String PresetManager::LoadResult::describe() const
{
    if (fileProblem != RegularFile::Problem::none)
        return RegularFile::describe (fileProblem);

    return holdsPreset ? juce::String() : juce::String ("damaged or not a preset");
}

PresetManager::LoadResult PresetManager::loadPresetEntry (const std::filesystem::path& file)
{
    const PresetFolder presets (defaultDirectory());

    // Only a preset file inside the folder is one of its presets: anything
    // else is not found there. Whether it is a regular file is for the
    // reading to find out, which then says so.
    if (file.empty() || ! PresetFolder::hasPresetExtension (file) || ! presets.contains (file))
        return { RegularFile::Problem::missing, true };

    // A preset file may come from anyone: it is read by our own checked
    // reader, never by juce::XmlDocument.
    juce::MemoryBlock text;
    if (const auto problem = RegularFile::read (file, SafeXml::maxBytes, text); problem != RegularFile::Problem::none)
        return { problem, true };

    const auto xml = SafeXml::parse (text.getData(), text.getSize());
    if (xml == nullptr)
        return { RegularFile::Problem::none, false };

    StateReader::apply (*xml, apvts);

    // The file's own name, so that the list finds the preset again whatever
    // letter case it was asked for in.
    makeCurrent (PresetFolder::nameOf (file), presets.placeOf (file));
    return {};
}

void PresetManager::loadPreset (const juce::String& name)
{
    if (checkPresetName (name, NameUse::finding) == NameProblem::none)
        loadPresetEntry (firstFileNamed (PresetFolder (defaultDirectory()).allPresetFiles(), name));
}

int PresetManager::loadNextPreset() { return loadNextPreset (getListedPresets()); }

int PresetManager::loadPreviousPreset() { return loadPreviousPreset (getListedPresets()); }

int PresetManager::loadNextPreset (const std::vector<ListedPreset>& presets) { return stepThroughPresets (presets, 1); }

int PresetManager::loadPreviousPreset (const std::vector<ListedPreset>& presets)
{
    return stepThroughPresets (presets, -1);
}

int PresetManager::stepThroughPresets (const std::vector<ListedPreset>& presets, int direction)
{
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

//==============================================================================
PresetManager::SavePlan PresetManager::planSave (const juce::String& name) const
{
    if (checkPresetName (name, NameUse::saving) != NameProblem::none)
        return {};

    const auto presets = getListedPresets();

    // Saving the current preset under the name it is listed under replaces
    // its own file, also one whose name isn't spelt as the save would spell
    // it (a Latin-1 name, an upper-case extension).
    if (const auto current = getCurrentPresetIndex (presets); current >= 0)
        if (const auto& preset = presets[(size_t) current]; preset.name == name && isAtTheTop (preset))
            return { preset.file, true };

    const auto file = RegularFile::pathOf (getTopLevelFile (name));

    if (isTaken (file))
        return { file, true };

    std::vector<const ListedPreset*> named;
    for (const auto& preset : presets)
        if (preset.name == name && isAtTheTop (preset))
            named.push_back (&preset);

    if (named.size() == 1)
        return { named.front()->file, true };

    return { file, false };
}

PresetManager::SaveResult PresetManager::savePreset (const juce::String& name, const SavePlan& confirmed)
{
    if (! isValidPresetName (name))
        return SaveResult::refusedName;

    if (confirmed.file.empty() || ! (planSave (name) == confirmed))
        return SaveResult::folderChanged;

    if (! writePreset (name, confirmed.file))
        return SaveResult::writeFailed;

    makeCurrent (name, PresetFolder (defaultDirectory()).placeOf (confirmed.file));
    return SaveResult::saved;
}

bool PresetManager::savePreset (const juce::String& name)
{
    return savePreset (name, planSave (name)) == SaveResult::saved;
}

bool PresetManager::writePreset (const juce::String& name, const std::filesystem::path& file)
{
    const auto folder = defaultDirectory();

    // As a new instance does: a folder removed since then is made again.
    if (! folder.isDirectory() && ! folder.createDirectory())
        return false;

    // A folder of that name is not a preset to replace: some file systems'
    // replace would move it aside instead of failing.
    std::error_code error;
    if (fs::is_directory (fs::symlink_status (file, error)))
        return false;

    // The file carries the name it is saved under, and none of the state's
    // record of where the current preset came from.
    auto copy = apvts.copyState();
    copy.setProperty (presetNameProperty, name, nullptr);
    copy.removeProperty (presetFileProperty, nullptr);

    const auto xml = copy.createXml();
    if (xml == nullptr)
        return false;

    // Written beside the target, then moved over it, so the target is
    // replaced whole or not at all. The target may have a name juce::File
    // can't hold (a Latin-1 name), so the move goes by its own path.
    juce::TemporaryFile temporary (folder.getChildFile (name + extension));

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        xml->writeTo (out);
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

#if JUCE_WINDOWS
    return temporary.getFile().replaceFileIn (juce::File (juce::String (file.c_str())));
#else
    fs::rename (RegularFile::pathOf (temporary.getFile()), file, error);
    return ! error;
#endif
}

//==============================================================================
PresetManager::DeletePlan PresetManager::planDelete (const std::vector<ListedPreset>& presets) const
{
    const auto current = findCurrentEntry (presets);

    if (current.index < 0)
        return {};

    const auto& preset = presets[(size_t) current.index];

    if (! current.recorded)
    {
        const auto listings =
            std::count_if (presets.begin(), presets.end(),
                           [&preset] (const ListedPreset& other) { return other.name == preset.name; });

        if (listings > 1)
            return { DeleteCheck::unknownFile, {} };
    }

    if (! isAtTheTop (preset))
        return { DeleteCheck::inSubFolder, preset.file };

    return { DeleteCheck::deletes, preset.file };
}

PresetManager::DeleteResult PresetManager::deleteCurrentPreset (const std::filesystem::path& confirmed)
{
    const auto plan = planDelete (getListedPresets());

    if (plan.check != DeleteCheck::deletes || plan.file != confirmed)
        return DeleteResult::notPlanned;

    std::error_code error;

    if (! fs::remove (confirmed, error))
    {
        if (! error || error == std::errc::no_such_file_or_directory)
            return DeleteResult::missing;

        return error == std::errc::permission_denied || error == std::errc::operation_not_permitted
                   ? DeleteResult::noPermission
                   : DeleteResult::failed;
    }

    makeCurrent ({}, {});
    return DeleteResult::deleted;
}

void PresetManager::deletePreset (const juce::String& name)
{
    if (name.isEmpty())
        return;

    if (name == getCurrentPreset())
    {
        if (const auto plan = planDelete (getListedPresets()); plan.check == DeleteCheck::deletes)
            deleteCurrentPreset (plan.file);

        return;
    }

    const auto file = getTopLevelFile (name);

    if (file != juce::File() && file.existsAsFile() && file.deleteFile())
        makeCurrent ({}, {});
}

//==============================================================================
void PresetManager::valueTreeRedirected (juce::ValueTree&)
{
    // A new state (a preset load, a host state restore) brings its own name
    // and record of the current file.
    currentPreset.referTo (apvts.state.getPropertyAsValue (presetNameProperty, nullptr));
}
