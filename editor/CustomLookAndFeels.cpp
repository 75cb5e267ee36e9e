#include "CustomLookAndFeels.h"

#include <BinaryData.h>

#include <cmath>

namespace
{
// How a strip is cut. The sizes are fixed per strip; the picture's own size is
// not consulted (the knob strip is one column wider than its frames).
struct StripGeometry
{
    int frameWidth;
    int frameHeight;
    int frames;
    bool leftToRight;
};

constexpr StripGeometry rateKnobStrip { 209, 209, 9, false };
constexpr StripGeometry gainStrip { 68, 232, 62, true };
constexpr StripGeometry knobStrip { 178, 178, 129, false };

// The frame for the slider's value, rounded up: only the minimum itself shows
// frame 0, the maximum shows the last frame.
int frameFor (const juce::Slider& slider, int frames)
{
    const auto span = slider.getMaximum() - slider.getMinimum();
    if (! (span > 0.0))
        return 0;

    const auto fraction = (slider.getValue() - slider.getMinimum()) / span;
    return juce::jlimit (0, frames - 1, (int) std::ceil (fraction * (frames - 1)));
}

void drawFrame (juce::Graphics& g, const juce::Image& strip, const StripGeometry& geometry, int x, int y, int width,
                int height, const juce::Slider& slider)
{
    if (! strip.isValid())
        return;

    const auto frame = frameFor (slider, geometry.frames);
    const auto sourceX = geometry.leftToRight ? frame * geometry.frameWidth : 0;
    const auto sourceY = geometry.leftToRight ? 0 : frame * geometry.frameHeight;
    g.drawImage (strip, x, y, width, height, sourceX, sourceY, geometry.frameWidth, geometry.frameHeight, false);
}

juce::Image decode (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }
} // namespace

CustomLookAndFeelA::CustomLookAndFeelA()
    : stripImage (decode (BinaryData::knob_depth_277x277px_png, BinaryData::knob_depth_277x277px_pngSize))
{
}

CustomLookAndFeelA::~CustomLookAndFeelA() = default;

void CustomLookAndFeelA::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                           juce::Slider& slider)
{
    drawFrame (g, stripImage, rateKnobStrip, x, y, width, height, slider);
}

CustomLookAndFeelB::CustomLookAndFeelB()
    : stripImage (decode (BinaryData::new_101x272x60_png, BinaryData::new_101x272x60_pngSize))
{
}

CustomLookAndFeelB::~CustomLookAndFeelB() = default;

void CustomLookAndFeelB::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                           juce::Slider& slider)
{
    drawFrame (g, stripImage, gainStrip, x, y, width, height, slider);
}

CustomLookAndFeelC::CustomLookAndFeelC()
    : stripImage (decode (BinaryData::zelkFKnob178x178x129_png, BinaryData::zelkFKnob178x178x129_pngSize))
{
}

CustomLookAndFeelC::~CustomLookAndFeelC() = default;

void CustomLookAndFeelC::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                           juce::Slider& slider)
{
    drawFrame (g, stripImage, knobStrip, x, y, width, height, slider);
}
