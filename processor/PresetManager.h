#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Preset files in the user's documents folder. (Being built out: for now
// only the interface the processor needs.)
class PresetManager : public juce::ValueTree::Listener
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& apvts);

    void loadPreset (const juce::String& presetName);

private:
    juce::AudioProcessorValueTreeState& apvts;
};
