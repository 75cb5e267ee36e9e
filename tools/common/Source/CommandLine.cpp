/*
 * Walks a command line one option at a time, splitting --name=value into a name and an inline
 * value, and reads the parameter options both test hosts share into ParameterOptions. A caller
 * loops on next(), compares option() and then calls value() or noValue() for the option it found;
 * value() may consume the following argument, which next() then steps past. Errors are thrown
 * through fail, and runCommandLine turns them into a one-line message and an exit code.
 */
#include "CommandLine.h"

#include "HostError.h"
#include "RenderOptions.h"

namespace zelk::host
{
CommandLineReader::CommandLineReader (const juce::StringArray& a) : args (a) {}

bool CommandLineReader::next()
{
    // index starts at -1, so the first call reads argument 0.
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
    // Taking the next argument moves index past it, so next() does not read the value as an
    // option.
    return args[++index];
}

void CommandLineReader::noValue() const
{
    if (hasInlineValue)
        fail (name + " takes no value");
}

void CommandLineReader::unknown() const
{
    // The message gives back the option as it was typed, inline value and all.
    fail ("unknown option '" + (hasInlineValue ? name + "=" + inlineValue : name) + "' (see --help)");
}

ParameterSetting parseSetting (const juce::String& option, const juce::String& text, bool normalised)
{
    const auto equals = text.indexOfChar ('=');
    // A missing '=', an empty id (=5) or an empty value (gain=) fails; for gain=0.5, equals is 4,
    // giving the id gain and the value 0.5.
    if (equals <= 0 || equals == text.length() - 1)
        fail (option + " expects ID=VALUE, got '" + text + "'");

    return { text.substring (0, equals).trim(), text.substring (equals + 1).trim(), normalised };
}

bool parseParameterOption (CommandLineReader& reader, ParameterOptions& options)
{
    const auto& option = reader.option();

    if (option == "--help" || option == "-h")
    {
        reader.noValue();
        options.showHelp = true;
    }
    else if (option == "--list")
    {
        reader.noValue();
        options.listParameters = true;
    }
    else if (option == "--set")
        options.settings.push_back (parseSetting (option, reader.value(), false));
    else if (option == "--set-normalised" || option == "--set-normalized")
        options.settings.push_back (parseSetting (option, reader.value(), true));
    else if (option == "--set-at")
    {
        const auto text = reader.value();
        // The time is what comes before the first ':' and the setting is what follows:
        // 1.5:gain=0.2 sets gain to 0.2 at 1.5 seconds.
        if (! text.containsChar (':'))
            fail ("--set-at expects SECONDS:ID=VALUE, got '" + text + "'");
        options.timedSettings.push_back (
            { parseTime (option, text.upToFirstOccurrenceOf (":", false, false)),
              parseSetting (option, text.fromFirstOccurrenceOf (":", false, false), false) });
    }
    else
        return false;

    return true;
}

int runCommandLine (const juce::String& toolName, std::ostream& out, std::ostream& err,
                    const std::function<void()>& parse, const std::function<int()>& run)
{
    // Each CR and LF becomes a space, so a message stays on one line.
    const auto oneLine = [] (const std::string& message)
    { return juce::String (message).replaceCharacters ("\r\n", "  ").trim().toStdString(); };

    try
    {
        parse();
    }
    catch (const std::exception& e)
    {
        err << toolName << ": " << oneLine (e.what()) << std::endl;
        return 2;
    }

    try
    {
        return run();
    }
    catch (const std::exception& e)
    {
        // out is flushed first, so what run wrote appears before the error.
        out.flush();
        err << toolName << ": " << oneLine (e.what()) << std::endl;
        return 1;
    }
}
} // namespace zelk::host
