// GoogleTest main for test binaries that use JUCE: every such binary runs
// with HOME in a temporary folder (a processor looks for its "default" preset
// and creates its preset folder under the user's documents) and with JUCE's
// message manager set up on the main thread.
#include "TempHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    const zelk::test::TempHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    return RUN_ALL_TESTS();
}
