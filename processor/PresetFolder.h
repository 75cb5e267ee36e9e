#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>

// The preset folder as it is on disk. Its entries may be symbolic links: only
// entries whose real location is inside the folder count, so a link never
// leads to files elsewhere. Only regular files with the preset extension are
// presets: reading a pipe or a device of that name could wait forever.
class PresetFolder
{
public:
    explicit PresetFolder (const juce::File& folderToUse);

    /** True when `file` really lives inside the preset folder (links resolved). */
    bool contains (const juce::File& file) const;

    /** The entries directly inside `folder` that stay within the preset folder,
        ordered by full path with letter case ignored (upper-cased, as the list
        shows them). `whatToLookFor` is juce::File::findFiles or
        juce::File::findFilesAndDirectories. */
    juce::Array<juce::File> sortedEntries (const juce::File& folder, int whatToLookFor) const;

    /** Every preset file at any depth, depth first in the order the file
        system lists each folder; each real folder is entered once, so links
        that loop back end the search. */
    juce::Array<juce::File> allPresetFiles() const;

    /** A regular file (following links) with the preset extension, letter case ignored. */
    static bool isPresetFile (const juce::File& file);

    /** The name of an entry as the list shows it: a preset file's name without
        its extension, a folder's whole name. Read from the name's own bytes,
        where a byte that begins no complete UTF-8 character (a Latin-1 name
        such as "caf\xe9") reads as U+FFFD, so such a name still shows and
        goes into a state as readable text. */
    static juce::String nameOf (const juce::File& entry);

    const juce::File folder;

private:
    const std::filesystem::path realFolder;
};
