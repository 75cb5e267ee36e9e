#pragma once

#include "SettingsCheck.h"
#include "SettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

// The editor's settings file: application "Zelk", suffix "settings", the one
// shared by every user of the machine (or the user's own when the shared one
// can't be written). It holds the window scale under "sizeRatio".
namespace EditorSettings
{
juce::PropertiesFile::Options options();

// The settings file in use, chosen as the framework's application properties
// choose it (the shared file when it can be written, otherwise the user's
// own, which falls back to the shared values), except that each file is read
// once and only the values its checked bytes hold are used. A file that
// isn't safe to read is replaced, as the framework replaces a file it can't
// parse, unless it is a folder or made read-only: such a file is left alone
// and not used. A read-only file that is safe is read but never written.
class Store
{
public:
    explicit Store (const juce::PropertiesFile::Options& settingsOptions = options());

    // The file to read and write the settings in; null when neither can be
    // used.
    SettingsFile* file() const noexcept { return inUse; }

private:
    std::unique_ptr<SettingsFile> shared, own;
    SettingsFile* inUse = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Store)
};

// Runs each time a settings file has been checked, before what was read is
// used; a test swaps the file there. Nothing runs in the plug-in.
void setAfterCheck (std::function<void (const juce::File&)> action);
} // namespace EditorSettings
