#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace zelk::test
{
// A debug build's JUCE only logs a failed assertion and carries on, and what
// a tool started by a test logs never reaches the test run's own log. So a
// run of a built tool whose output holds one has failed, here.
inline void expectNoJuceAssertion (const juce::String& output)
{
    EXPECT_FALSE (output.contains ("JUCE Assertion failure")) << output;
}
} // namespace zelk::test
