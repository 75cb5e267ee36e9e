// GoogleTest main for test binaries without JUCE of their own. They start
// the plug-in's hosts, whose editors keep their scale in the settings that
// every user of the machine shares: the process and its children work on a
// private copy of that folder, never the machine's.
#include "MachineSettingsSandbox.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    zelk::test::sandboxMachineSettings();

    return RUN_ALL_TESTS();
}
