#pragma once

#include "TwoValueParameterSlider.h"
#include "TwoValueSliderLookAndFeel.h"

/** A vertical two-value slider: the lower and upper ends of one interval,
    each bound to its own float parameter. */
struct DoubleParameterSliderv : TwoValueParameterSlider
{
    /** Draws the track picture stretched between the thumbs and a square
        thumb picture at each value; keeps room below the track for the lower thumb. */
    class DoubleParameterLookAndFeelv : public TwoValueSliderLookAndFeel<DoubleParameterLookAndFeelv>
    {
    public:
        DoubleParameterLookAndFeelv();
        ~DoubleParameterLookAndFeelv() override;

        /** Where the track picture goes, for the bounds and thumb positions the slider passes. */
        static juce::Rectangle<float> trackArea (int x, int y, int width, int height, float minSliderPos,
                                                 float maxSliderPos);
        /** Where the lower thumb's picture goes. */
        static juce::Rectangle<float> lowerThumbArea (int x, int y, int width, int height, float minSliderPos);
        /** Where the upper thumb's picture goes. */
        static juce::Rectangle<float> upperThumbArea (int x, int y, int width, int height, float maxSliderPos);

        /** Slider bounds shortened at the bottom by the slider's width; no text box. */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleParameterLookAndFeelv)
    };

    /** A slider over the given range (continuous values) with both thumbs at
        its start; it writes nothing until setParams binds it. */
    DoubleParameterSliderv (juce::AudioProcessorValueTreeState& state, juce::Range<double> range);
    ~DoubleParameterSliderv() override;

    DoubleParameterLookAndFeelv sliderLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleParameterSliderv)
};
