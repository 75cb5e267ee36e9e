#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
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

    /** The entries directly inside `parent` that stay within the preset
        folder, ordered by full path with letter case ignored (upper-cased,
        as the list shows them). Folders are left out when `filesOnly`. */
    std::vector<Path> sortedEntries (const Path& parent, bool filesOnly) const;

    /** Every preset file at any depth, depth first in the order the file
        system lists each folder; each real folder is entered once, so links
        that loop back end the search. */
    std::vector<Path> allPresetFiles() const;

    /** A regular file (following links) with the preset extension, letter case ignored. */
    static bool isPresetFile (const Path& path);

    /** A folder, following links. */
    static bool isFolder (const Path& path);

    /** The name of an entry as the list shows it: a preset file's name without
        its extension, a folder's whole name. Read from the name's own bytes,
        where a byte that begins no complete UTF-8 character (a Latin-1 name
        such as "caf\xe9") reads as U+FFFD. */
    static juce::String nameOf (const Path& entry);

    const Path folder;

private:
    const Path realFolder;
};
