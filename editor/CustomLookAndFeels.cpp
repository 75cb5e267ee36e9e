/*
 * Draws rotary sliders as one frame of an embedded film strip. Each look-and-feel gets its strip
 * from the shared picture store when constructed and keeps the frame size, count and direction.
 * drawRotarySlider asks frameFor which frame the slider's value selects, then stretches that frame
 * over the bounds it is given. The three subclasses differ only in their picture and geometry.
 */
#include "CustomLookAndFeels.h"

#include "EditorPictures.h"

#include <BinaryData.h>

#include <cmath>

namespace
{
// The frame for the slider's value, rounded up: only the minimum itself shows
// frame 0, the maximum shows the last frame.
int frameFor (const juce::Slider& slider, int frames)
{
    const auto span = slider.getMaximum() - slider.getMinimum();
    // A zero, negative or NaN span fails this test, so such a range shows the first frame instead
    // of dividing by zero.
    if (! (span > 0.0))
        return 0;

    const auto fraction = (slider.getValue() - slider.getMinimum()) / span;
    // Example: 9 frames and a value 0.3 of the way along the range give ceil(0.3 x 8) = ceil(2.4)
    // = 3. The clamp keeps out-of-range values on the first or last frame.
    return juce::jlimit (0, frames - 1, (int) std::ceil (fraction * (frames - 1)));
}
} // namespace

FilmStripKnobLookAndFeel::FilmStripKnobLookAndFeel (const void* pictureData, int pictureSize, Geometry stripGeometry)
    : stripImage (editorPicture (pictureData, pictureSize)), geometry (stripGeometry)
{
}

FilmStripKnobLookAndFeel::~FilmStripKnobLookAndFeel() = default;

void FilmStripKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float,
                                                 float, juce::Slider& slider)
{
    // A picture that failed to decode leaves the slider undrawn rather than drawing from a null
    // image.
    if (! stripImage.isValid())
        return;

    const auto frame = frameFor (slider, geometry.frames);
    // Left-to-right strips step along x and the others along y; for example, frame 31 of the
    // 68-wide gain strip starts at x = 31 x 68 = 2108.
    const auto sourceX = geometry.leftToRight ? frame * geometry.frameWidth : 0;
    const auto sourceY = geometry.leftToRight ? 0 : frame * geometry.frameHeight;
    // The final false draws the frame in its own colours instead of filling its alpha with the
    // current brush.
    g.drawImage (stripImage, x, y, width, height, sourceX, sourceY, geometry.frameWidth, geometry.frameHeight, false);
}

CustomLookAndFeelA::CustomLookAndFeelA()
    : FilmStripKnobLookAndFeel (BinaryData::knob_depth_277x277px_png, BinaryData::knob_depth_277x277px_pngSize,
                                { 209, 209, 9, false })
{
}

CustomLookAndFeelA::~CustomLookAndFeelA() = default;

CustomLookAndFeelB::CustomLookAndFeelB()
    : FilmStripKnobLookAndFeel (BinaryData::new_101x272x60_png, BinaryData::new_101x272x60_pngSize,
                                { 68, 232, 62, true })
{
}

CustomLookAndFeelB::~CustomLookAndFeelB() = default;

// The picture is 179 wide; its frames are 178.
CustomLookAndFeelC::CustomLookAndFeelC()
    : FilmStripKnobLookAndFeel (BinaryData::zelkFKnob178x178x129_png, BinaryData::zelkFKnob178x178x129_pngSize,
                                { 178, 178, 129, false })
{
}

CustomLookAndFeelC::~CustomLookAndFeelC() = default;
