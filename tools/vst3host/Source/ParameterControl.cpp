/*
 * Maps the IDs the user types onto the plug-in's JUCE parameters, taking each parameter's name as
 * its ID, so listing, finding and setting all rest on the same name lookup. A setting is converted
 * by the shared normalisedValueFor through the HostedParameter adapter, then written with
 * setValueNotifyingHost.
 */
#include "ParameterControl.h"

#include "HostError.h"

namespace zelk::host
{
namespace
{
juce::String idOf (const juce::AudioProcessorParameter& parameter) { return parameter.getName (256); }

// A JUCE-hosted parameter, for the shared reading of settings.
class HostedParameter final : public SettableParameter
{
public:
    explicit HostedParameter (const juce::AudioProcessorParameter& p) : parameter (p) {}

    juce::String textAt (double normalised) const override { return parameter.getText ((float) normalised, 256); }
    double valueForText (const juce::String& text) const override { return parameter.getValueForText (text); }
    bool isDiscrete() const override { return parameter.isDiscrete(); }
    int numberOfSteps() const override { return parameter.getNumSteps(); }

private:
    // Holds only a reference, so an adapter must not outlive the parameter; normalisedValueFor
    // below uses it as a temporary within one expression.
    const juce::AudioProcessorParameter& parameter;
};
} // namespace

ParameterControl::ParameterControl (juce::AudioProcessor& p) : processor (p) {}

std::vector<ParameterRow> ParameterControl::rows() const
{
    std::vector<ParameterRow> result;
    const auto* bypass = processor.getBypassParameter();

    // A row is marked as bypass only when it is the processor's bypass parameter; with no bypass
    // parameter the pointer is null and no row is marked.
    for (const auto* parameter : processor.getParameters())
        result.push_back ({ idOf (*parameter), parameter->getName (256),
                            parameter->getText (parameter->getDefaultValue(), 256),
                            parameter->getText (parameter->getValue(), 256), parameter == bypass });

    return result;
}

juce::String ParameterControl::formatTable() const { return formatParameterTable (rows(), "the wrapper's bypass"); }

juce::AudioProcessorParameter& ParameterControl::find (const juce::String& id) const
{
    juce::StringArray known;

    for (auto* parameter : processor.getParameters())
    {
        // The first parameter with a matching name wins; when none matches, the loop has gathered
        // every ID for the error message.
        if (idOf (*parameter) == id)
            return *parameter;

        known.add (idOf (*parameter));
    }

    failUnknownParameter (id, known);
}

float ParameterControl::normalisedValueFor (const ParameterSetting& setting) const
{
    return (float) zelk::host::normalisedValueFor (setting, HostedParameter (find (setting.id)));
}

juce::String ParameterControl::apply (const ParameterSetting& setting)
{
    auto& parameter = find (setting.id);
    const auto normalised = normalisedValueFor (setting);
    parameter.setValueNotifyingHost (normalised);
    // Reads the value back after setting it, so the text shows what the parameter now holds rather
    // than what was asked for.
    return parameter.getText (parameter.getValue(), 256);
}
} // namespace zelk::host
