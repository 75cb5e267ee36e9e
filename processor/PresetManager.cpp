#include "PresetManager.h"

#include "SafeXml.h"
#include "StateReader.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

const juce::String PresetManager::extension { ".preset" };
const juce::String PresetManager::presetNameProperty { "presetName" };

namespace
{
namespace fs = std::filesystem;

fs::path toStdPath (const juce::File& file)
{
#if JUCE_WINDOWS
    return fs::path (file.getFullPathName().toWideCharPointer());
#else
    return fs::path (file.getFullPathName().toStdString());
#endif
}

// Where a file really lives, with every symbolic link on the way resolved;
// empty when it can't be resolved (a dangling link, a vanished file).
fs::path realPathOf (const juce::File& file)
{
    std::error_code error;
    auto realPath = fs::canonical (toStdPath (file), error);
    return error ? fs::path() : realPath;
}

bool isInside (const fs::path& realPath, const fs::path& realFolder)
{
    return std::mismatch (realFolder.begin(), realFolder.end(), realPath.begin(), realPath.end()).first
           == realFolder.end();
}

bool hasPresetExtension (const juce::File& file) { return file.hasFileExtension (PresetManager::extension); }

// Only regular files are presets: reading a pipe or a device of that name
// could wait forever or never end.
bool isPresetFile (const juce::File& file) { return hasPresetExtension (file) && SafeXml::isRegularFile (file); }

// The preset folder's own entries may be symbolic links. Only entries whose
// real location is inside the preset folder are used, so a link never leads
// the manager to files elsewhere.
struct PresetFolder
{
    explicit PresetFolder (const juce::File& folderToUse) : folder (folderToUse), realFolder (realPathOf (folder)) {}

    bool contains (const fs::path& realPath) const
    {
        return ! realFolder.empty() && ! realPath.empty() && isInside (realPath, realFolder);
    }

    bool contains (const juce::File& file) const { return contains (realPathOf (file)); }

    const juce::File folder;
    const fs::path realFolder;
};

struct FileNameOrder
{
    static int compareElements (const juce::File& first, const juce::File& second)
    {
        return first.getFullPathName().compareIgnoreCase (second.getFullPathName());
    }
};

// The entries directly inside `folder` that stay within the preset folder,
// ordered by path with letter case ignored.
juce::Array<juce::File> getSortedEntries (const PresetFolder& presets, const juce::File& folder, int whatToLookFor)
{
    juce::Array<juce::File> entries;
    FileNameOrder order;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", whatToLookFor))
        if (presets.contains (entry.getFile()))
            entries.addSorted (order, entry.getFile());

    return entries;
}

// Depth first, in the order the file system lists each folder. Each real
// folder is entered once, so links that loop back end the search.
void collectPresetFiles (const PresetFolder& presets, const juce::File& folder, std::set<fs::path>& visitedFolders,
                         juce::Array<juce::File>& found)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();
        const auto realPath = realPathOf (file);

        if (! presets.contains (realPath))
            continue;

        if (entry.isDirectory())
        {
            if (visitedFolders.insert (realPath).second)
                collectPresetFiles (presets, file, visitedFolders, found);
        }
        else if (isPresetFile (file))
        {
            found.add (file);
        }
    }
}

// Every preset file at any depth of the preset folder.
juce::Array<juce::File> findAllPresetFiles()
{
    const PresetFolder presets (PresetManager::defaultDirectory());
    juce::Array<juce::File> files;

    if (! presets.realFolder.empty())
    {
        std::set<fs::path> visitedFolders { presets.realFolder };
        collectPresetFiles (presets, presets.folder, visitedFolders, files);
    }

    return files;
}

// The last of `files` whose name is `name` with letter case ignored.
juce::File lastFileNamed (const juce::Array<juce::File>& files, const juce::String& name)
{
    for (auto i = files.size(); --i >= 0;)
        if (files.getReference (i).getFileNameWithoutExtension().equalsIgnoreCase (name))
            return files[i];

    return {};
}

// Saving writes a temporary file beside the target first, whose name adds
// "_temp" and up to eight hex digits to the preset's name; both names must fit
// the common limit of 255 units for a file name, counted as the file system
// counts them.
constexpr size_t maxFileNameUnits = 255;
constexpr size_t temporaryNameExtraUnits = 13;

size_t fileNameUnits (const juce::String& text, const PresetManager::FileNameRules& rules)
{
    if (rules.windowsNames)
        return juce::CharPointer_UTF16::getBytesRequiredFor (text.getCharPointer())
               / sizeof (juce::CharPointer_UTF16::CharType);

    return text.getNumBytesAsUTF8();
}

bool fitsTheFileSystem (const juce::String& name, const PresetManager::FileNameRules& rules)
{
    const auto units = fileNameUnits (name, rules) + fileNameUnits (PresetManager::extension, rules);
    return units + temporaryNameExtraUnits <= maxFileNameUnits;
}

bool isPathCharacter (juce::juce_wchar c) { return c == '/' || c == '\\' || c == ':'; }

bool isWindowsOnlyForbidden (juce::juce_wchar c)
{
    return c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
}

bool isControlCharacter (juce::juce_wchar c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

juce::StringArray windowsDeviceNames()
{
    juce::StringArray names { "CON",  "PRN",  "AUX",  "NUL",  "COM0", "COM1", "COM2",   "COM3",   "COM4",
                              "COM5", "COM6", "COM7", "COM8", "COM9", "LPT0", "LPT1",   "LPT2",   "LPT3",
                              "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "CONIN$", "CONOUT$" };

    // Windows takes the superscript digits one, two and three as port numbers too.
    for (const auto* superscript : { "\xc2\xb9", "\xc2\xb2", "\xc2\xb3" })
        for (const auto* port : { "COM", "LPT" })
            names.add (port + juce::String (juce::CharPointer_UTF8 (superscript)));

    return names;
}

bool isReservedDeviceName (const juce::String& name)
{
    static const auto deviceNames = windowsDeviceNames();

    // Windows maps "NUL.preset", "nul .x.preset" and the like to the device.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    return deviceNames.contains (stem, true);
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

PresetManager::FileNameRules PresetManager::FileNameRules::ofThisPlatform()
{
#if JUCE_WINDOWS
    return windows();
#else
    return posix();
#endif
}

PresetManager::NameProblem PresetManager::checkPresetName (const juce::String& name, NameUse use,
                                                           const FileNameRules& rules)
{
    if (name.isEmpty())
        return NameProblem::empty;

    if (name == "." || name == "..")
        return NameProblem::dotName;

    // getAndAdvance, not ++: it never steps past the end of a malformed name.
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (isControlCharacter (c))
            return NameProblem::controlCharacter;

        // The saved name becomes the state's "presetName"; a file that is
        // already there may be loaded, but its name is not kept.
        if (use == NameUse::saving && ! SafeXml::isXmlCharacter (c))
            return NameProblem::nonCharacter;

        if (isPathCharacter (c))
            return NameProblem::pathCharacter;

        if (rules.windowsNames && isWindowsOnlyForbidden (c))
            return NameProblem::windowsCharacter;
    }

    if (rules.tildeMeansHome && name.startsWithChar ('~'))
        return NameProblem::homeFolder;

    if (isReservedDeviceName (name))
        return NameProblem::deviceName;

    if (use == NameUse::saving && ! fitsTheFileSystem (name, rules))
        return NameProblem::tooLong;

    return NameProblem::none;
}

bool PresetManager::isValidPresetName (const juce::String& name)
{
    return checkPresetName (name, NameUse::saving) == NameProblem::none;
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
        return true;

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

    if (file.existsAsFile() && file.deleteFile())
        currentPreset.setValue (juce::String());
}

void PresetManager::loadPreset (const juce::String& name)
{
    if (checkPresetName (name, NameUse::finding) == NameProblem::none)
        applyPreset (name, findAllPresetFiles());
}

bool PresetManager::applyPreset (const juce::String& name, const juce::Array<juce::File>& presetFiles)
{
    const auto file = lastFileNamed (presetFiles, name);

    // A preset file may come from anyone: it is read by our own checked
    // reader, never by juce::XmlDocument.
    const auto xml = SafeXml::parseFile (file);

    if (xml == nullptr)
        return false;

    StateReader::apply (*xml, apvts);

    // The file's own name, so that the list finds the preset again whatever
    // letter case it was asked for in. A name the state can't hold would make
    // every state saved from now on unreadable: there is no current name then.
    const auto fileName = file.getFileNameWithoutExtension();
    currentPreset.setValue (StateReader::canHoldName (fileName) ? fileName : juce::String());
    return true;
}

int PresetManager::loadNextPreset() { return stepThroughPresets (1); }

int PresetManager::loadPreviousPreset() { return stepThroughPresets (-1); }

int PresetManager::stepThroughPresets (int direction)
{
    const auto presets = getAllPresets();
    const auto count = presets.size();

    if (count == 0)
        return -1;

    const auto current = presets.indexOf (getCurrentPreset());
    auto index = direction > 0 ? (current < count - 1 ? current + 1 : 0) : (current > 0 ? current - 1 : count - 1);

    // The caller shows the returned entry as the current preset, so an entry
    // that can't be loaded (a broken file, a name that isn't a plain file
    // name) or can't be the current name (stepping on from no current name
    // would start over and never get past it) is passed over rather than
    // reported as loaded.
    const auto presetFiles = findAllPresetFiles();

    for (int tried = 0; tried < count; ++tried)
    {
        if (checkPresetName (presets[index], NameUse::finding) == NameProblem::none
            && StateReader::canHoldName (presets[index]) && applyPreset (presets[index], presetFiles))
            return index;

        index = (index + direction + count) % count;
    }

    return -1;
}

juce::StringArray PresetManager::getAllPresets() const
{
    juce::StringArray names;
    const PresetFolder presets (defaultDirectory());

    if (presets.realFolder.empty())
        return names;

    for (const auto& entry : getSortedEntries (presets, presets.folder, juce::File::findFilesAndDirectories))
    {
        if (entry.isDirectory())
        {
            for (const auto& file : getSortedEntries (presets, entry, juce::File::findFiles))
                if (isPresetFile (file))
                    names.add (file.getFileNameWithoutExtension());
        }
        else if (isPresetFile (entry))
        {
            names.add (entry.getFileNameWithoutExtension());
        }
    }

    return names;
}

juce::String PresetManager::getCurrentPreset() const { return currentPreset.toString(); }

void PresetManager::valueTreeRedirected (juce::ValueTree&)
{
    currentPreset.referTo (apvts.state.getPropertyAsValue (presetNameProperty, nullptr));
}
