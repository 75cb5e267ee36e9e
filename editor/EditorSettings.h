#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// The editor's settings file: application "Zelk", suffix "settings", the one
// shared by every user of the machine (or the user's own when the shared one
// can't be written). It holds the window scale under "sizeRatio".
namespace EditorSettings
{
juce::PropertiesFile::Options options();

// A settings file is only handed to the framework's parser when it is a
// regular file, small, and holds exactly what the framework writes: a
// PROPERTIES element of VALUE elements with a name and a value free of
// markup. The framework's reader hangs on some other markup, and its writer
// parses again any value that looks like XML. A missing file counts as safe.
bool isSafeToRead (const juce::File& file);

// The settings file in use, opened as the framework's application properties
// would open it (the shared file when it can be written, otherwise the
// user's own, which falls back to the shared values), except that no file
// reaches the framework unless it is safe to read. A file that isn't is
// replaced, as the framework replaces a file it can't parse, unless it is a
// folder or made read-only: such a file is left alone and not used. A
// read-only file that is safe is read but never written.
class Store
{
public:
    explicit Store (const juce::PropertiesFile::Options& settingsOptions = options());

    // The file to read and write the settings in; null when neither can be
    // used.
    juce::PropertiesFile* file() const noexcept { return inUse; }

private:
    std::unique_ptr<juce::PropertiesFile> shared, own;
    juce::PropertiesFile* inUse = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Store)
};
} // namespace EditorSettings
