#include "DoubleParameterSliderv.h"

using LookAndFeel = DoubleParameterSliderv::DoubleParameterLookAndFeelv;

LookAndFeel::DoubleParameterLookAndFeelv()
    : TwoValueSliderLookAndFeel (BinaryData::band_slider_bar_png, BinaryData::band_slider_bar_pngSize)
{
}

LookAndFeel::~DoubleParameterLookAndFeelv() = default;

// A narrow bar from the upper thumb's position to the lower one's, offset
// into the thumbs so it runs through their middle.
juce::Rectangle<float> LookAndFeel::trackArea (int x, int, int width, int height, float minSliderPos,
                                               float maxSliderPos)
{
    return { (float) (x + height / 6.7), maxSliderPos + (float) (height / 7), (float) (width / 8),
             minSliderPos - maxSliderPos };
}

juce::Rectangle<float> LookAndFeel::lowerThumbArea (int x, int, int width, int, float minSliderPos)
{
    return { (float) x, minSliderPos, (float) width, (float) width };
}

juce::Rectangle<float> LookAndFeel::upperThumbArea (int x, int, int width, int, float maxSliderPos)
{
    return { (float) x, maxSliderPos, (float) width, (float) width };
}

// A square thumb's room below the bounds, where the lower thumb hangs from
// its value position.
juce::Slider::SliderLayout LookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto bounds = slider.getLocalBounds();
    bounds.removeFromBottom (bounds.getWidth());
    return { bounds, {} };
}

DoubleParameterSliderv::DoubleParameterSliderv (juce::AudioProcessorValueTreeState& state, juce::Range<double> range)
    : TwoValueParameterSlider (state)
{
    setUp (juce::Slider::TwoValueVertical, range, sliderLookAndFeel);
}

DoubleParameterSliderv::~DoubleParameterSliderv() { setLookAndFeel (nullptr); }
