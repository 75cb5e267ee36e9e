#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace zelk::host
{
// A seam for tests: `hook` runs each time an input file has been checked,
// before JUCE's reader reads it, so that a test can replace the file in
// between. Empty (the default), nothing runs.
void setInputCheckedHook (std::function<void()> hook);

// Called by the readers between an input file's checks and JUCE's reading.
void inputChecked();
} // namespace zelk::host
