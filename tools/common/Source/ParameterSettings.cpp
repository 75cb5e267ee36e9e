/*
 * Turns a command-line parameter setting into the normalised value a plug-in takes, working
 * through the texts the SettableParameter reports rather than through a raw range.
 * normalisedValueFor takes one of three paths: a --set-normalised number checked against 0 to 1; a
 * step text, for parameters that stepTexts lists; or a plain number bounded by the numbers that
 * begin the texts at 0 and 1 and then handed back to the plug-in's own text reader. Every
 * rejection goes through fail, so the caller gets a single HostError line. formatParameterTable
 * stands apart from the rest and only lays out the --list table.
 */
#include "ParameterSettings.h"

#include "HostError.h"
#include "RenderOptions.h"

#include <cmath>

namespace zelk::host
{
namespace
{
// A finite number, or nothing.
std::optional<double> finiteNumber (const juce::String& text)
{
    // readNumber lets an overflowing text such as 1e999 through as infinity, so this filter makes
    // such a text count as no number at all.
    const auto value = readNumber (text);
    return value.has_value() && std::isfinite (*value) ? value : std::nullopt;
}

// The number that a range end's text starts with ("20000 Hz").
std::optional<double> rangeEnd (const SettableParameter& parameter, double normalised)
{
    // Only the text before the first space is read, so "20000 Hz" gives 20000, while a text that
    // starts with a word gives nothing and the parameter has no numeric range.
    return finiteNumber (parameter.textAt (normalised).upToFirstOccurrenceOf (" ", false, false));
}
} // namespace

juce::StringArray stepTexts (const SettableParameter& parameter)
{
    juce::StringArray texts;
    const auto steps = parameter.numberOfSteps();

    // Continuous parameters, and discrete ones with fewer than 2 or more than 1000 steps, give an
    // empty list, which sends normalisedValueFor down the numeric path.
    if (! parameter.isDiscrete() || steps < 2 || steps > 1000)
        return texts;

    // Step i is read at i / (steps - 1), so the ends are exactly 0 and 1: with 3 steps the texts
    // come from 0, 0.5 and 1.
    for (int i = 0; i < steps; ++i)
        texts.add (parameter.textAt ((double) i / (double) (steps - 1)));

    return texts;
}

double normalisedValueFor (const ParameterSetting& setting, const SettableParameter& parameter)
{
    // A normalised setting skips the plug-in's texts entirely; once it is finite and inside 0 to 1
    // it is used as given.
    if (setting.normalised)
    {
        const auto value = finiteNumber (setting.value);
        if (! value.has_value())
            fail (setting.id + ": normalised value must be a decimal number from 0 to 1, got '" + setting.value + "'");
        if (*value < 0.0 || *value > 1.0)
            fail (setting.id + ": normalised value " + setting.value + " is out of range 0 to 1");
        return *value;
    }

    const auto texts = stepTexts (parameter);

    if (! texts.isEmpty())
    {
        // A switch or a choice: by its text first.
        const auto index = texts.indexOf (setting.value, true);
        // The matching is case-sensitive. Dividing by size - 1 undoes the spacing of stepTexts:
        // index 2 of 5 texts gives 0.5.
        if (index >= 0)
            return (double) index / (double) (texts.size() - 1);

        // A switch also takes 0/1, true/false.
        if (texts.size() == 2)
        {
            // The words are only a fallback for two-step parameters, after an exact text match has
            // failed; they are compared in lower case, so "ON" and "Off" also work.
            const auto word = setting.value.toLowerCase();
            if (word == "0" || word == "false" || word == "off" || word == "no")
                return 0.0;
            if (word == "1" || word == "true" || word == "on" || word == "yes")
                return 1.0;
        }

        fail (setting.id + ": no value '" + setting.value + "'; choose one of " + texts.joinIntoString (", "));
    }

    const auto value = finiteNumber (setting.value);
    if (! value.has_value())
        fail (setting.id + ": value must be a decimal number, got '" + setting.value + "'");

    // The plug-in speaks plain values through its texts; its range ends are
    // the texts of 0 and 1.
    const auto low = rangeEnd (parameter, 0.0);
    const auto high = rangeEnd (parameter, 1.0);

    if (! low.has_value() || ! high.has_value())
        fail (setting.id + ": has no numeric range; use --set-normalised");

    // The text at 0 may be the larger end, so the bounds are ordered before the check.
    const auto lowest = juce::jmin (*low, *high);
    const auto highest = juce::jmax (*low, *high);
    // The slack is a millionth of the span, but at least 1e-6. For 20 to 20000 it is about 0.02,
    // so a value that sits at an end of the range, written with rounding, still passes.
    const auto tolerance = 1.0e-6 * juce::jmax (1.0, highest - lowest);

    if (*value < lowest - tolerance || *value > highest + tolerance)
        fail (setting.id + ": value " + setting.value + " is out of range " + juce::String (lowest) + " to "
              + juce::String (highest));

    // The value goes back to the plug-in as its original text, so the plug-in's own reading
    // decides the normalised value, whatever its curve is.
    const auto normalised = parameter.valueForText (setting.value);

    // An answer that is not finite or lies outside 0 to 1 means the plug-in could not read the
    // text.
    if (! std::isfinite (normalised) || normalised < 0.0 || normalised > 1.0)
        fail (setting.id + ": the plug-in did not accept the value " + setting.value);

    return normalised;
}

void failUnknownParameter (const juce::String& id, const juce::StringArray& knownIDs)
{
    fail ("unknown parameter ID '" + id + "'; known IDs: " + knownIDs.joinIntoString (", "));
}

juce::String formatParameterTable (const std::vector<ParameterRow>& rows, const juce::String& bypassNote)
{
    // The starting widths are the lengths of the header words ID, Name and Default, so a header
    // never overflows its column.
    int idWidth = 2, nameWidth = 4, defaultWidth = 7;

    for (const auto& row : rows)
    {
        idWidth = juce::jmax (idWidth, row.id.length());
        nameWidth = juce::jmax (nameWidth, row.name.length());
        defaultWidth = juce::jmax (defaultWidth, row.defaultText.length());
    }

    // Every padded column gets two spaces after its widest entry.
    const auto pad = [] (const juce::String& s, int width) { return s.paddedRight (' ', width + 2); };

    juce::String out;
    // Value is the last column and is not padded; the bypass note follows it on the host's bypass
    // row.
    out << pad ("ID", idWidth) << pad ("Name", nameWidth) << pad ("Default", defaultWidth) << "Value\n";

    for (const auto& row : rows)
        out << pad (row.id, idWidth) << pad (row.name, nameWidth) << pad (row.defaultText, defaultWidth)
            << row.currentText << (row.isHostBypass ? "  (" + bypassNote + ")" : juce::String()) << "\n";

    return out;
}
} // namespace zelk::host
