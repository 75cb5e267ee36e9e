#pragma once

#include "HostOptions.h"
#include "ParameterSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace zelk::host
{
// The plug-in's parameters as the host sees them. A VST3 host gets numeric
// parameter IDs; Zelk names each parameter after its string ID, so the name
// is the ID the user types.
class ParameterControl
{
public:
    explicit ParameterControl (juce::AudioProcessor& processor);

    // One row per parameter, in the plug-in's order.
    std::vector<ParameterRow> rows() const;

    // The listing printed by --list.
    juce::String formatTable() const;

    // Finds a parameter by ID; throws HostError naming the known IDs when
    // there is none.
    juce::AudioProcessorParameter& find (const juce::String& id) const;

    // The normalised value that a setting asks for. Plain values must lie in
    // the parameter's own range; on/off and choice parameters take their
    // texts. Throws HostError with a one-line message otherwise.
    float normalisedValueFor (const ParameterSetting& setting) const;

    // Applies a setting; returns the parameter's value as text afterwards.
    juce::String apply (const ParameterSetting& setting);

private:
    juce::AudioProcessor& processor;
};
} // namespace zelk::host
