#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

// The parameter IDs and the names of the synchronised note values, shared by
// the processor, the modulation stage and the editor. Each including unit
// gets its own copies of these constants.
namespace ParameterIDs
{
static const juce::Identifier flushOn { "FlushOn" };
static const juce::Identifier flushSyncOn { "FlushSyncOn" };
static const juce::Identifier flushDepth { "FlushDepth" };
static const juce::Identifier flushGain { "FlushGain" };
static const juce::Identifier flushAtackBias { "FlushAtackBias" };
static const juce::Identifier flushReleaseBias { "FlushReleaseBias" };
static const juce::Identifier flushAtackAngleStart { "FlushAtackAngleStart" };
static const juce::Identifier flushAtackAngleEnd { "FlushAtackAngleEnd" };
static const juce::Identifier flushReleaseAngleStart { "FlushReleaseAngleStart" };
static const juce::Identifier flushReleaseAngleEnd { "FlushReleaseAngleEnd" };
static const juce::Identifier flushRate { "FlushRate" };
static const juce::Identifier flushRateSync { "FlushRateSync" };
static const juce::Identifier lowMidCrossoverFreq { "LowMidCrossoverFreq" };
static const juce::Identifier midHighCrossoverFreq { "MidHighCrossoverFreq" };
} // namespace ParameterIDs

// Note values of FlushRateSync, shortest first; the index is what the
// modulation stage uses.
static const juce::StringArray syncChoiceNames { "1/32", "1/16", "1/8", "1/4", "1/2", "BAR", "2", "4", "8" };
