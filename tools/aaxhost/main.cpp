// zelk-aaxhost: the AAX test host's command line. Run with --help for usage.
#include "AAXHostApp.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    return zelk::host::runAAXHostCommandLine (args, std::cout, std::cerr);
}
