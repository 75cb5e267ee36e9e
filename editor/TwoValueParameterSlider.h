#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** What the horizontal and the vertical two-value slider share: a slider
    whose lower and upper thumbs edit two float parameters as the ends of one
    interval. A host or preset change moves its thumb and writes nothing back;
    a user's move writes both values, lower first, each as a complete gesture.
    Each orientation adds its own look-and-feel and style. */
struct TwoValueParameterSlider : juce::Slider
{
    ~TwoValueParameterSlider() override;

    /** Binds the lower thumb to one parameter and the upper thumb to another,
        and shows their current values (the upper one placed first). */
    void setParams (const juce::String& minParameterID, const juce::String& maxParameterID);

    /** The user moved a thumb: both values go to their parameters, lower first. */
    void onThumbsChanged();
    /** The upper thumb's parameter changed: the thumbs show both parameters
        again, nothing is written. */
    void onMaxParameterChanged (float value);
    /** The lower thumb's parameter changed: the thumbs show both parameters
        again, nothing is written. */
    void onMinParameterChanged (float value);

    /** Places both thumbs from the two parameters' current values as binding
        them does: the upper first, then the lower, which pushes the upper up
        when it lies above it. The picture depends on the values alone, never
        on the order in which they changed. */
    void showParameterValues();

    juce::AudioProcessorValueTreeState& parameterState;
    std::unique_ptr<juce::ParameterAttachment> minAttachment;
    std::unique_ptr<juce::ParameterAttachment> maxAttachment;
    juce::RangedAudioParameter* minParameter = nullptr;
    juce::RangedAudioParameter* maxParameter = nullptr;

protected:
    explicit TwoValueParameterSlider (juce::AudioProcessorValueTreeState& state);

    /** Style, no text box, the range with continuous values (both thumbs rest
        at its start), the look-and-feel, the value-change handler and no
        snapping. Writes no parameter: the handler goes in after the range,
        whose change notifies nobody. */
    void setUp (juce::Slider::SliderStyle style, juce::Range<double> range, juce::LookAndFeel& ownLookAndFeel);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoValueParameterSlider)
};
