#include "PluginLoader.h"

#include "HostError.h"

namespace zelk::host
{
std::unique_ptr<juce::AudioPluginInstance> loadVst3Plugin (const juce::String& path, double sampleRate, int blockSize)
{
    const auto fail = [&] (const juce::String& why) { throw HostError ((why + ": " + path).toStdString()); };

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);

    if (!file.exists())
        fail ("plug-in not found");

    if (!file.hasFileExtension (".vst3"))
        fail ("not a VST3 plug-in (expected a .vst3 bundle)");

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, file.getFullPathName());

    if (descriptions.isEmpty())
        fail ("could not load a VST3 plug-in from");

    juce::String error;
    auto instance = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);

    if (instance == nullptr)
        fail ("could not create the plug-in" + (error.isNotEmpty() ? " (" + error + ")" : juce::String()) + " from");

    return instance;
}
} // namespace zelk::host
