// The whole editor rendered to pixels at its largest and smallest size, and
// compared region by region with what the pictures put there.
#include "EditorRig.h"

#include <BinaryData.h>

using zelk::test::EditorRig;

namespace
{
juce::Image picture (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

juce::Image snapshot (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

// The background picture stretched over the window, with one frame of a
// strip drawn over the grid rectangle `cell`: what the window must show there.
juce::Image expectedRegion (int width, int height, juce::Rectangle<int> cell, const juce::Image& strip,
                            juce::Rectangle<int> frame)
{
    const auto background = picture (BinaryData::zelk_BG_png, BinaryData::zelk_BG_pngSize);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.drawImage (background, 0, 0, width, height, 0, 0, background.getWidth(), background.getHeight());
    if (strip.isValid())
    {
        g.addTransform (juce::AffineTransform::scale ((float) width / 641.0f));
        g.drawImage (strip, cell.getX(), cell.getY(), cell.getWidth(), cell.getHeight(), frame.getX(), frame.getY(),
                     frame.getWidth(), frame.getHeight());
    }
    return image;
}

// The share of pixels in `area` whose colour differs by more than `tolerance`.
double mismatch (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 24)
{
    int differing = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
                || std::abs (p.getBlue() - q.getBlue()) > tolerance)
                ++differing;
        }
    return (double) differing / (double) juce::jmax (1, area.getWidth() * area.getHeight());
}

juce::Rectangle<int> scaled (juce::Rectangle<int> gridArea, int width)
{
    return gridArea.toFloat()
        .transformedBy (juce::AffineTransform::scale ((float) width / 641.0f))
        .getSmallestIntegerContainer();
}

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
    const auto shot = snapshot (e);
    ASSERT_EQ (shot.getWidth(), size.width);

    // Background only: the margins and the space between the controls (the
    // resizer corner sits at the bottom right).
    const auto background = expectedRegion (size.width, size.height, {}, {}, {});
    for (const auto gridArea : { juce::Rectangle<int> (0, 0, 641, 30), juce::Rectangle<int> (0, 1240, 600, 105),
                                 juce::Rectangle<int> (612, 290, 29, 600), juce::Rectangle<int> (0, 200, 40, 800) })
        EXPECT_LE (mismatch (shot, background, scaled (gridArea, size.width).reduced (1)), size.allowedMismatch)
            << gridArea.toString();

    // The depth knob at 0.5 shows frame 64 of its strip.
    const auto knobStrip = picture (BinaryData::zelkFKnob178x178x129_png, BinaryData::zelkFKnob178x178x129_pngSize);
    const juce::Rectangle<int> depthCell (238, 1020, 178, 178);
    const auto withKnob = expectedRegion (size.width, size.height, depthCell, knobStrip, { 0, 64 * 178, 178, 178 });
    EXPECT_LE (mismatch (shot, withKnob, scaled (depthCell, size.width).reduced (1)), size.allowedMismatch);
    const auto wrongKnob = expectedRegion (size.width, size.height, depthCell, knobStrip, { 0, 100 * 178, 178, 178 });
    EXPECT_GT (mismatch (shot, wrongKnob, scaled (depthCell, size.width).reduced (1)), 0.01)
        << "another frame must not match";

    // The meter's left bar at 0.5 shows frame 18, the right bar frame 0.
    const auto meterStrip = picture (BinaryData::zelkVU_4216x232x60_png, BinaryData::zelkVU_4216x232x60_pngSize);
    const juce::Rectangle<int> leftBar (530, 1010, 10, 194), rightBar (543, 1010, 10, 194);
    const auto withLeft = expectedRegion (size.width, size.height, leftBar, meterStrip, { 0, 18 * 194, 15, 194 });
    const auto withRight = expectedRegion (size.width, size.height, rightBar, meterStrip, { 0, 0, 15, 194 });
    EXPECT_LE (mismatch (shot, withLeft, scaled (leftBar, size.width).reduced (1)), size.allowedMismatch * 2);
    EXPECT_LE (mismatch (shot, withRight, scaled (rightBar, size.width).reduced (1)), size.allowedMismatch * 2);
    const auto wrongLeft = expectedRegion (size.width, size.height, leftBar, meterStrip, { 0, 0, 15, 194 });
    EXPECT_GT (mismatch (shot, wrongLeft, scaled (leftBar, size.width).reduced (1)), 0.05)
        << "a silent bar must look different from a half-full one";
}

INSTANTIATE_TEST_SUITE_P (Sizes, EditorSnapshot,
                          testing::Values (SizeCase { 641, 1345, 0.0 }, SizeCase { 213, 448, 0.08 }),
                          [] (const auto& row) { return std::to_string (row.param.width); });
