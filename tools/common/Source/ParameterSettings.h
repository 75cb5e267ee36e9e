#pragma once

// What both test hosts do with a plug-in's parameters on the command line:
// resolve a --set or --set-normalised request to a normalised value through
// the texts the plug-in itself shows, and print the --list table.

#include "CommandLine.h"

#include <juce_core/juce_core.h>

#include <ostream>
#include <vector>

namespace zelk::host
{
// One parameter as a host reaches it: its texts and its steps.
class SettableParameter
{
public:
    virtual ~SettableParameter() = default;

    // The text the plug-in shows for a normalised value.
    virtual juce::String textAt (double normalised) const = 0;
    // The normalised value the plug-in reads from a text.
    virtual double valueForText (const juce::String& text) const = 0;
    virtual bool isDiscrete() const = 0;
    virtual int numberOfSteps() const = 0;
};

// A switch or a choice (discrete, 2 to 1000 steps): the texts of its steps;
// empty for any other parameter.
juce::StringArray stepTexts (const SettableParameter& parameter);

// The normalised value that a setting asks for. Plain values must lie in the
// parameter's own range (the texts of 0 and 1); switches and choices take
// their texts, switches also 0/1, true/false, on/off, yes/no. Throws
// HostError with a one-line message otherwise.
double normalisedValueFor (const ParameterSetting& setting, const SettableParameter& parameter);

// Throws HostError naming the known IDs.
[[noreturn]] void failUnknownParameter (const juce::String& id, const juce::StringArray& knownIDs);

// One line of the --list table.
struct ParameterRow
{
    juce::String id;
    juce::String name;
    juce::String defaultText;
    juce::String currentText;
    bool isHostBypass = false;
};

// The --list table: aligned columns, the host's bypass marked with its note.
juce::String formatParameterTable (const std::vector<ParameterRow>& rows, const juce::String& bypassNote);

// What both hosts do with --set and --list: every setting, and every --set-at
// of the render, is checked before any is applied, so a bad one changes
// nothing; each applied one is reported
// unless the table follows. Control is the host's own parameter control
// (normalisedValueFor, apply, formatTable); throws HostError.
template <class Control>
void applySettingsAndList (Control& parameters, const ParameterOptions& options, std::ostream& out)
{
    for (const auto& setting : options.settings)
        parameters.normalisedValueFor (setting);
    for (const auto& timed : options.timedSettings)
        parameters.normalisedValueFor (timed.setting);

    for (const auto& setting : options.settings)
    {
        const auto text = parameters.apply (setting);
        if (! options.listParameters)
            out << "set " << setting.id << " = " << text << "\n";
    }

    if (options.listParameters)
        out << parameters.formatTable();
}
} // namespace zelk::host
