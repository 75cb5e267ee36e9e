#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// A file from outside opened once, for its checks and for whatever reads it
// after them: nothing opens the path a second time, so a file swapped in
// after the checks is never read. The path is looked at before opening (a
// device may act on being opened), the file is opened without blocking and
// checked again once open, so a pipe or a device in its place is never read,
// and its length is the opened file's.
namespace RegularFile
{
struct Opened
{
    // Null when the file is not a regular file or can't be opened.
    std::unique_ptr<juce::InputStream> stream;

    // What the path names is not a regular file (a pipe, a device, a folder).
    bool notRegular = false;
};

Opened open (const juce::File& file);
} // namespace RegularFile
