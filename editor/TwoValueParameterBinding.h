#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// What the two two-value sliders share: their set-up, their parameter
// attachments and the way a user's move is written. Each slider class keeps
// its own look-and-feel and style.
namespace TwoValueParameterBinding
{
/** Style, no text box, the range with continuous values (both thumbs rest at
    its start) and the look-and-feel. Writes no parameter: the range change
    notifies nobody. */
void configure (juce::Slider&, juce::Slider::SliderStyle, juce::Range<double> range, juce::LookAndFeel&);

/** Puts a new attachment to the parameter with the given ID in place of the
    one the member held, calling back with the parameter's value in its own
    units, and sends the initial update so that the thumb shows the current
    value at once. With no such parameter the member is left empty (and a
    debug build asserts). */
void attach (std::unique_ptr<juce::ParameterAttachment>& member, juce::AudioProcessorValueTreeState&,
             const juce::String& parameterID, std::function<void (float)> onChange);

/** Writes the slider's lower value, then its upper value, each as one
    complete gesture; a value the parameter already has sends nothing. */
void writeThumbs (const juce::Slider&, juce::ParameterAttachment* lower, juce::ParameterAttachment* upper);
} // namespace TwoValueParameterBinding
