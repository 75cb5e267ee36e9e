#include "PresetFolder.h"

#include "PresetManager.h"
#include "RegularFile.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace
{
namespace fs = std::filesystem;

// Where a path really leads, with every symbolic link on the way resolved;
// empty when it can't be resolved (a dangling link, a vanished file).
fs::path realPathOf (const fs::path& path)
{
    std::error_code error;
    auto realPath = fs::canonical (path, error);
    return error ? fs::path() : realPath;
}

bool isInside (const fs::path& realPath, const fs::path& realFolder)
{
    return ! realFolder.empty() && ! realPath.empty()
           && std::mismatch (realFolder.begin(), realFolder.end(), realPath.begin(), realPath.end()).first
                  == realFolder.end();
}

#if ! JUCE_WINDOWS
// The code point of the UTF-8 character at the start of `bytes` and its
// length in bytes, or a length of 0 when no character starts there: a byte
// that can't lead, a sequence cut short, an overlong form (C0 AF for '/',
// C0 80 for NUL) or a code point past U+10FFFF. An encoded surrogate reads
// as the surrogate, as JUCE reads it: a name holding one is listed and loads,
// but a state can't hold it (see StateReader::canHoldName).
std::pair<juce::juce_wchar, int> decodeCharacter (const unsigned char* bytes, std::size_t available)
{
    const auto lead = bytes[0];

    if (lead < 0x80)
        return { (juce::juce_wchar) lead, 1 };

    // The length and the smallest code point that needs it, so shorter
    // (overlong) spellings of a character are refused.
    int length = 0;
    juce::uint32 code = 0, smallest = 0;

    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2, code = lead & 0x1fu, smallest = 0x80;
    else if ((lead & 0xf0) == 0xe0)
        length = 3, code = lead & 0x0fu, smallest = 0x800;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, code = lead & 0x07u, smallest = 0x10000;
    else
        return { 0, 0 };

    if (available < (std::size_t) length)
        return { 0, 0 };

    for (int i = 1; i < length; ++i)
    {
        if ((bytes[i] & 0xc0) != 0x80)
            return { 0, 0 };

        code = (code << 6) | (bytes[i] & 0x3fu);
    }

    if (code < smallest || code > 0x10ffff)
        return { 0, 0 };

    return { (juce::juce_wchar) code, length };
}

// Each character of `bytes` that UTF-8 spells in exactly one way; U+FFFD for
// each byte that begins none. The text is built from the decoded code
// points: handed to juce::String as UTF-8, a name that isn't would be read
// past its end, and one with an overlong form would read as '/' or "..".
juce::String readableText (const std::string& bytes)
{
    std::u32string characters;
    const auto* position = reinterpret_cast<const unsigned char*> (bytes.data());
    auto left = bytes.size();

    while (left > 0)
    {
        const auto [code, length] = decodeCharacter (position, left);
        const auto used = length > 0 ? (std::size_t) length : 1;

        characters.push_back (length > 0 && code != 0 ? (char32_t) code : U'\xfffd');
        position += used;
        left -= used;
    }

    return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::juce_wchar*> (characters.c_str())));
}
#endif

juce::String textOf (const fs::path& path)
{
#if JUCE_WINDOWS
    return juce::String (path.c_str());
#else
    return readableText (path.native());
#endif
}

// By full path with letter case ignored; paths that differ in letter case
// only (two files on a file system that tells them apart) by their bytes, so
// that the list's order never depends on the order of the folder.
struct Listed
{
    fs::path path;
    juce::String text;

    bool operator<(const Listed& other) const
    {
        const auto ignoringCase = text.compareIgnoreCase (other.text);
        return ignoringCase != 0 ? ignoringCase < 0 : path.native() < other.path.native();
    }
};

// The entries directly inside `folder`, as the file system lists them, each
// with the type the listing gave it where it gave one.
std::vector<fs::directory_entry> entriesOf (const fs::path& folder)
{
    std::vector<fs::directory_entry> entries;
    std::error_code error;

    for (fs::directory_iterator it (folder, error), end; ! error && it != end; it.increment (error))
        entries.push_back (*it);

    return entries;
}

bool endsWithPresetExtension (const juce::String& fileName)
{
    return fileName.endsWithIgnoreCase (PresetManager::extension);
}
} // namespace

PresetFolder::PresetFolder (const juce::File& folderToUse)
    : folder (RegularFile::pathOf (folderToUse)), realFolder (realPathOf (folder))
{
}

bool PresetFolder::contains (const Path& path) const { return isInside (realPathOf (path), realFolder); }

std::vector<PresetFolder::Path> PresetFolder::sortedEntries (const Path& parent, bool filesOnly) const
{
    std::vector<Listed> listed;

    if (realFolder.empty() || ! contains (parent))
        return {};

    // Inside a folder that lies inside, only a link can lead out: the others
    // need no resolving, which keeps a large folder quick to list.
    for (auto& entry : entriesOf (parent))
    {
        std::error_code error;
        const auto isLink = entry.is_symlink (error);

        if (error || (isLink && ! contains (entry.path())))
            continue;

        if (filesOnly && (isLink ? isFolder (entry.path()) : entry.is_directory (error)))
            continue;

        listed.push_back ({ entry.path(), textOf (entry.path()) });
    }

    std::sort (listed.begin(), listed.end());

    std::vector<Path> entries;
    for (auto& entry : listed)
        entries.push_back (std::move (entry.path));

    return entries;
}

std::vector<PresetFolder::Path> PresetFolder::allPresetFiles() const
{
    std::vector<Path> files;

    if (realFolder.empty())
        return files;

    const auto top = sortedEntries (folder, false);

    for (const auto& entry : top)
        if (isPresetFile (entry))
            files.push_back (entry);

    // The listed sub-folders' presets in list order, before anything deeper.
    std::vector<Path> folders;
    for (const auto& entry : top)
    {
        if (! isFolder (entry))
            continue;

        folders.push_back (entry);

        for (const auto& file : sortedEntries (entry, true))
            if (isPresetFile (file))
                files.push_back (file);
    }

    // Each real folder is entered once, so links that loop back end the
    // search; the folders listed one level down are searched below that.
    std::set<Path> visitedFolders { realFolder };
    for (const auto& listedFolder : folders)
        visitedFolders.insert (realPathOf (listedFolder));

    for (const auto& listedFolder : folders)
        collectDeeperFiles (listedFolder, visitedFolders, files);

    return files;
}

void PresetFolder::collectDeeperFiles (const Path& parent, std::set<Path>& visitedFolders,
                                       std::vector<Path>& found) const
{
    for (const auto& entry : sortedEntries (parent, false))
    {
        if (! isFolder (entry) || ! visitedFolders.insert (realPathOf (entry)).second)
            continue;

        for (const auto& file : sortedEntries (entry, true))
            if (isPresetFile (file))
                found.push_back (file);

        collectDeeperFiles (entry, visitedFolders, found);
    }
}

juce::String PresetFolder::placeOf (const Path& entry) const
{
    // Only the paths the list itself is made of: the folder's own path, then
    // one or two names, none of them "." or "..".
    const auto relative = entry.lexically_relative (folder);
    juce::StringArray names;

    for (const auto& name : relative)
    {
        if (name.empty() || name == "." || name == "..")
            return {};

        names.add (textOf (name));
    }

    if (names.isEmpty() || names.size() > 2 || folder / relative != entry)
        return {};

    return names.joinIntoString ("/");
}

bool PresetFolder::isPresetFile (const Path& path)
{
    std::error_code error;
    return hasPresetExtension (path) && fs::is_regular_file (path, error);
}

bool PresetFolder::hasPresetExtension (const Path& path) { return endsWithPresetExtension (textOf (path.filename())); }

bool PresetFolder::isFolder (const Path& path)
{
    std::error_code error;
    return fs::is_directory (path, error);
}

juce::String PresetFolder::nameOf (const Path& entry)
{
    const auto name = textOf (entry.filename());

    // "x.preset" is "x"; a file named ".preset" keeps its whole name.
    if (endsWithPresetExtension (name) && name.length() > PresetManager::extension.length() && ! isFolder (entry))
        return name.dropLastCharacters (PresetManager::extension.length());

    return name;
}
