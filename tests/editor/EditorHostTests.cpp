// The editor as a DAW opens it: the built zelk-vst3host loads the built
// Zelk.vst3, opens the plug-in's own editor on a private X server and
// pictures it. The pictures are compared by region with what the editor's
// pictures put there.
#include "JuceAssertionCheck.h"
#include "RenderedPixels.h"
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

// Runs the built host behind the given command prefix and collects what it says.
Run runHost (juce::StringArray args, const juce::StringArray& hostArgs)
{
    args.add (ZELK_TEST_HOST_EXECUTABLE);
    args.addArray (hostArgs);

    juce::ChildProcess child;
    Run run;
    if (! child.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    run.output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    run.exitCode = (int) child.getExitCode();
    zelk::test::expectNoJuceAssertion (run.output);
    return run;
}

// xvfb-run gives the host a screen tall enough for the editor at full size.
Run runHostOnPrivateDisplay (const juce::StringArray& hostArgs)
{
    return runHost ({ "xvfb-run", "-a", "-s", "-screen 0 1280x1400x24" }, hostArgs);
}

// No display at all: a display name that can't be opened.
Run runHostWithoutDisplay (const juce::StringArray& hostArgs) { return runHost ({ "env", "DISPLAY=none" }, hostArgs); }

using zelk::test::picture;

// The share of pixels of `area` (grid units) that differ from the background
// picture with `frame` of `strip` drawn over `cell`.
double mismatch (const juce::Image& shot, juce::Rectangle<int> area, juce::Rectangle<int> cell = {},
                 const juce::Image& strip = {}, juce::Rectangle<int> frame = {})
{
    const int w = shot.getWidth(), h = shot.getHeight();
    const auto expected = zelk::test::editorAsPictured (w, h, cell, strip, frame);
    const auto scaled = zelk::test::scaledToEditor (area, w).reduced (1).getIntersection ({ 0, 0, w, h });
    return zelk::test::mismatch (shot, expected, scaled);
}

struct SnapshotCase
{
    int requestedWidth;
    int width, height;
    double allowedMismatch;
};

void PrintTo (const SnapshotCase& c, std::ostream* os)
{
    *os << "width " << c.requestedWidth << " gives " << c.width << "x" << c.height;
}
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
