#include "SettingsFile.h"

#include "SettingsCheck.h"

#include <vector>

namespace EditorSettings
{
namespace
{
std::unique_ptr<juce::XmlElement> valueElement (const juce::String& name, const juce::String& value)
{
    auto element = std::make_unique<juce::XmlElement> ("VALUE");
    element->setAttribute ("name", name);
    element->setAttribute ("val", value);
    return element;
}

// At least what the element takes in the document: written alone it lacks
// the two spaces of indentation and, when its attributes wrap, two more
// before the second one; its own line end stands for the one before it.
std::size_t sizeInDocument (const juce::XmlElement& value)
{
    return (std::size_t) value.toString (juce::XmlElement::TextFormat().withoutHeader()).getNumBytesAsUTF8() + 4;
}

// The header and the PROPERTIES element around the values.
constexpr std::size_t documentFrame = 256;

juce::MemoryBlock textOf (const std::vector<std::unique_ptr<juce::XmlElement>>& values, const std::vector<bool>& keep)
{
    juce::XmlElement document ("PROPERTIES");

    // Prepended from the last: appending walks the whole list each time.
    for (auto i = values.size(); i-- > 0;)
        if (keep[i])
            document.prependChildElement (new juce::XmlElement (*values[i]));

    const auto text = document.toString();
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}
} // namespace

SettingsFile::SettingsFile (const juce::PropertiesFile::Options& settingsOptions, const juce::XmlElement* stored)
    : juce::PropertySet (settingsOptions.ignoreCaseOfKeyNames),
      file (settingsOptions.getDefaultFile()),
      options (settingsOptions),
      storedValues (settingsOptions.ignoreCaseOfKeyNames)
{
    if (stored == nullptr)
        return;

    // As the framework reads its own form.
    for (const auto* value : stored->getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = value->getStringAttribute ("name");

        if (name.isNotEmpty())
            storedValues.set (name, value->getStringAttribute ("val"));
    }

    getAllProperties().addArray (storedValues);
}

SettingsFile::~SettingsFile() { saveIfNeeded(); }

juce::MemoryBlock SettingsFile::textToSave()
{
    const juce::ScopedLock sl (getLock());
    const auto& keys = getAllProperties().getAllKeys();
    const auto& values = getAllProperties().getAllValues();

    std::vector<std::unique_ptr<juce::XmlElement>> elements;
    std::vector<bool> setHere, keep;
    std::size_t size = documentFrame;

    for (int i = 0; i < keys.size(); ++i)
    {
        elements.push_back (valueElement (keys[i], values[i]));
        const bool changed = ! storedValues.containsKey (keys[i]) || storedValues[keys[i]] != values[i];
        setHere.push_back (changed);

        if (changed)
            size += sizeInDocument (*elements.back());
    }

    // Then the values it was read with, in their order, while they fit.
    keep = setHere;

    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (setHere[i])
            continue;

        const auto needed = sizeInDocument (*elements[i]);
        keep[i] = size + needed <= maximumFileSize;

        if (keep[i])
            size += needed;
    }

    auto text = textOf (elements, keep);

    // The count above is generous; should it still fall short, the values
    // set here alone.
    if (check (text.getData(), text.getSize()).safe)
        return text;

    return textOf (elements, setHere);
}

bool SettingsFile::save()
{
    const juce::ScopedLock sl (getLock());
    stopTimer();

    if (options.doNotSave || file == juce::File() || file.isDirectory()
        || ! file.getParentDirectory().createDirectory())
        return false;

    const auto text = textToSave();

    // As the framework writes: a new file moved into place.
    juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (text.getData(), text.getSize()))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return false;

    needsWriting = false;
    return true;
}

bool SettingsFile::saveIfNeeded()
{
    const juce::ScopedLock sl (getLock());
    return ! needsWriting || save();
}

void SettingsFile::propertyChanged()
{
    needsWriting = true;

    if (options.millisecondsBeforeSaving > 0)
        startTimer (options.millisecondsBeforeSaving);
    else if (options.millisecondsBeforeSaving == 0)
        saveIfNeeded();
}

void SettingsFile::timerCallback() { saveIfNeeded(); }
} // namespace EditorSettings
