#pragma once

// Reading a test host's command line: option by option, with --name=value
// taken as well as --name value, and the parameter settings both hosts take.

#include <juce_core/juce_core.h>

namespace zelk::host
{
class CommandLineReader
{
public:
    explicit CommandLineReader (const juce::StringArray& args);

    // Moves to the next option; false when there is none.
    bool next();

    // The current option's name (without an inline value).
    const juce::String& option() const noexcept { return name; }

    // The option's value: the inline one, or the next argument. Throws
    // HostError when there is none.
    juce::String value();

    // Throws HostError when the option was given an inline value.
    void noValue() const;

    // Throws HostError for an option nobody knows.
    [[noreturn]] void unknown() const;

private:
    juce::StringArray args;
    int index = -1;
    juce::String name, inlineValue;
    bool hasInlineValue = false;
};

// One --set or --set-normalised request, in the order given.
struct ParameterSetting
{
    juce::String id;
    juce::String value;
    bool normalised = false;
};

// Reads ID=VALUE; throws HostError naming the option otherwise.
ParameterSetting parseSetting (const juce::String& option, const juce::String& text, bool normalised);
} // namespace zelk::host
