#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <set>
#include <vector>

// The preset folder as it is on disk, walked through std::filesystem: a file
// name from the folder may be any bytes (a Latin-1 name on Linux), which
// juce::String and juce::File can't hold safely, so paths stay as the file
// system spells them and only names meant for people become text.
//
// The folder's entries may be symbolic links: only entries whose real
// location is inside the folder count, so a link never leads to files
// elsewhere. Only regular files with the preset extension are presets:
// reading a pipe or a device of that name could wait forever.
class PresetFolder
{
public:
    using Path = std::filesystem::path;

    explicit PresetFolder (const juce::File& folderToUse);

    /** True when `path` really lives inside the preset folder (links resolved). */
    bool contains (const Path& path) const;

    /** The entries directly inside `parent` (a folder inside the preset
        folder, or the folder itself) that stay within the preset folder,
        ordered by full path with letter case ignored (upper-cased, as the
        list shows them). Folders are left out when `filesOnly`. */
    std::vector<Path> sortedEntries (const Path& parent, bool filesOnly) const;

    /** Every preset file at any depth, in the order a search by name
        prefers them: those at the top of the folder, then those of the list's
        sub-folders in list order, then deeper ones (each folder's files in
        file-name order before its sub-folders'). The order never depends on
        the order in which the file system lists a folder. Each real folder is
        entered once, so links that loop back end the search. */
    std::vector<Path> allPresetFiles() const;

    /** Where `entry`, a file of the list, lies in the preset folder, as text
        with "/" between the names: "Drums/Kick.preset", "Bass.preset". Each
        name reads as nameOf reads it. Empty for anything else: a path
        outside the folder, the folder itself, or deeper than one sub-folder. */
    juce::String placeOf (const Path& entry) const;

    /** A regular file (following links) with the preset extension, letter case ignored. */
    static bool isPresetFile (const Path& path);

    /** A name with the preset extension, letter case ignored, whatever the file is. */
    static bool hasPresetExtension (const Path& path);

    /** A folder, following links. */
    static bool isFolder (const Path& path);

    /** The name of an entry as the list shows it: a preset file's name without
        its extension, a folder's whole name. Read from the name's own bytes,
        where a byte that begins no complete UTF-8 character (a Latin-1 name
        such as "caf\xe9") reads as U+FFFD. */
    static juce::String nameOf (const Path& entry);

    const Path folder;

private:
    void collectDeeperFiles (const Path& parent, std::set<Path>& visitedFolders, std::vector<Path>& found) const;

    const Path realFolder;
};
