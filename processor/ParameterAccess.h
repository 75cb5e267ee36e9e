#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A parameter of the state by its ID; every ID the processor asks for exists.
inline juce::RangedAudioParameter* lookUpParameter (juce::AudioProcessorValueTreeState& state,
                                                    const juce::Identifier& id)
{
    auto* parameter = state.getParameter (id.toString());
    jassert (parameter != nullptr);
    return parameter;
}

// The current (unnormalised) value of a parameter.
inline float currentValue (const juce::RangedAudioParameter& parameter) noexcept
{
    return parameter.convertFrom0to1 (parameter.getValue());
}
