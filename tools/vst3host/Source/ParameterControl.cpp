#include "ParameterControl.h"

#include "HostError.h"

#include <cmath>

namespace zelk::host
{
namespace
{
// A finite number, or nothing.
std::optional<double> parseNumber (const juce::String& text)
{
    const auto value = readNumber (text);
    return value.has_value() && std::isfinite (*value) ? value : std::nullopt;
}

// A parameter whose values are a short list of texts (an on/off switch, a
// choice): the texts of its steps.
juce::StringArray stepTexts (const juce::AudioProcessorParameter& parameter)
{
    juce::StringArray texts;
    const auto steps = parameter.getNumSteps();

    if (! parameter.isDiscrete() || steps < 2 || steps > 1000)
        return texts;

    for (int i = 0; i < steps; ++i)
        texts.add (parameter.getText ((float) i / (float) (steps - 1), 256));

    return texts;
}

juce::String idOf (const juce::AudioProcessorParameter& parameter) { return parameter.getName (256); }
} // namespace

ParameterControl::ParameterControl (juce::AudioProcessor& p) : processor (p) {}

juce::Array<ParameterControl::Row> ParameterControl::rows() const
{
    juce::Array<Row> result;
    const auto* bypass = processor.getBypassParameter();

    for (const auto* parameter : processor.getParameters())
    {
        Row row;
        row.id = idOf (*parameter);
        row.name = parameter->getName (256);
        row.defaultNormalised = parameter->getDefaultValue();
        row.currentNormalised = parameter->getValue();
        row.defaultText = parameter->getText (row.defaultNormalised, 256);
        row.currentText = parameter->getText (row.currentNormalised, 256);
        row.isHostBypass = parameter == bypass;
        result.add (row);
    }

    return result;
}

juce::String ParameterControl::formatTable() const
{
    const auto table = rows();
    int idWidth = 2, nameWidth = 4, defaultWidth = 7;

    for (const auto& row : table)
    {
        idWidth = juce::jmax (idWidth, row.id.length());
        nameWidth = juce::jmax (nameWidth, row.name.length());
        defaultWidth = juce::jmax (defaultWidth, row.defaultText.length());
    }

    const auto pad = [] (const juce::String& s, int width) { return s.paddedRight (' ', width + 2); };

    juce::String out;
    out << pad ("ID", idWidth) << pad ("Name", nameWidth) << pad ("Default", defaultWidth) << "Value\n";

    for (const auto& row : table)
        out << pad (row.id, idWidth) << pad (row.name, nameWidth) << pad (row.defaultText, defaultWidth)
            << row.currentText << (row.isHostBypass ? "  (the wrapper's bypass)" : "") << "\n";

    return out;
}

juce::AudioProcessorParameter& ParameterControl::find (const juce::String& id) const
{
    juce::StringArray known;

    for (auto* parameter : processor.getParameters())
    {
        if (idOf (*parameter) == id)
            return *parameter;

        known.add (idOf (*parameter));
    }

    fail ("unknown parameter ID '" + id + "'; known IDs: " + known.joinIntoString (", "));
}

float ParameterControl::normalisedValueFor (const ParameterSetting& setting) const
{
    auto& parameter = find (setting.id);

    if (setting.normalised)
    {
        const auto value = parseNumber (setting.value);
        if (! value.has_value())
            fail (setting.id + ": normalised value must be a decimal number from 0 to 1, got '" + setting.value + "'");
        if (*value < 0.0 || *value > 1.0)
            fail (setting.id + ": normalised value " + setting.value + " is out of range 0 to 1");
        return (float) *value;
    }

    const auto texts = stepTexts (parameter);

    if (! texts.isEmpty())
    {
        // A switch or a choice: by its text first.
        const auto index = texts.indexOf (setting.value, true);
        if (index >= 0)
            return (float) index / (float) (texts.size() - 1);

        // A switch also takes 0/1, true/false.
        if (texts.size() == 2)
        {
            const auto word = setting.value.toLowerCase();
            if (word == "0" || word == "false" || word == "off" || word == "no")
                return 0.0f;
            if (word == "1" || word == "true" || word == "on" || word == "yes")
                return 1.0f;
        }

        fail (setting.id + ": no value '" + setting.value + "'; choose one of " + texts.joinIntoString (", "));
    }

    const auto value = parseNumber (setting.value);
    if (! value.has_value())
        fail (setting.id + ": value must be a decimal number, got '" + setting.value + "'");

    // The plug-in speaks plain values through its texts; its range ends are
    // the texts of 0 and 1.
    const auto low = parseNumber (parameter.getText (0.0f, 256).upToFirstOccurrenceOf (" ", false, false));
    const auto high = parseNumber (parameter.getText (1.0f, 256).upToFirstOccurrenceOf (" ", false, false));

    if (! low.has_value() || ! high.has_value())
        fail (setting.id + ": has no numeric range; use --set-normalised");

    const auto lowest = juce::jmin (*low, *high);
    const auto highest = juce::jmax (*low, *high);
    const auto tolerance = 1.0e-6 * juce::jmax (1.0, highest - lowest);

    if (*value < lowest - tolerance || *value > highest + tolerance)
        fail (setting.id + ": value " + setting.value + " is out of range " + juce::String (lowest) + " to "
              + juce::String (highest));

    const auto normalised = parameter.getValueForText (setting.value);

    if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
        fail (setting.id + ": the plug-in did not accept the value " + setting.value);

    return normalised;
}

juce::String ParameterControl::apply (const ParameterSetting& setting)
{
    auto& parameter = find (setting.id);
    const auto normalised = normalisedValueFor (setting);
    parameter.setValueNotifyingHost (normalised);
    return parameter.getText (parameter.getValue(), 256);
}
} // namespace zelk::host
