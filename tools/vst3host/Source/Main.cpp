// zelk-vst3host: a headless VST3 host for Zelk. Run with --help for usage.
#include "DisplayUse.h"
#include "HostApp.h"
#include "HostOptions.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    zelk::host::keepOffTheDisplayUnless (zelk::host::hostShowsWindows (args));
    const juce::ScopedJuceInitialiser_GUI juce;

    return zelk::host::runHostCommandLine (args, std::cout, std::cerr);
}
