// GoogleTest main for test binaries that use JUCE: every such binary runs
// with HOME in a temporary folder (a processor looks for its "default" preset
// and creates its preset folder under the user's documents) and with JUCE's
// message manager set up on the main thread. The machine-wide settings that
// the editor shares with every user are replaced by a private folder first.
#include "MachineSettingsSandbox.h"
#include "TempHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // Before any thread starts: a mount namespace is per thread until then.
    zelk::test::sandboxMachineSettings();

    const zelk::test::TempHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    return RUN_ALL_TESTS();
}
