#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <filesystem>
#include <vector>

// The user's presets: one ".preset" file per preset in the preset folder under
// the user's documents, each holding the whole parameter state as XML text.
//
// The name of the current preset has no copy here: it lives in the state
// tree's "presetName" property, so it travels with the host's saved state and
// with every preset file. Whenever the state tree is replaced (a preset load,
// a host state restore) the manager re-binds to the new tree.
//
// The list may hold one name more than once (the same name in two
// sub-folders, or in a sub-folder and at the top). Each entry of the list is
// its own file: choosing or stepping to an entry loads that file, and the
// manager remembers which entry is current while the current name is still
// its name, so stepping goes on from that entry rather than from the first
// entry of its name.
//
// A preset name is a plain file name. Names that could reach outside the
// preset folder or into one of its sub-folders are ignored by every
// operation that finds a file by name, like an empty name; a name too long
// for the file system, or with a character a state can't hold (the name goes
// into the state), is refused by a save only (see checkPresetName).
class PresetManager : public juce::ValueTree::Listener
{
public:
    // How the file system that holds the preset folder names files.
    struct FileNameRules
    {
        // A path beginning with "~" names a home folder (as juce::File takes
        // it outside Windows).
        bool tildeMeansHome = true;
        // Names are counted in UTF-16 units, and * ? " < > | are not allowed
        // in them (Windows); otherwise names are counted in UTF-8 bytes.
        bool windowsNames = false;

        static FileNameRules posix() { return { true, false }; }
        static FileNameRules windows() { return { false, true }; }
        static FileNameRules ofThisPlatform();
    };

    // Why a name can't be used as a preset's file name.
    enum class NameProblem
    {
        none,
        empty,
        dotName, // "." or ".."
        pathCharacter, // / \ or :
        windowsCharacter, // * ? " < > | where the rules forbid them
        controlCharacter, // a tab, a line break or another control character
        unstorableCharacter, // U+FFFE, U+FFFF, a lone surrogate: XML, and so a preset file or a state, can't store it
        homeFolder, // begins with "~" where that names a home folder
        deviceName, // CON, NUL, COM1 and the other device names of Windows
        tooLong // the file, or the temporary file of a save, would not fit
    };

    // Saving creates a file, so only a name to save under has to fit the file
    // system; loading and deleting look for a file that is already there.
    enum class NameUse
    {
        saving,
        finding
    };

    static NameProblem checkPresetName (const juce::String& name, NameUse use,
                                        const FileNameRules& rules = FileNameRules::ofThisPlatform());

    explicit PresetManager (juce::AudioProcessorValueTreeState& stateToManage);
    ~PresetManager() override;

    // Stores the current parameter state as preset `name` at the top level of
    // the preset folder, replacing a file of that name. The current name
    // becomes `name` first, so the file carries it; when the file can't be
    // written the previous name is restored. True when the file was written;
    // false for a name checkPresetName refuses for saving, or a failed write.
    bool savePreset (const juce::String& name);

    // Deletes preset `name` when its file lies at the top of the preset
    // folder, and then clears the current name: for the current preset, the
    // file of the current entry; for another name, the top-level file of
    // that name. Presets in sub-folders are never deleted, nor is the
    // top-level file of the current name while the current preset is another
    // file of that name (one in a sub-folder).
    void deletePreset (const juce::String& name);

    // Replaces the parameter state with the preset file `name`, searched for
    // at any depth of the preset folder: a file of exactly that name wins over
    // one that differs in letter case only, and of several equal matches the
    // last one found wins. See loadPresetFile for the rest.
    void loadPreset (const juce::String& name);

    // Replaces the parameter state with `file`, a preset file inside the
    // preset folder (the file of an entry of getListedPresets), and makes its
    // listed name the current name; a name that a state can't hold
    // (StateReader::canHoldName) leaves no current name instead. A missing,
    // malformed or outside file changes nothing (false); parameter values in
    // the file that aren't finite numbers leave those parameters as they are.
    bool loadPresetFile (const std::filesystem::path& file);

    // Load the entry after or before the current one in the list, wrapping
    // around at the ends; with no current entry they step to the first (next)
    // or last (previous) entry. Entries that fail to load, or whose name a
    // state can't hold, are passed over in the same direction. Return the index of the entry loaded, or -1 when
    // there are no presets or none of them could be loaded.
    int loadNextPreset();
    int loadPreviousPreset();

    // A preset of the list: the name it is listed under and its file, as the
    // file system spells the path (a Linux file name need not be UTF-8). The
    // name is the file's name without its extension, where a byte that
    // begins no complete UTF-8 character (a Latin-1 name) reads as U+FFFD.
    struct ListedPreset
    {
        juce::String name;
        std::filesystem::path file;
    };

    // An entry at the top of the preset folder: a preset file (one preset),
    // or a sub-folder, under its own name, with the preset files directly
    // inside it (perhaps none).
    struct FolderEntry
    {
        juce::String name;
        bool isFolder = false;
        std::vector<ListedPreset> presets;
    };

    // The top of the preset folder in file-name order, as the preset bar
    // shows it. Only regular files are presets; files two or more folders
    // down are not listed.
    std::vector<FolderEntry> getFolderEntries() const;

    // Every listed preset in list order: the top level's presets with each
    // sub-folder's presets in place of the sub-folder.
    std::vector<ListedPreset> getListedPresets() const;

    // The names of getListedPresets(), in the same order.
    juce::StringArray getAllPresets() const;

    // The index in `presets` (the list, as getListedPresets gives it) of the
    // current preset: the entry last loaded or saved while the current name
    // is still its name, otherwise the first entry of the current name; -1
    // when the current name isn't listed.
    int getCurrentPresetIndex (const std::vector<ListedPreset>& presets) const;
    int getCurrentPresetIndex() const { return getCurrentPresetIndex (getListedPresets()); }

    // The current preset's name, "" when there is none.
    juce::String getCurrentPreset() const;

    void valueTreeRedirected (juce::ValueTree& treeWhichHasBeenChanged) override;

    // The preset folder: "Norvask/Presets/Zelk" under the user's documents.
    // Looked up on every call, so it follows the user's current settings.
    static juce::File defaultDirectory();

    // True when a preset can be saved under `name` on this platform.
    static bool isValidPresetName (const juce::String& name);

    // The file that savePreset (name) writes and deletePreset (name) deletes,
    // at the top of the preset folder; an empty File for a name refused for
    // finding a file.
    juce::File getTopLevelFile (const juce::String& name) const;

    static const juce::String extension;
    static const juce::String presetNameProperty;

private:
    int stepThroughPresets (int direction);
    bool isCurrentEntryKnown() const;
    void deleteCurrentEntry();
    void rememberCurrentEntry (const std::filesystem::path& file);

    juce::AudioProcessorValueTreeState& apvts;
    juce::Value currentPreset;

    // The file of the current preset, valid while the current name is still
    // currentEntryName: a host state restore or another change of the name
    // leaves only the name.
    std::filesystem::path currentEntry;
    juce::String currentEntryName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
