#pragma once

#include "PluginProcessor.h"
#include "TempHome.h"
#include "processor/ProcessorRig.h"

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdint>

namespace zelk::fuzz
{
// One processor for the whole fuzz run, in a temporary HOME, prepared and
// playing. Before each input the state it started with is restored, so that
// every input is tried from the same place and a finding replays alone.
class FuzzRig
{
public:
    static FuzzRig& get();

    TovricAudioProcessor& plugin() { return *processor; }

    /** Puts back the state the rig started with. */
    void restoreStartingState();

    /** Processes a few blocks of noise; aborts (a finding) when any output
        sample, meter level or parameter value is not finite. */
    void processAndCheck();

    /** Aborts (a finding) when the state the plug-in writes now is not one it
        can read back. */
    void checkTheStateReadsBack();

    /** The preset folder of the rig's HOME. */
    juce::File presetFolder() const;

private:
    FuzzRig();

    zelk::test::TempHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    TestPlayHead playHead;
    std::unique_ptr<TovricAudioProcessor> processor;
    juce::MemoryBlock startingState;
    juce::AudioBuffer<float> input;
    juce::AudioBuffer<float> audio;
};
} // namespace zelk::fuzz
