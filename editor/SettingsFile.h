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

    // The file the settings are read from and saved to.
    const juce::File& getFile() const noexcept { return file; }

    // Writes the settings now; false when they could not be written.
    bool save();
    // Writes the settings when a value has changed since the last save;
    // false when that write fails.
    bool saveIfNeeded();

private:
    // The text save() writes.
    juce::MemoryBlock textToSave();

    void propertyChanged() override;
    void timerCallback() override;

    const juce::File file;
    const juce::PropertiesFile::Options options;
    juce::StringPairArray storedValues;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};
} // namespace EditorSettings
