/*
 * Sets up a two-value slider, binds one attachment per thumb and writes both thumbs' values to
 * their parameters; attach runs once per thumb.
 */
#include "TwoValueParameterBinding.h"

namespace TwoValueParameterBinding
{
void configure (juce::Slider& slider, juce::Slider::SliderStyle style, juce::Range<double> range,
                juce::LookAndFeel& lookAndFeel)
{
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 10, 10);
    slider.setRange (range, 0.0);
    slider.setLookAndFeel (&lookAndFeel);
}

void attach (std::unique_ptr<juce::ParameterAttachment>& member, juce::AudioProcessorValueTreeState& state,
             const juce::String& parameterID, std::function<void (float)> onChange)
{
    auto* parameter = state.getParameter (parameterID);
    jassert (parameter != nullptr);
    if (parameter == nullptr)
    {
        // Dropping the old attachment here means the previously bound parameter no longer calls
        // back.
        member.reset();
        return;
    }

    // The new attachment is built before the assignment destroys the one it replaces.
    member = std::make_unique<juce::ParameterAttachment> (*parameter, std::move (onChange), nullptr);
    member->sendInitialUpdate();
}

void writeThumbs (const juce::Slider& slider, juce::ParameterAttachment* lower, juce::ParameterAttachment* upper)
{
    // A null attachment is skipped, so a thumb whose parameter was not found writes nothing.
    if (lower != nullptr)
        lower->setValueAsCompleteGesture ((float) slider.getMinValue());
    if (upper != nullptr)
        upper->setValueAsCompleteGesture ((float) slider.getMaxValue());
}
} // namespace TwoValueParameterBinding
