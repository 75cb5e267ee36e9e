#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace zelk::test
{
// The settings file the editor uses, opened the way the editor opens it:
// the machine-wide one, or with commonToAllUsers false the user's own.
inline juce::PropertiesFile::Options editorSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Zelk";
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    return options;
}

// Removes both settings files, so that the editor opens as the first time.
inline void removeEditorSettings()
{
    auto options = editorSettingsOptions();
    options.getDefaultFile().deleteFile();
    options.commonToAllUsers = false;
    options.getDefaultFile().deleteFile();
}
} // namespace zelk::test
