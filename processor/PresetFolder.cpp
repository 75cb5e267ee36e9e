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
// that begins none (or begins one that JUCE would read as an ASCII
// character). Only checked sequences reach juce::String: built from a
// zero-terminated text that isn't UTF-8, it writes past its own buffer.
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

// The entries directly inside `folder`, as the file system lists them.
std::vector<fs::path> entriesOf (const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;

    for (fs::directory_iterator it (folder, error), end; ! error && it != end; it.increment (error))
        entries.push_back (it->path());

    return entries;
}

void collectPresetFiles (const fs::path& realFolder, const fs::path& folder, std::set<fs::path>& visitedFolders,
                         std::vector<fs::path>& found)
{
    for (const auto& entry : entriesOf (folder))
    {
        const auto realPath = realPathOf (entry);

        if (! isInside (realPath, realFolder))
            continue;

        if (PresetFolder::isFolder (entry))
        {
            if (visitedFolders.insert (realPath).second)
                collectPresetFiles (realFolder, entry, visitedFolders, found);
        }
        else if (PresetFolder::isPresetFile (entry))
        {
            found.push_back (entry);
        }
    }
}

bool hasPresetExtension (const juce::String& fileName)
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

    if (! realFolder.empty())
        for (auto& entry : entriesOf (parent))
            if (contains (entry) && ! (filesOnly && isFolder (entry)))
                listed.push_back ({ entry, textOf (entry) });

    std::sort (listed.begin(), listed.end());

    std::vector<Path> entries;
    for (auto& entry : listed)
        entries.push_back (std::move (entry.path));

    return entries;
}

std::vector<PresetFolder::Path> PresetFolder::allPresetFiles() const
{
    std::vector<Path> files;

    if (! realFolder.empty())
    {
        std::set<Path> visitedFolders { realFolder };
        collectPresetFiles (realFolder, folder, visitedFolders, files);
    }

    return files;
}

bool PresetFolder::isPresetFile (const Path& path)
{
    std::error_code error;
    return hasPresetExtension (textOf (path.filename())) && fs::is_regular_file (path, error);
}

bool PresetFolder::isFolder (const Path& path)
{
    std::error_code error;
    return fs::is_directory (path, error);
}

juce::String PresetFolder::nameOf (const Path& entry)
{
    const auto name = textOf (entry.filename());

    // "x.preset" is "x"; a file named ".preset" keeps its whole name.
    if (hasPresetExtension (name) && name.length() > PresetManager::extension.length() && ! isFolder (entry))
        return name.dropLastCharacters (PresetManager::extension.length());

    return name;
}
