// The editor as a DAW opens it: the built zelk-vst3host loads the built
// Zelk.vst3, opens the plug-in's own editor on a private X server and
// pictures it. The pictures are compared by region with what the editor's
// pictures put there.
#include "TempHome.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
struct Run
{
    int exitCode = -1;
    juce::String output;
};

// xvfb-run gives the host a screen tall enough for the editor at full size.
Run runHostOnPrivateDisplay (const juce::StringArray& hostArgs)
{
    juce::StringArray args { "xvfb-run", "-a", "-s", "-screen 0 1280x1400x24", ZELK_TEST_HOST_EXECUTABLE };
    args.addArray (hostArgs);

    juce::ChildProcess child;
    Run run;
    if (! child.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    run.output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    run.exitCode = (int) child.getExitCode();
    return run;
}

juce::Image picture (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

// The share of pixels of `area` (grid units) that differ from the background
// picture with `frame` of `strip` drawn over `cell`.
double mismatch (const juce::Image& shot, juce::Rectangle<int> area, juce::Rectangle<int> cell = {},
                 const juce::Image& strip = {}, juce::Rectangle<int> frame = {})
{
    const int w = shot.getWidth(), h = shot.getHeight();
    const auto background = picture (BinaryData::zelk_BG_png, BinaryData::zelk_BG_pngSize);
    juce::Image expected (juce::Image::RGB, w, h, true, juce::SoftwareImageType());
    {
        juce::Graphics g (expected);
        g.drawImage (background, 0, 0, w, h, 0, 0, background.getWidth(), background.getHeight());
        if (strip.isValid())
        {
            g.addTransform (juce::AffineTransform::scale ((float) w / 641.0f));
            g.drawImage (strip, cell.getX(), cell.getY(), cell.getWidth(), cell.getHeight(), frame.getX(), frame.getY(),
                         frame.getWidth(), frame.getHeight());
        }
    }

    const auto scaled = area.toFloat()
                            .transformedBy (juce::AffineTransform::scale ((float) w / 641.0f))
                            .getSmallestIntegerContainer()
                            .reduced (1)
                            .getIntersection ({ 0, 0, w, h });
    int differing = 0;
    for (int y = scaled.getY(); y < scaled.getBottom(); ++y)
        for (int x = scaled.getX(); x < scaled.getRight(); ++x)
        {
            const auto p = shot.getPixelAt (x, y), q = expected.getPixelAt (x, y);
            if (std::abs (p.getRed() - q.getRed()) > 24 || std::abs (p.getGreen() - q.getGreen()) > 24
                || std::abs (p.getBlue() - q.getBlue()) > 24)
                ++differing;
        }
    return (double) differing / (double) juce::jmax (1, scaled.getWidth() * scaled.getHeight());
}

struct SnapshotCase
{
    int requestedWidth;
    int width, height;
    double allowedMismatch;
};
} // namespace

class EditorThroughTheHost : public testing::TestWithParam<SnapshotCase>
{
protected:
    const juce::File folder { juce::String (zelk::test::makeTempFolder ("zelk-editor-host-")) };
    void TearDown() override { folder.deleteRecursively(); }
};

TEST_P (EditorThroughTheHost, ThePictureShowsTheFinishedEditor)
{
    const auto c = GetParam();
    const auto file = folder.getChildFile ("editor.png");
    const auto run = runHostOnPrivateDisplay (
        { "--editor-snapshot", file.getFullPathName(), "--editor-width", juce::String (c.requestedWidth) });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("editor " + juce::String (c.width) + " x " + juce::String (c.height)))
        << run.output;

    const auto shot = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (shot.isValid()) << run.output;
    EXPECT_EQ (shot.getWidth(), c.width);
    EXPECT_EQ (shot.getHeight(), c.height);

    // Margins and the gaps between controls show the background.
    for (const auto area : { juce::Rectangle<int> (0, 0, 641, 30), juce::Rectangle<int> (0, 1240, 600, 105),
                             juce::Rectangle<int> (612, 290, 29, 600) })
        EXPECT_LE (mismatch (shot, area), c.allowedMismatch) << area.toString();

    // A fresh instance has depth 0.5: frame 64 of the depth knob's strip.
    const auto knob = picture (BinaryData::zelkFKnob178x178x129_png, BinaryData::zelkFKnob178x178x129_pngSize);
    const juce::Rectangle<int> depthCell (238, 1020, 178, 178);
    EXPECT_LE (mismatch (shot, depthCell, depthCell, knob, { 0, 64 * 178, 178, 178 }), c.allowedMismatch);
    EXPECT_GT (mismatch (shot, depthCell, depthCell, knob, { 0, 0, 178, 178 }), 0.01);

    // Silence: both meter bars show their first frame.
    const auto meter = picture (BinaryData::zelkVU_4216x232x60_png, BinaryData::zelkVU_4216x232x60_pngSize);
    const juce::Rectangle<int> leftBar (530, 1010, 10, 194);
    EXPECT_LE (mismatch (shot, leftBar, leftBar, meter, { 0, 0, 15, 194 }), c.allowedMismatch * 2);
}

INSTANTIATE_TEST_SUITE_P (Sizes, EditorThroughTheHost,
                          testing::Values (SnapshotCase { 641, 641, 1345, 0.005 },
                                           // The window keeps its proportion: 213 wide would be 447 high,
                                           // below the 448 minimum, so the smallest is 214 x 448.
                                           SnapshotCase { 213, 214, 448, 0.08 }),
                          [] (const auto& row) { return std::to_string (row.param.requestedWidth); });

TEST (EditorThroughTheHostWindow, ShowsTheEditorForTheGivenTime)
{
    const auto started = juce::Time::getMillisecondCounter();
    const auto run = runHostOnPrivateDisplay ({ "--show-editor", "1" });
    const auto elapsed = juce::Time::getMillisecondCounter() - started;

    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("showing the editor")) << run.output;
    EXPECT_GE (elapsed, 1000u);
}

namespace
{
Run runHostWithoutDisplay (const juce::StringArray& hostArgs)
{
    juce::StringArray args { "env", "DISPLAY=none", ZELK_TEST_HOST_EXECUTABLE };
    args.addArray (hostArgs);
    juce::ChildProcess child;
    Run run;
    if (! child.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    run.exitCode = (int) child.getExitCode();
    return run;
}
} // namespace

TEST (EditorThroughTheHostOptions, MistakesAreRefusedWithAReason)
{
    struct Case
    {
        juce::StringArray args;
        int exitCode;
        const char* reason;
    };
    const Case cases[] = {
        { { "--editor-width", "300" }, 2, "--editor-width needs --editor-snapshot" },
        { { "--editor-snapshot", "x.png", "--editor-width", "0" }, 2, "--editor-width must be between" },
        { { "--editor-snapshot", "x.png", "--editor-width", "wide" }, 2, "expects a whole number" },
        { { "--show-editor", "-1" }, 2, "--show-editor must be above 0" },
        { { "--show-editor", "nan" }, 2, "--show-editor" },
        // Nowhere to show it: a clear failure, no picture.
        { { "--editor-snapshot", "/nonexistent-folder/x.png" }, 1, "no display" },
    };

    for (const auto& c : cases)
    {
        const auto run = runHostWithoutDisplay (c.args);
        EXPECT_EQ (run.exitCode, c.exitCode) << c.args.joinIntoString (" ") << "\n" << run.output;
        EXPECT_TRUE (run.output.contains (c.reason)) << c.args.joinIntoString (" ") << "\n" << run.output;
    }
}
