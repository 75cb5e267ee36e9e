#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace zelk::host
{
// Loads the first plug-in of a VST3 bundle through JUCE's VST3 hosting.
// Throws HostError when the path is missing, is not a VST3 bundle, or holds
// nothing that loads.
std::unique_ptr<juce::AudioPluginInstance> loadVst3Plugin (const juce::String& path, double sampleRate, int blockSize);
} // namespace zelk::host
