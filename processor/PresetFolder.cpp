#include "PresetFolder.h"

#include "PresetManager.h"
#include "RegularFile.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <system_error>

namespace
{
namespace fs = std::filesystem;

// Where a file really lives, with every symbolic link on the way resolved;
// empty when it can't be resolved (a dangling link, a vanished file).
fs::path realPathOf (const juce::File& file)
{
    std::error_code error;
    auto realPath = fs::canonical (RegularFile::pathOf (file), error);
    return error ? fs::path() : realPath;
}

bool isInside (const fs::path& realPath, const fs::path& realFolder)
{
    return ! realFolder.empty() && ! realPath.empty()
           && std::mismatch (realFolder.begin(), realFolder.end(), realPath.begin(), realPath.end()).first
                  == realFolder.end();
}

// By full path with letter case ignored; names that differ in letter case
// only (two files on a file system that tells them apart) by their exact
// text, so that the list's order never depends on the order of the folder.
// By full path with letter case ignored; paths that differ in letter case
// only (two files on a file system that tells them apart) by their bytes, so
// that the list's order never depends on the order of the folder.
struct FileNameOrder
{
    static int compareElements (const juce::File& first, const juce::File& second)
    {
        const auto& firstPath = first.getFullPathName();
        const auto& secondPath = second.getFullPathName();
        const auto ignoringCase = firstPath.compareIgnoreCase (secondPath);
        return ignoringCase != 0 ? ignoringCase : std::strcmp (firstPath.toRawUTF8(), secondPath.toRawUTF8());
    }
};

// The bytes of the character starting with `lead`, or 0 when no character
// starts with it.
int utf8SequenceLength (unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xe0) == 0xc0)
        return 2;
    if ((lead & 0xf0) == 0xe0)
        return 3;
    if ((lead & 0xf8) == 0xf0)
        return 4;
    return 0;
}

// Each complete character of `bytes` as JUCE reads it; U+FFFD for each byte
// that begins none (or one that JUCE would read as an ASCII character).
juce::String readableText (const std::string& bytes)
{
    if (juce::CharPointer_UTF8::isValidString (bytes.c_str(), (int) bytes.size()))
        return juce::String::fromUTF8 (bytes.c_str(), (int) bytes.size());

    juce::String text;
    const auto* position = bytes.c_str();
    const auto* const end = position + bytes.size();

    while (position < end)
    {
        const auto length = utf8SequenceLength ((unsigned char) *position);

        if (length > 0 && end - position >= length && juce::CharPointer_UTF8::isValidString (position, length)
            && (length == 1 || *juce::CharPointer_UTF8 (position) >= 0x80))
        {
            text += juce::String (juce::CharPointer_UTF8 (position), juce::CharPointer_UTF8 (position + length));
            position += length;
        }
        else
        {
            text += juce::String::charToString (0xfffd);
            ++position;
        }
    }

    return text;
}

// The entry's own file name, as the file system spells it. JUCE's own name
// functions count characters, which a name that isn't UTF-8 throws off.
fs::path fileNameOf (const juce::File& entry) { return RegularFile::pathOf (entry).filename(); }

juce::String textOf (const fs::path& name)
{
#if JUCE_WINDOWS
    return juce::String (name.c_str());
#else
    return readableText (name.native());
#endif
}

void collectPresetFiles (const fs::path& realFolder, const juce::File& folder, std::set<fs::path>& visitedFolders,
                         juce::Array<juce::File>& found)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();
        const auto realPath = realPathOf (file);

        if (! isInside (realPath, realFolder))
            continue;

        if (entry.isDirectory())
        {
            if (visitedFolders.insert (realPath).second)
                collectPresetFiles (realFolder, file, visitedFolders, found);
        }
        else if (PresetFolder::isPresetFile (file))
        {
            found.add (file);
        }
    }
}
} // namespace

PresetFolder::PresetFolder (const juce::File& folderToUse) : folder (folderToUse), realFolder (realPathOf (folder)) {}

bool PresetFolder::contains (const juce::File& file) const { return isInside (realPathOf (file), realFolder); }

juce::Array<juce::File> PresetFolder::sortedEntries (const juce::File& parent, int whatToLookFor) const
{
    juce::Array<juce::File> entries;

    if (realFolder.empty())
        return entries;

    FileNameOrder order;

    for (const auto& entry : juce::RangedDirectoryIterator (parent, false, "*", whatToLookFor))
        if (contains (entry.getFile()))
            entries.addSorted (order, entry.getFile());

    return entries;
}

juce::Array<juce::File> PresetFolder::allPresetFiles() const
{
    juce::Array<juce::File> files;

    if (! realFolder.empty())
    {
        std::set<fs::path> visitedFolders { realFolder };
        collectPresetFiles (realFolder, folder, visitedFolders, files);
    }

    return files;
}

bool PresetFolder::isPresetFile (const juce::File& file)
{
    const auto name = textOf (fileNameOf (file));
    return name.endsWithIgnoreCase (PresetManager::extension) && RegularFile::isRegularFile (file);
}

juce::String PresetFolder::nameOf (const juce::File& entry)
{
    const auto name = textOf (fileNameOf (entry));

    // "x.preset" is "x"; a file named ".preset" keeps its whole name.
    if (name.endsWithIgnoreCase (PresetManager::extension) && name.length() > PresetManager::extension.length()
        && ! entry.isDirectory())
        return name.dropLastCharacters (PresetManager::extension.length());

    return name;
}
