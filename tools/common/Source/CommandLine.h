#pragma once

// Reading a test host's command line: option by option, with --name=value
// taken as well as --name value, and the parameter settings both hosts take.

#include <juce_core/juce_core.h>

#include <functional>
#include <ostream>
#include <vector>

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

// A --set-at request: a setting that a host's automation makes at a time of
// the render (seconds from its start).
struct TimedSetting
{
    double seconds = 0.0;
    ParameterSetting setting;
};

// The options both hosts take for their help and the instance's parameters.
struct ParameterOptions
{
    bool showHelp = false;
    bool listParameters = false;
    std::vector<ParameterSetting> settings;
    std::vector<TimedSetting> timedSettings;
};

// Reads the reader's current option when it is --help (-h), --list, --set,
// --set-normalised (--set-normalized) or --set-at; false when it is none of
// them.
bool parseParameterOption (CommandLineReader& reader, ParameterOptions& options);

// A test host's command line from start to end: `parse` reads the options (a
// failure there exits with 2), `run` does what they ask and gives the exit
// code (a failure there exits with 1, after what it wrote to out). Either
// failure is one line on err, after the tool's name.
int runCommandLine (const juce::String& toolName, std::ostream& out, std::ostream& err,
                    const std::function<void()>& parse, const std::function<int()>& run);
} // namespace zelk::host
