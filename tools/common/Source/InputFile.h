#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace zelk::host
{
// An input file opened once, for its checks and for the reader that reads
// it after them: nothing opens the path a second time, so a file swapped in
// after the checks is never read. On Linux the file is opened without
// blocking and checked once open, so a pipe or a device in its place is never
// read, and its length is the opened file's.
struct OpenedInput
{
    // Null when the file is not a regular file or can't be opened.
    std::unique_ptr<juce::InputStream> stream;

    // What was opened is not a regular file (a pipe, a device, a folder).
    bool notRegular = false;
};

OpenedInput openInputFile (const juce::File& file);

// A seam for tests: `hook` runs each time an input file has been checked,
// before JUCE's reader reads it, so that a test can replace the file in
// between. Empty (the default), nothing runs.
void setInputCheckedHook (std::function<void()> hook);

// Called by the readers between an input file's checks and JUCE's reading.
void inputChecked();
} // namespace zelk::host
