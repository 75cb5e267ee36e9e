#include "EditorSettings.h"

namespace EditorSettings
{
namespace
{
// Ours are a few hundred bytes: <PROPERTIES> holding <VALUE> elements.
constexpr juce::int64 maximumFileSize = 64 * 1024;
constexpr int maximumDepth = 8;

// The deepest element nesting of an XML text as the framework's reader sees
// it, or -1 when its markup can't be followed by this simple reading
// (comments, CDATA, unbalanced tags, unterminated quotes or declarations).
int elementDepth (const juce::String& text)
{
    int depth = 0, deepest = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (*p++ != '<')
            continue;

        const auto next = *p;
        if (next == '?')
        {
            // A declaration or processing instruction: the reader skips it
            // whole, so tags inside it must not count here either.
            ++p;
            const auto end = p.indexOf (juce::CharPointer_ASCII ("?>"));
            if (end < 0)
                return -1;

            p += end + 2;
            continue;
        }
        if (next == '!')
            return -1;

        if (next == '/')
        {
            if (--depth < 0)
                return -1;
            continue;
        }

        // An opening tag: find its end, a '>' outside quoted attribute values
        // (a value may hold "/>"), to see whether it closes itself.
        juce::juce_wchar previous = 0;
        while (! p.isEmpty() && *p != '>')
        {
            const auto c = *p++;
            if (c == '"' || c == '\'')
            {
                while (! p.isEmpty() && *p != c)
                    ++p;
                if (p.isEmpty())
                    return -1;
                ++p;
            }
            previous = c;
        }

        if (p.isEmpty())
            return -1;

        if (previous != '/')
            deepest = juce::jmax (deepest, ++depth);
    }

    return depth == 0 ? deepest : -1;
}
} // namespace

juce::PropertiesFile::Options options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Zelk";
    o.filenameSuffix = "settings";
    o.folderName = "";
    o.osxLibrarySubFolder = "Application Support";
    o.commonToAllUsers = true;
    return o;
}

bool isSafeToRead (const juce::File& file)
{
    if (! file.exists())
        return true;

    if (! file.existsAsFile() || file.getSize() > maximumFileSize)
        return false;

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return false;

    // Plain text only: no NULs (the framework's binary forms start with a
    // little-endian magic number and contain them).
    const auto* data = static_cast<const char*> (bytes.getData());
    for (size_t i = 0; i < bytes.getSize(); ++i)
        if (data[i] == 0)
            return false;

    const auto text = juce::String::fromUTF8 (data, (int) bytes.getSize());
    if (text.trimStart().isNotEmpty() && ! text.trimStart().startsWithChar ('<'))
        return false;

    const auto depth = elementDepth (text);
    return depth >= 0 && depth <= maximumDepth;
}

bool prepareFiles (const juce::PropertiesFile::Options& settingsOptions)
{
    auto o = settingsOptions;
    bool usable = true;

    for (const bool common : { true, false })
    {
        o.commonToAllUsers = common;
        const auto file = o.getDefaultFile();

        if (! isSafeToRead (file) && ! (file.deleteFile() && ! file.exists()))
            usable = false;
    }

    return usable;
}
} // namespace EditorSettings
