#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>
#include <string>

namespace zelk::host
{
// A failure the user can do something about: a bad argument, a missing file,
// a plug-in that does not load. The message is one line, printed as it is.
class HostError : public std::runtime_error
{
public:
    explicit HostError (const std::string& message) : std::runtime_error (message) {}
};

// Throws a HostError with the message.
[[noreturn]] inline void fail (const juce::String& message) { throw HostError (message.toStdString()); }
} // namespace zelk::host
