#include "AAXParameterControl.h"

#include "AAX_IACFEffectParameters.h"
#include "HostError.h"
#include "HostString.h"
#include "RenderOptions.h"

#include <cmath>

namespace zelk::host
{
AAXParameterControl::AAXParameterControl (::aaxhost::AAXPluginInstance& i) : instance (i)
{
    for (const auto& id : instance.parameterIDs())
        ids.add (id);
}

juce::String AAXParameterControl::textAt (const juce::String& id, double normalised) const
{
    ::aaxhost::HostString text;
    instance.parameters().GetParameterStringFromValue (id.toRawUTF8(), normalised, &text, 256);
    return juce::String::fromUTF8 (text.Get());
}

// A switch or a choice: the texts of its steps.
juce::StringArray AAXParameterControl::stepTexts (const juce::String& id) const
{
    auto& effect = instance.parameters();
    AAX_EParameterType type = AAX_eParameterType_Continuous;
    std::int32_t steps = 0;
    effect.GetParameterType (id.toRawUTF8(), &type);
    effect.GetParameterNumberOfSteps (id.toRawUTF8(), &steps);

    juce::StringArray texts;
    if (type != AAX_eParameterType_Discrete || steps < 2 || steps > 1000)
        return texts;

    for (int i = 0; i < steps; ++i)
        texts.add (textAt (id, (double) i / (double) (steps - 1)));
    return texts;
}

void AAXParameterControl::checkKnown (const juce::String& id) const
{
    if (! ids.contains (id))
        fail ("unknown parameter ID '" + id + "'; known IDs: " + ids.joinIntoString (", "));
}

juce::String AAXParameterControl::formatTable() const
{
    const auto bypass = juce::String (instance.masterBypassID());
    int idWidth = 2, nameWidth = 4, defaultWidth = 7;

    struct Row
    {
        juce::String id, name, defaultText, currentText;
    };
    std::vector<Row> rows;

    for (const auto& id : ids)
    {
        double defaultValue = 0.0;
        instance.parameters().GetParameterDefaultNormalizedValue (id.toRawUTF8(), &defaultValue);
        rows.push_back ({ id, instance.parameterName (id.toStdString()), textAt (id, defaultValue),
                          instance.valueText (id.toStdString()) });
        idWidth = juce::jmax (idWidth, id.length());
        nameWidth = juce::jmax (nameWidth, rows.back().name.length());
        defaultWidth = juce::jmax (defaultWidth, rows.back().defaultText.length());
    }

    const auto pad = [] (const juce::String& s, int width) { return s.paddedRight (' ', width + 2); };

    juce::String out;
    out << pad ("ID", idWidth) << pad ("Name", nameWidth) << pad ("Default", defaultWidth) << "Value\n";
    for (const auto& row : rows)
        out << pad (row.id, idWidth) << pad (row.name, nameWidth) << pad (row.defaultText, defaultWidth)
            << row.currentText << (row.id == bypass ? "  (the master bypass)" : "") << "\n";
    return out;
}

double AAXParameterControl::normalisedValueFor (const ParameterSetting& setting) const
{
    checkKnown (setting.id);

    if (setting.normalised)
    {
        const auto value = readNumber (setting.value);
        if (! value.has_value() || ! std::isfinite (*value))
            fail (setting.id + ": normalised value must be a decimal number from 0 to 1, got '" + setting.value + "'");
        if (*value < 0.0 || *value > 1.0)
            fail (setting.id + ": normalised value " + setting.value + " is out of range 0 to 1");
        return *value;
    }

    const auto texts = stepTexts (setting.id);
    if (! texts.isEmpty())
    {
        const auto index = texts.indexOf (setting.value, true);
        if (index >= 0)
            return (double) index / (double) (texts.size() - 1);

        if (texts.size() == 2)
        {
            const auto word = setting.value.toLowerCase();
            if (word == "0" || word == "false" || word == "off" || word == "no")
                return 0.0;
            if (word == "1" || word == "true" || word == "on" || word == "yes")
                return 1.0;
        }

        fail (setting.id + ": no value '" + setting.value + "'; choose one of " + texts.joinIntoString (", "));
    }

    const auto value = readNumber (setting.value);
    if (! value.has_value() || ! std::isfinite (*value))
        fail (setting.id + ": value must be a decimal number, got '" + setting.value + "'");

    // The range ends are the texts of 0 and 1.
    const auto low = readNumber (textAt (setting.id, 0.0).upToFirstOccurrenceOf (" ", false, false));
    const auto high = readNumber (textAt (setting.id, 1.0).upToFirstOccurrenceOf (" ", false, false));
    if (! low.has_value() || ! high.has_value())
        fail (setting.id + ": has no numeric range; use --set-normalised");

    const auto lowest = juce::jmin (*low, *high);
    const auto highest = juce::jmax (*low, *high);
    const auto tolerance = 1.0e-6 * juce::jmax (1.0, highest - lowest);
    if (*value < lowest - tolerance || *value > highest + tolerance)
        fail (setting.id + ": value " + setting.value + " is out of range " + juce::String (lowest) + " to "
              + juce::String (highest));

    const auto normalised = instance.normalisedValueForText (setting.id.toStdString(), setting.value.toStdString());
    if (! std::isfinite (normalised) || normalised < 0.0 || normalised > 1.0)
        fail (setting.id + ": the plug-in did not accept the value " + setting.value);
    return normalised;
}

juce::String AAXParameterControl::apply (const ParameterSetting& setting)
{
    instance.setParameter (setting.id.toStdString(), normalisedValueFor (setting));
    return instance.valueText (setting.id.toStdString());
}
} // namespace zelk::host
