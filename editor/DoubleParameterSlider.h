#pragma once

#include "TwoValueParameterSlider.h"
#include "TwoValueSliderLookAndFeel.h"

/** A horizontal two-value slider: the lower and upper ends of one interval,
    each bound to its own float parameter. */
struct DoubleParameterSlider : TwoValueParameterSlider
{
    /** Draws the track picture stretched between the thumbs and a thumb
        picture at each value; keeps room beside the track for the thumbs. */
    class DoubleParameterLookAndFeel : public TwoValueSliderLookAndFeel<DoubleParameterLookAndFeel>
    {
    public:
        DoubleParameterLookAndFeel();
        ~DoubleParameterLookAndFeel() override;

        /** Where the track picture goes, for the bounds and thumb positions the slider passes. */
        static juce::Rectangle<float> trackArea (int x, int y, int width, int height, float minSliderPos,
                                                 float maxSliderPos);
        /** Where the lower thumb's picture goes. */
        static juce::Rectangle<float> lowerThumbArea (int x, int y, int width, int height, float minSliderPos);
        /** Where the upper thumb's picture goes. */
        static juce::Rectangle<float> upperThumbArea (int x, int y, int width, int height, float maxSliderPos);

        /** Slider bounds inset by 0.5 x height on the left and 0.6 x height on the right; no text box. */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleParameterLookAndFeel)
    };

    /** A slider over the given range (continuous values) with both thumbs at
        its start; it writes nothing until setParams binds it. */
    DoubleParameterSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range);
    ~DoubleParameterSlider() override;

    DoubleParameterLookAndFeel sliderLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleParameterSlider)
};
