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

/** An attachment to the parameter with the given ID, calling back with its
    value in its own units; empty (and a debug assertion) when there is no such
    parameter. */
std::unique_ptr<juce::ParameterAttachment> attach (juce::AudioProcessorValueTreeState&, const juce::String& parameterID,
                                                   std::function<void (float)> onChange);

/** Writes the slider's lower value, then its upper value, each as one
    complete gesture; a value the parameter already has sends nothing. */
void writeThumbs (const juce::Slider&, juce::ParameterAttachment* lower, juce::ParameterAttachment* upper);
} // namespace TwoValueParameterBinding
