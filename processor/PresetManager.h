#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The user's presets: one ".preset" file per preset in the preset folder under
// the user's documents, each holding the whole parameter state as XML text.
//
// The name of the current preset has no copy here: it lives in the state
// tree's "presetName" property, so it travels with the host's saved state and
// with every preset file. Whenever the state tree is replaced (a preset load,
// a host state restore) the manager re-binds to the new tree.
//
// A preset name is a plain file name. Names that could reach outside the
// preset folder or into one of its sub-folders are ignored by every
// operation, like an empty name; a name too long for the file system, or
// with a character a state can't hold (the name goes into the state), is
// refused by a save only (see checkPresetName).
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
        nonCharacter, // U+FFFE, U+FFFF, a lone surrogate: a state can't hold it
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

    // Deletes the top-level file of preset `name`; clears the current name
    // when the file was deleted. Presets in sub-folders are never deleted.
    void deletePreset (const juce::String& name);

    // Replaces the parameter state with the preset file `name`, searched for
    // at any depth of the preset folder with letter case ignored (the last
    // match found wins), and makes the file's own name the current name; a
    // file name that a state can't hold (StateReader::canHoldName) leaves no
    // current name instead. A missing or malformed file changes nothing;
    // parameter values in the file that aren't finite numbers leave those
    // parameters as they are.
    void loadPreset (const juce::String& name);

    // Load the preset after or before the current one in getAllPresets(),
    // wrapping around at the ends; an unlisted current name steps to the first
    // (next) or last (previous) preset. Entries that fail to load, or whose
    // name a state can't hold, are passed over in the same direction. Return
    // the index of the preset loaded, or -1 when there are no presets or none
    // of them could be loaded.
    int loadNextPreset();
    int loadPreviousPreset();

    // The presets of the top level and of each sub-folder one level down,
    // sub-folders in place of their names, in file-name order. Only regular
    // files are presets.
    juce::StringArray getAllPresets() const;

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
    // Replaces the parameter state with the last of `presetFiles` named
    // `name` (letter case ignored); false when there is none or it is refused.
    bool applyPreset (const juce::String& name, const juce::Array<juce::File>& presetFiles);
    int stepThroughPresets (int direction);

    juce::AudioProcessorValueTreeState& apvts;
    juce::Value currentPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
