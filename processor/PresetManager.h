#pragma once

#include "RegularFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <filesystem>
#include <vector>

// The user's presets: one ".preset" file per preset in the preset folder under
// the user's documents, each holding the whole parameter state as XML text.
//
// The current preset lives in the state tree: its name in "presetName", and
// where its file lies in the preset folder in "presetFile", so both travel
// with the host's saved state. Whenever the state tree is replaced (a preset
// load, a host state restore) the manager re-binds to the new tree. A state
// from an older build holds the name only.
//
// The list may hold one name more than once (the same name in two
// sub-folders, or in a sub-folder and at the top). Each entry of the list is
// its own file, and one entry is current: the one whose file the state
// records, while that file is still listed under the current name; otherwise
// the first entry of the current name. Stepping goes on from it, and Delete
// and a save over it act on its file. The folder may change under the
// manager at any time (another instance, a file manager): every operation
// reads it afresh, or takes the list its caller has just read.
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

    // A preset of the list: the name it is listed under, its file, as the
    // file system spells the path (a Linux file name need not be UTF-8), and
    // where that file lies in the preset folder (see PresetFolder::placeOf).
    // The name is the file's name without its extension, where a byte that
    // begins no UTF-8 character (a Latin-1 name) reads as U+FFFD.
    struct ListedPreset
    {
        juce::String name;
        std::filesystem::path file;
        juce::String place;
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
    static std::vector<ListedPreset> listedPresetsOf (std::vector<FolderEntry> entries);

    // The names of getListedPresets(), in the same order.
    juce::StringArray getAllPresets() const;

    // The index in `presets` (the list, as getListedPresets gives it) of the
    // current entry: the file the state records while it is listed under the
    // current name, otherwise the first entry of the current name; -1 when
    // the current name isn't listed.
    int getCurrentPresetIndex (const std::vector<ListedPreset>& presets) const;
    int getCurrentPresetIndex() const { return getCurrentPresetIndex (getListedPresets()); }

    // The current preset's name, "" when there is none.
    juce::String getCurrentPreset() const;

    //==============================================================================
    // Why a preset file didn't load: what kept it from being read
    // (RegularFile's reasons; a file outside the preset folder is not found
    // there), or a file read whole that holds no preset.
    struct LoadResult
    {
        RegularFile::Problem fileProblem = RegularFile::Problem::none;
        bool holdsPreset = true;

        bool loaded() const noexcept { return fileProblem == RegularFile::Problem::none && holdsPreset; }

        // In a few words, as RegularFile::describe gives them: "not found",
        // "permission denied", "damaged or not a preset"; "" when loaded.
        juce::String describe() const;
    };

    // Replaces the parameter state with `file`, a preset file inside the
    // preset folder (the file of an entry of getListedPresets), and makes it
    // the current entry, with its listed name as the current name; a name
    // that a state can't hold (StateReader::canHoldName) leaves no current
    // preset instead. A file that can't be read, or holds no preset, changes
    // nothing, and the result says why; parameter values in the file that
    // aren't finite numbers leave those parameters as they are.
    LoadResult loadPresetEntry (const std::filesystem::path& file);
    bool loadPresetFile (const std::filesystem::path& file) { return loadPresetEntry (file).loaded(); }

    // Replaces the parameter state with the preset file `name`, searched for
    // at any depth of the preset folder, as allPresetFiles orders them: a
    // file of exactly that name wins over one that differs in letter case
    // only; of equal matches, one at the top of the folder, then the first
    // listed one, then the first deeper one in file-name order.
    void loadPreset (const juce::String& name);

    // Load the entry after or before the current one in the list, wrapping
    // around at the ends; with no current entry they step to the first (next)
    // or last (previous) entry. Entries that fail to load, or whose name a
    // state can't hold, are passed over in the same direction. Return the
    // index of the entry loaded, or -1 when there are no presets or none of
    // them could be loaded. Given the list, they step through it as the
    // caller read it (and shows it); otherwise through the folder as it is.
    int loadNextPreset();
    int loadPreviousPreset();
    int loadNextPreset (const std::vector<ListedPreset>& presets);
    int loadPreviousPreset (const std::vector<ListedPreset>& presets);

    //==============================================================================
    // What a save under a name writes: `file`, at the top of the preset
    // folder, and whether something is there already that it replaces. Empty
    // for a name refused for saving.
    struct SavePlan
    {
        std::filesystem::path file;
        bool replaces = false;

        bool operator== (const SavePlan& other) const { return file == other.file && replaces == other.replaces; }
    };

    // The file a save under `name` writes: the current entry's own file when
    // it lies at the top of the folder and is listed under exactly `name`
    // (whatever bytes its file name holds); otherwise `name` + extension at
    // the top, or, where nothing has that name there, the one top-level
    // preset listed under exactly `name`. A preset of that name in a
    // sub-folder is never written: the save makes a new one at the top.
    SavePlan planSave (const juce::String& name) const;

    enum class SaveResult
    {
        saved,
        refusedName, // checkPresetName refuses it for saving
        folderChanged, // the folder no longer holds what `confirmed` planned for
        writeFailed
    };

    // Stores the current parameter state as preset `name` in the file that
    // `confirmed` (from planSave) names, when planSave still gives the same
    // plan; the preset folder is made again when it has gone. The saved file
    // becomes the current entry and `name` the current name; anything else
    // leaves the files and the current preset as they were.
    SaveResult savePreset (const juce::String& name, const SavePlan& confirmed);

    // Saves as planSave (name) plans it now. True when the file was written.
    bool savePreset (const juce::String& name);

    //==============================================================================
    // What Delete does for the current preset.
    enum class DeleteCheck
    {
        deletes, // the current entry's own file, at the top of the folder
        noCurrentPreset, // nothing is loaded, or the current name isn't listed
        inSubFolder, // the current entry lies in a sub-folder: never deleted
        unknownFile // the state doesn't record which file of a name listed twice it holds
    };

    struct DeletePlan
    {
        DeleteCheck check = DeleteCheck::noCurrentPreset;
        std::filesystem::path file;
    };

    DeletePlan planDelete (const std::vector<ListedPreset>& presets) const;

    enum class DeleteResult
    {
        deleted,
        notPlanned, // the current preset is no longer the file confirmed, or Delete wouldn't delete it
        missing,
        noPermission,
        failed
    };

    // Deletes `confirmed`, the file planDelete gave, when it is still the
    // current entry's own, and then leaves no current preset.
    DeleteResult deleteCurrentPreset (const std::filesystem::path& confirmed);

    // For the current name, deletes as planDelete plans it for the folder as
    // it is now; for another name, its top-level file of exactly that name.
    // Then there is no current preset. Presets in sub-folders are never
    // deleted.
    void deletePreset (const juce::String& name);

    void valueTreeRedirected (juce::ValueTree& treeWhichHasBeenChanged) override;

    // The preset folder: "Norvask/Presets/Zelk" under the user's documents.
    // Looked up on every call, so it follows the user's current settings.
    static juce::File defaultDirectory();

    // True when a preset can be saved under `name` on this platform.
    static bool isValidPresetName (const juce::String& name);

    // The file `name` + extension at the top of the preset folder; an empty
    // File for a name refused for finding a file.
    juce::File getTopLevelFile (const juce::String& name) const;

    static const juce::String extension;
    static const juce::String presetNameProperty;
    // Where the current preset's file lies in the preset folder, as
    // PresetFolder::placeOf gives it; absent when no file is known.
    static const juce::String presetFileProperty;

private:
    struct CurrentEntry
    {
        int index = -1;
        bool recorded = false; // the state records this entry's file
    };

    CurrentEntry findCurrentEntry (const std::vector<ListedPreset>& presets) const;
    int stepThroughPresets (const std::vector<ListedPreset>& presets, int direction);
    void makeCurrent (const juce::String& name, const juce::String& place);
    bool writePreset (const juce::String& name, const std::filesystem::path& file);

    juce::AudioProcessorValueTreeState& apvts;
    juce::Value currentPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
