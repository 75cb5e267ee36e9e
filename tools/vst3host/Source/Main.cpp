// zelk-vst3host: a headless VST3 host for Zelk. Run with --help for usage.
#include "HostApp.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    return zelk::host::runHostCommandLine (args, std::cout, std::cerr);
}
