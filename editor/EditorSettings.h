#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The editor's settings file: application "Zelk", suffix "settings", the one
// shared by every user of the machine (or the user's own when the shared one
// can't be written). It holds the window scale under "sizeRatio".
namespace EditorSettings
{
juce::PropertiesFile::Options options();

// A settings file is only handed to the framework's parser when it looks like
// one we write: plain XML, small, shallow. Anything else (a huge file, deep
// nesting, the framework's binary or compressed forms) could exhaust memory
// or the stack while it is read. A missing file counts as safe.
bool isSafeToRead (const juce::File& file);

// Gets both candidate files (shared and per-user) ready to be opened: one
// that isn't safe to read is removed, as the framework would replace any file
// it can't parse. Returns false when such a file is still there (it can't be
// removed), in which case the settings must not be opened at all.
bool prepareFiles (const juce::PropertiesFile::Options& settingsOptions);
} // namespace EditorSettings
