#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// The check every settings file passes before anything of it is used. The
// file is read once, through one descriptor; what is used afterwards are the
// values parsed from those very bytes, never a second reading of the path.
namespace EditorSettings
{
// Ours are a few hundred bytes: <PROPERTIES> holding <VALUE> elements.
constexpr std::size_t maximumFileSize = 64 * 1024;

struct Reading
{
    bool safe = false; // missing, empty, or small and of the framework's form
    std::unique_ptr<juce::XmlElement> values; // the PROPERTIES element, if any
};

// A settings text is only accepted when it is small and holds exactly what
// the framework writes: a PROPERTIES element of VALUE elements with a name
// and a value free of markup. The framework's reader hangs on some other
// markup, and its writer parses again any value that looks like XML.
Reading check (const void* data, std::size_t size);

// The file's bytes, read once when it is a regular file (a pipe, a device or
// a folder in its place is never read), then checked. A missing file counts
// as safe and empty.
Reading read (const juce::File& file);

bool isSafeToRead (const juce::File& file);
} // namespace EditorSettings
