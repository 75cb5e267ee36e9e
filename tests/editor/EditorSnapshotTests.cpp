// The whole editor rendered to pixels at its largest and smallest size, and
// compared region by region with what the pictures put there.
#include "EditorRig.h"
#include "RenderedPixels.h"

#include <BinaryData.h>

using zelk::test::EditorRig;

namespace
{
using zelk::test::editorAsPictured;
using zelk::test::mismatch;
using zelk::test::picture;
using zelk::test::scaledToEditor;

struct SizeCase
{
    int width, height;
    double allowedMismatch; // scaled drawing resamples edges a little differently
};
} // namespace

class EditorSnapshot : public EditorRig, public testing::WithParamInterface<SizeCase>
{
};

TEST_P (EditorSnapshot, RegionsShowTheBackgroundAKnobFrameAndTheMeterFrame)
{
    const auto size = GetParam();
    parameter (ParameterIDs::flushDepth).setValueNotifyingHost (0.5f); // frame 64 of 129
    processor.outputLevelLeft.store (0.5f); // frame 18 of 36
    processor.outputLevelRight.store (0.0f); // frame 0

    auto& e = open();
    e.setSize (size.width, size.height);
    const auto shot = zelk::test::render (e);
    ASSERT_EQ (shot.getWidth(), size.width);

    // Background only: the margins and the space between the controls (the
    // resizer corner sits at the bottom right).
    const auto background = editorAsPictured (size.width, size.height);
    for (const auto gridArea : { juce::Rectangle<int> (0, 0, 641, 30), juce::Rectangle<int> (0, 1240, 600, 105),
                                 juce::Rectangle<int> (612, 290, 29, 600), juce::Rectangle<int> (0, 200, 40, 800) })
        EXPECT_LE (mismatch (shot, background, scaledToEditor (gridArea, size.width).reduced (1)), size.allowedMismatch)
            << gridArea.toString();

    // The depth knob at 0.5 shows frame 64 of its strip.
    const auto knobStrip = picture (BinaryData::zelkFKnob178x178x129_png, BinaryData::zelkFKnob178x178x129_pngSize);
    const juce::Rectangle<int> depthCell (238, 1020, 178, 178);
    const auto withKnob = editorAsPictured (size.width, size.height, depthCell, knobStrip, { 0, 64 * 178, 178, 178 });
    EXPECT_LE (mismatch (shot, withKnob, scaledToEditor (depthCell, size.width).reduced (1)), size.allowedMismatch);
    const auto wrongKnob = editorAsPictured (size.width, size.height, depthCell, knobStrip, { 0, 100 * 178, 178, 178 });
    EXPECT_GT (mismatch (shot, wrongKnob, scaledToEditor (depthCell, size.width).reduced (1)), 0.01)
        << "another frame must not match";

    // The meter's left bar at 0.5 shows frame 18, the right bar frame 0.
    const auto meterStrip = picture (BinaryData::zelkVU_4216x232x60_png, BinaryData::zelkVU_4216x232x60_pngSize);
    const juce::Rectangle<int> leftBar (530, 1010, 10, 194), rightBar (543, 1010, 10, 194);
    const auto withLeft = editorAsPictured (size.width, size.height, leftBar, meterStrip, { 0, 18 * 194, 15, 194 });
    const auto withRight = editorAsPictured (size.width, size.height, rightBar, meterStrip, { 0, 0, 15, 194 });
    EXPECT_LE (mismatch (shot, withLeft, scaledToEditor (leftBar, size.width).reduced (1)), size.allowedMismatch * 2);
    EXPECT_LE (mismatch (shot, withRight, scaledToEditor (rightBar, size.width).reduced (1)), size.allowedMismatch * 2);
    const auto wrongLeft = editorAsPictured (size.width, size.height, leftBar, meterStrip, { 0, 0, 15, 194 });
    EXPECT_GT (mismatch (shot, wrongLeft, scaledToEditor (leftBar, size.width).reduced (1)), 0.05)
        << "a silent bar must look different from a half-full one";
}

INSTANTIATE_TEST_SUITE_P (Sizes, EditorSnapshot,
                          testing::Values (SizeCase { 641, 1345, 0.0 }, SizeCase { 213, 448, 0.08 }),
                          [] (const auto& row) { return std::to_string (row.param.width); });
