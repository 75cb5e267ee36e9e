#pragma once

#include "AAXHostOptions.h"

#include <iosfwd>

namespace zelk::host
{
// The whole run of zelk-aaxhost for a set of options: load and register the
// module, create an instance, restore chunks, set parameters, list, open the
// editor, render and report, save chunks. Results go to out, progress and
// warnings to err. Throws HostError or aaxhost::HostFailure on failure.
void runAAXHost (const AAXHostOptions& options, std::ostream& out, std::ostream& err);

// The registration report of a module: every call it makes on the host while
// it starts, registers and shuts down, its traces and the references it
// keeps. Returns the exit code: 0 when it registered and kept none.
int scanModule (const juce::String& modulePath, std::ostream& out);

// The command-line entry: 0 on success, 1 when the run failed, 2 for a bad
// command line; every failure is one line on err.
int runAAXHostCommandLine (const juce::StringArray& args, std::ostream& out, std::ostream& err);
} // namespace zelk::host
