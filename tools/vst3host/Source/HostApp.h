#pragma once

#include "HostOptions.h"

#include <iosfwd>

namespace zelk::host
{
// The whole run of the host for a set of options: load the plug-in, restore
// state, set parameters, list, render and report, save state. Results go to
// out, progress to err. Throws HostError on failure.
void runHost (const HostOptions& options, std::ostream& out, std::ostream& err);

// The command-line entry: parses args, runs, and turns every failure into a
// one-line message on err. Returns the process exit code: 0 on success, 1
// when the run failed, 2 for a bad command line.
int runHostCommandLine (const juce::StringArray& args, std::ostream& out, std::ostream& err);
} // namespace zelk::host
