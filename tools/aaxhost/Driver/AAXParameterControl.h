#pragma once

// An AAX instance's parameters as zelk-aaxhost shows and sets them: by ID,
// through the texts the plug-in itself shows.

#include "AAXPluginHost.h"
#include "ParameterSettings.h"

#include <juce_core/juce_core.h>

namespace zelk::host
{
class AAXParameterControl
{
public:
    explicit AAXParameterControl (::aaxhost::AAXPluginInstance& instance);

    // The listing printed by --list.
    juce::String formatTable() const;

    // The normalised value that a setting asks for: plain values within the
    // parameter's range, switches and choices by their texts. Throws
    // HostError with a one-line message otherwise.
    double normalisedValueFor (const ParameterSetting& setting) const;

    // Applies a setting as the host's change; returns the value's text.
    juce::String apply (const ParameterSetting& setting);

private:
    void checkKnown (const juce::String& id) const;

    ::aaxhost::AAXPluginInstance& instance;
    juce::StringArray ids;
};
} // namespace zelk::host
