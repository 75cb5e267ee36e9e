#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

// One settings file as the editor uses it: a property set filled from the
// values its checked bytes hold (never from a reading of its own), saved in
// the framework's application-properties form, a few seconds after the last
// change and when it goes, as the framework's properties file saves.
//
// What it saves always reads back: the values set here are written, and the
// values it was read with are kept only while the file stays within the
// size that is read. The writer escapes characters the reader took raw ('>'
// becomes "&gt;", 'é' "&#233;"), so a file that passed may grow past it.
namespace EditorSettings
{
class SettingsFile : public juce::PropertySet, private juce::Timer
{
public:
    // `stored` is the PROPERTIES element read from the file, or null.
    SettingsFile (const juce::PropertiesFile::Options& options, const juce::XmlElement* stored);
    ~SettingsFile() override;

    const juce::File& getFile() const noexcept { return file; }

    bool save();
    bool saveIfNeeded();
    bool needsToBeSaved() const;

    // The text save() writes.
    juce::MemoryBlock textToSave();

private:
    void propertyChanged() override;
    void timerCallback() override;

    const juce::File file;
    const juce::PropertiesFile::Options options;
    juce::StringPairArray storedValues;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};
} // namespace EditorSettings
