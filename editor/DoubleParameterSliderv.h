#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A vertical two-value slider whose lower and upper thumbs edit two float
    parameters as the ends of one interval. A host or preset change moves its
    thumb and writes nothing back; a user's move writes both values, lower
    first, each as a complete gesture. */
struct DoubleParameterSliderv : juce::Slider
{
    /** Draws the track picture stretched between the thumbs and a square
        thumb picture at each value; keeps room below the track for the lower thumb. */
    class DoubleParameterLookAndFeelv : public juce::LookAndFeel_V4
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

        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;
        void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                    juce::Slider&) override;
        /** Slider bounds shortened at the bottom by the slider's width; no text box. */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    private:
        juce::Image trackImage;
        juce::Image thumbImage;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleParameterLookAndFeelv)
    };

    /** A slider over the given range (continuous values) with both thumbs at
        its start; it writes nothing until setParams binds it. */
    DoubleParameterSliderv (juce::AudioProcessorValueTreeState& state, juce::Range<double> range);
    ~DoubleParameterSliderv() override;

    /** Binds the lower thumb to one parameter and the upper thumb to another,
        and shows their current values (the upper one placed first). */
    void setParams (const juce::String& minParameterID, const juce::String& maxParameterID);

    /** The user moved a thumb: both values go to their parameters, lower first. */
    void onThumbsChanged();
    /** The upper thumb's parameter changed: the thumb follows, nothing is written. */
    void onMaxParameterChanged (float value);
    /** The lower thumb's parameter changed: the thumb follows, nothing is written. */
    void onMinParameterChanged (float value);

    juce::AudioProcessorValueTreeState& parameterState;
    std::unique_ptr<juce::ParameterAttachment> minAttachment;
    std::unique_ptr<juce::ParameterAttachment> maxAttachment;
    DoubleParameterLookAndFeelv sliderLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleParameterSliderv)
};
