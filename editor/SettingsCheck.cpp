#include "SettingsCheck.h"

#include "RegularFile.h"
#include "SafeXml.h"

namespace EditorSettings
{
namespace
{
// A value the framework's writer would take for XML and parse again.
bool holdsMarkup (const juce::String& value) { return value.containsChar ('<'); }

// The framework's reader takes at most 8 hex or 12 decimal digits of a
// character reference and reads the rest as text, so a longer one (leading
// zeros are allowed) means one character to expat and another, a '<' say,
// followed by text, to it.
bool hasOverlongCharacterReference (const char* text, std::size_t size)
{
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
} // namespace

Reading check (const void* data, std::size_t size)
{
    Reading reading;

    // An empty file is what the framework makes of it too: no settings.
    if (size == 0)
    {
        reading.safe = true;
        return reading;
    }

    if (data == nullptr || size > maximumFileSize
        || hasOverlongCharacterReference (static_cast<const char*> (data), size))
        return reading;

    auto root = SafeXml::parseElementsOnly (data, size);
    if (root == nullptr || ! hasTheFrameworksShape (*root))
        return reading;

    reading.safe = true;
    reading.values = std::move (root);
    return reading;
}

Reading read (const juce::File& file)
{
    if (! file.exists() && ! file.isSymbolicLink())
        return check (nullptr, 0);

    juce::MemoryBlock bytes;
    if (RegularFile::read (file, maximumFileSize, bytes) != RegularFile::Problem::none)
        return {};

    return check (bytes.getData(), bytes.getSize());
}

bool isSafeToRead (const juce::File& file) { return read (file).safe; }
} // namespace EditorSettings
