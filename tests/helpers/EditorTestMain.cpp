// GoogleTest main for tests that open the editor: the machine-wide settings
// kept out of reach, HOME in a temporary folder and JUCE's message manager on
// the main thread. Built twice: with a private X server (ZELK_TEST_DISPLAY=1)
// for tests that open real windows, and without any desktop for tests that
// feed their own headless windows, which must never reach an X server.
#include "MachineSettingsSandbox.h"
#include "TempHome.h"

#if ZELK_TEST_DISPLAY
#include "VirtualDisplay.h"
#endif

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <memory>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

#if ZELK_TEST_DISPLAY
    // Listing the tests (CTest's discovery) needs no display.
    std::unique_ptr<zelk::test::VirtualDisplay> display;
    if (! testing::GTEST_FLAG (list_tests))
        display = std::make_unique<zelk::test::VirtualDisplay>();
#elif ! defined(_WIN32)
    // Without DISPLAY the framework tries ":0.0"; a name that can't be opened
    // keeps these tests off any X server that happens to run there.
    setenv ("DISPLAY", "none", 1);
#endif

    // Before any thread starts: a mount namespace is per thread until then.
    zelk::test::sandboxMachineSettings();

    const zelk::test::TempHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    return RUN_ALL_TESTS();
}
