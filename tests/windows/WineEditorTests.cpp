// The Windows editor under Wine, pictured through the Windows host.
#include "HostOptions.h"
#include "WineRig.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

// The editor as the Windows host shows it under Wine, against the Linux
// editor at the same size on a private X server: the same pictures, with
// only the text's anti-aliasing (Windows' font rendering) apart.
TEST (WindowsEditor, snapshotShowsTheFinishedDesignAsOnLinux)
{
    ASSERT_NE (wineDisplay(), "none") << "no display for Wine: run through scripts/test-windows.sh";
    const TempFolder folder;
    const auto windowsRun = runWindowsHost (folder, { "--editor-snapshot", "windows.png" });
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    const auto windows = juce::ImageFileFormat::loadFrom (folder.file ("windows.png"));
    ASSERT_TRUE (windows.isValid());
    EXPECT_NEAR ((double) windows.getWidth() / windows.getHeight(), 641.0 / 1345.0, 0.005);

    juce::StringArray linuxArgs { "-a", "-s", "-screen 0 1280x1400x24" };
    linuxArgs.addArray ({ ZELK_TEST_HOST_EXECUTABLE, "--plugin", defaultPluginPath(), "--editor-snapshot", "linux.png",
                          "--editor-width", juce::String (windows.getWidth()) });
    const auto linuxRun = runTool ("xvfb-run", folder, linuxArgs);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.out << linuxRun.err;

    const auto linux = juce::ImageFileFormat::loadFrom (folder.file ("linux.png"));
    ASSERT_TRUE (linux.isValid());
    ASSERT_EQ (windows.getBounds(), linux.getBounds());

    int differing = 0;
    std::set<juce::uint32> colours;
    for (int y = 0; y < linux.getHeight(); ++y)
        for (int x = 0; x < linux.getWidth(); ++x)
        {
            const auto a = windows.getPixelAt (x, y);
            const auto b = linux.getPixelAt (x, y);
            const auto apart = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                           std::abs (a.getBlue() - b.getBlue()) });
            differing += apart > 32 ? 1 : 0;
            colours.insert (b.getARGB());
        }

    // A picture of the design, not an empty window.
    EXPECT_GT (colours.size(), 1000u);
    const auto share = (double) differing / (linux.getWidth() * linux.getHeight());
    EXPECT_LT (share, 0.02) << "pixels that differ clearly: " << differing;
    RecordProperty ("clearlyDifferingPixelShare", std::to_string (share));
}
} // namespace
