#include "CommandLine.h"

#include "HostError.h"

namespace zelk::host
{
CommandLineReader::CommandLineReader (const juce::StringArray& a) : args (a) {}

bool CommandLineReader::next()
{
    if (++index >= args.size())
        return false;

    name = args[index];
    inlineValue = {};
    hasInlineValue = false;

    // --name=value is accepted as well as --name value.
    if (name.startsWith ("--") && name.containsChar ('='))
    {
        inlineValue = name.fromFirstOccurrenceOf ("=", false, false);
        name = name.upToFirstOccurrenceOf ("=", false, false);
        hasInlineValue = true;
    }

    return true;
}

juce::String CommandLineReader::value()
{
    if (hasInlineValue)
        return inlineValue;
    if (index + 1 >= args.size())
        fail (name + " needs a value");
    return args[++index];
}

void CommandLineReader::noValue() const
{
    if (hasInlineValue)
        fail (name + " takes no value");
}

void CommandLineReader::unknown() const
{
    fail ("unknown option '" + (hasInlineValue ? name + "=" + inlineValue : name) + "' (see --help)");
}

ParameterSetting parseSetting (const juce::String& option, const juce::String& text, bool normalised)
{
    const auto equals = text.indexOfChar ('=');
    if (equals <= 0 || equals == text.length() - 1)
        fail (option + " expects ID=VALUE, got '" + text + "'");

    return { text.substring (0, equals).trim(), text.substring (equals + 1).trim(), normalised };
}
} // namespace zelk::host
