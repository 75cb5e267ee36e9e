#include "EditorSettings.h"

#include "SafeXml.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace EditorSettings
{
namespace
{
// Ours are a few hundred bytes: <PROPERTIES> holding <VALUE> elements.
constexpr std::size_t maximumFileSize = 64 * 1024;

// A value the framework's writer would take for XML and parse again.
bool holdsMarkup (const juce::String& value) { return value.containsChar ('<'); }

// The framework's reader takes at most 8 hex or 12 decimal digits of a
// character reference and reads the rest as text, so a longer one (leading
// zeros are allowed) means one character to expat and another, a '<' say,
// followed by text, to it.
bool hasOverlongCharacterReference (const juce::MemoryBlock& bytes)
{
    const auto* text = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    for (size_t i = 0; i + 1 < size; ++i)
    {
        if (text[i] != '&' || text[i + 1] != '#')
            continue;

        auto digit = i + 2;
        const bool hex = digit < size && (text[digit] == 'x' || text[digit] == 'X');
        if (hex)
            ++digit;

        size_t digits = 0;
        for (; digit < size && text[digit] != ';'; ++digit)
            ++digits;

        if (digits > (hex ? 8u : 12u))
            return true;
    }

    return false;
}

// Exactly the framework's form: PROPERTIES without attributes, holding only
// VALUE elements with "name" and "val" and nothing else.
bool hasTheFrameworksShape (const juce::XmlElement& root)
{
    if (! root.hasTagName ("PROPERTIES") || root.getNumAttributes() != 0)
        return false;

    for (const auto* value : root.getChildIterator())
    {
        if (! value->hasTagName ("VALUE") || value->getNumAttributes() != 2 || value->getNumChildElements() != 0
            || ! value->hasAttribute ("name") || ! value->hasAttribute ("val")
            || holdsMarkup (value->getStringAttribute ("val")))
            return false;
    }

    return true;
}

// A file that must not be written: no write permission for us, or, for
// accounts that may write anything, none for anybody (chmod a-w).
bool isReadOnly (const juce::File& file)
{
    if (! file.hasWriteAccess())
        return true;

#if ! JUCE_WINDOWS
    struct stat info
    {
    };
    if (::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
#endif

    return false;
}

struct Candidate
{
    juce::PropertiesFile::Options options;
    bool usable = false; // missing, or safe for the framework to read
    bool writable = false; // the framework may save it
};

// Checks one of the two files, replacing it where the framework would.
Candidate prepare (const juce::PropertiesFile::Options& settingsOptions, bool common)
{
    Candidate candidate { settingsOptions };
    candidate.options.commonToAllUsers = common;
    const auto file = candidate.options.getDefaultFile();

    if (file == juce::File())
        return candidate;

    const auto present = file.exists() || file.isSymbolicLink();
    const auto readOnly = present && isReadOnly (file);

    if (isSafeToRead (file))
        candidate.usable = true;
    else if (! file.isDirectory() && ! readOnly)
        candidate.usable = file.deleteFile() && ! file.exists() && ! file.isSymbolicLink();

    candidate.writable = candidate.usable && ! readOnly;
    candidate.options.doNotSave = ! candidate.writable;
    return candidate;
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
    if (! file.exists() && ! file.isSymbolicLink())
        return true;

    juce::MemoryBlock bytes;
    if (! SafeXml::readRegularFile (file, maximumFileSize, bytes))
        return false;

    // An empty file is what the framework makes of it too: no settings.
    if (bytes.isEmpty())
        return true;

    if (hasOverlongCharacterReference (bytes))
        return false;

    const auto root = SafeXml::parseElementsOnly (bytes.getData(), bytes.getSize());
    return root != nullptr && hasTheFrameworksShape (*root);
}

Store::Store (const juce::PropertiesFile::Options& settingsOptions)
{
    const auto sharedFile = prepare (settingsOptions, true);

    // As the framework decides: the shared file when it can be saved. The
    // user's own file is only looked at (and replaced) when it is needed.
    if (sharedFile.usable)
    {
        shared = std::make_unique<juce::PropertiesFile> (sharedFile.options);

        if (sharedFile.writable && shared->save())
        {
            inUse = shared.get();
            return;
        }
    }

    const auto ownFile = prepare (settingsOptions, false);

    if (ownFile.usable)
    {
        own = std::make_unique<juce::PropertiesFile> (ownFile.options);
        own->setFallbackPropertySet (shared.get());
        inUse = own.get();
    }
}
} // namespace EditorSettings
