/*
 * Lets the driver list and set an AAX instance's parameters by ID, reading values and texts
 * through the instance's effect-parameters interface. The constructor copies the instance's
 * parameter IDs once, and every later lookup is checked against that copy. A private
 * SettableParameter wrapper gives the shared settings code one parameter's text conversions,
 * discreteness and step count, so the shared normalisedValueFor can turn a setting into a
 * normalised value. apply then sets that value and reads back the plug-in's own text for it.
 */
#include "AAXParameterControl.h"

#include "AAX_IACFEffectParameters.h"
#include "HostString.h"

namespace zelk::host
{
namespace
{
// A parameter of an AAX instance, by ID, for the shared reading of settings.
class AAXParameter final : public SettableParameter
{
public:
    AAXParameter (::aaxhost::AAXPluginInstance& i, const juce::String& parameterID) : instance (i), id (parameterID) {}

    // Asks the plug-in to format the value in at most 256 characters; the call's result is not
    // checked, so on failure the text is whatever the HostString holds, empty unless the plug-in
    // wrote to it.
    juce::String textAt (double normalised) const override
    {
        ::aaxhost::HostString text;
        instance.parameters().GetParameterStringFromValue (id.toRawUTF8(), normalised, &text, 256);
        return juce::String::fromUTF8 (text.Get());
    }

    double valueForText (const juce::String& text) const override
    {
        return instance.normalisedValueForText (id.toStdString(), text.toStdString());
    }

    // Starting from continuous means a parameter whose type query fails counts as not discrete.
    bool isDiscrete() const override
    {
        AAX_EParameterType type = AAX_eParameterType_Continuous;
        instance.parameters().GetParameterType (id.toRawUTF8(), &type);
        return type == AAX_eParameterType_Discrete;
    }

    // Zero stands when the step-count query fails.
    int numberOfSteps() const override
    {
        std::int32_t steps = 0;
        instance.parameters().GetParameterNumberOfSteps (id.toRawUTF8(), &steps);
        return steps;
    }

private:
    ::aaxhost::AAXPluginInstance& instance;
    juce::String id;
};
} // namespace

// The IDs are taken once, here; checkKnown judges every later setting against this copy.
AAXParameterControl::AAXParameterControl (::aaxhost::AAXPluginInstance& i) : instance (i)
{
    for (const auto& id : instance.parameterIDs())
        ids.add (id);
}

void AAXParameterControl::checkKnown (const juce::String& id) const
{
    if (! ids.contains (id))
        failUnknownParameter (id, ids);
}

juce::String AAXParameterControl::formatTable() const
{
    // Marks the master bypass row so the table can set it apart under the label passed to
    // formatParameterTable.
    const auto bypass = juce::String (instance.masterBypassID());
    std::vector<ParameterRow> rows;

    for (const auto& id : ids)
    {
        // A failing default query leaves 0.0, so the default column then shows the text for
        // normalised zero.
        double defaultValue = 0.0;
        instance.parameters().GetParameterDefaultNormalizedValue (id.toRawUTF8(), &defaultValue);
        rows.push_back ({ id, instance.parameterName (id.toStdString()),
                          AAXParameter (instance, id).textAt (defaultValue), instance.valueText (id.toStdString()),
                          id == bypass });
    }

    return formatParameterTable (rows, "the master bypass");
}

// Checks the ID first, so an unknown one fails with the list of known IDs before any call reaches
// the plug-in.
double AAXParameterControl::normalisedValueFor (const ParameterSetting& setting) const
{
    checkKnown (setting.id);
    return zelk::host::normalisedValueFor (setting, AAXParameter (instance, setting.id));
}

juce::String AAXParameterControl::apply (const ParameterSetting& setting)
{
    // The text is read after the change, so it shows the value as the instance now holds it, which
    // may read differently from the text that was asked for.
    instance.setParameter (setting.id.toStdString(), normalisedValueFor (setting));
    return instance.valueText (setting.id.toStdString());
}
} // namespace zelk::host
