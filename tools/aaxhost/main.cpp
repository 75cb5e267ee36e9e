// zelk-aaxhost: the AAX test host's command line. Run with --help for usage.
#include "AAXHostApp.h"
#include "AAXHostOptions.h"
#include "DisplayUse.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    zelk::host::keepOffTheDisplayUnless (zelk::host::aaxHostShowsWindows (args));

    const auto result = zelk::host::runAAXHostCommandLine (args, std::cout, std::cerr);

    // The plot's fonts and glyphs live in JUCE's singletons, which a JUCE
    // application deletes as it shuts down; this host runs without one.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
