#include "DoubleParameterSlider.h"

using LookAndFeel = DoubleParameterSlider::DoubleParameterLookAndFeel;

LookAndFeel::DoubleParameterLookAndFeel()
    : TwoValueSliderLookAndFeel (BinaryData::bias_slider_bar_png, BinaryData::bias_slider_bar_pngSize)
{
}

LookAndFeel::~DoubleParameterLookAndFeel() = default;

// The track reaches 0.36 x height beyond each thumb position and is lifted
// by a fifth of (7 + height), so its picture's bar lines up with the thumbs.
juce::Rectangle<float> LookAndFeel::trackArea (int, int, int, int height, float minSliderPos, float maxSliderPos)
{
    const auto left = minSliderPos - 0.36 * height;
    return { (float) left, (float) ((-7 - height) / 5), (float) (maxSliderPos - left + 0.36 * height), (float) height };
}

juce::Rectangle<float> LookAndFeel::lowerThumbArea (int, int y, int, int height, float minSliderPos)
{
    return { minSliderPos - 0.5f * (float) height, (float) (y + 1), (float) height, (float) height };
}

juce::Rectangle<float> LookAndFeel::upperThumbArea (int, int y, int, int height, float maxSliderPos)
{
    return { maxSliderPos - 0.4f * (float) height, (float) (y + 1), (float) height, (float) height };
}

// Half a thumb of room on the left and a little more on the right, where the
// upper thumb reaches past its value position.
juce::Slider::SliderLayout LookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto bounds = slider.getLocalBounds();
    const auto height = bounds.getHeight();
    bounds.removeFromRight ((int) (0.6 * height));
    bounds.removeFromLeft ((int) (0.5 * height));
    return { bounds, {} };
}

DoubleParameterSlider::DoubleParameterSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range)
    : TwoValueParameterSlider (state)
{
    setUp (juce::Slider::TwoValueHorizontal, range, sliderLookAndFeel);
}

DoubleParameterSlider::~DoubleParameterSlider() { setLookAndFeel (nullptr); }
