#include "PluginLoader.h"

#include "HostError.h"

namespace zelk::host
{
namespace
{
// True when the bundle holds a module binary for this platform. JUCE's
// loader asserts (in debug builds) on bundles without one, so such a path is
// refused before it gets there.
bool hasModuleBinary (const juce::File& bundle)
{
#if JUCE_LINUX || JUCE_BSD
    if (! bundle.isDirectory())
        return false;

    const auto moduleName = bundle.getFileNameWithoutExtension() + ".so";
    for (const auto& archFolder :
         bundle.getChildFile ("Contents").findChildFiles (juce::File::findDirectories, false, "*-linux"))
        if (archFolder.getChildFile (moduleName).existsAsFile())
            return true;

    return false;
#elif JUCE_WINDOWS
    // A single-file module, or a bundle with the module in Contents/<arch>-win.
    return bundle.existsAsFile()
           || ! bundle.getChildFile ("Contents")
                    .findChildFiles (juce::File::findFiles, true, bundle.getFileName())
                    .isEmpty();
#else
    return bundle.exists();
#endif
}

// JUCE's Windows VST3 hosting loads only the module file, not the bundle
// folder around it: a bundle is opened the way a Windows DAW opens it, through
// the module in Contents/x86_64-win.
juce::File moduleFileToLoad (const juce::File& bundle)
{
#if JUCE_WINDOWS
    if (bundle.isDirectory())
        if (const auto module =
                bundle.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (bundle.getFileName());
            module.existsAsFile())
            return module;
#endif
    return bundle;
}
} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadVst3Plugin (const juce::String& path, double sampleRate, int blockSize)
{
    const auto refuse = [&] (const juce::String& why) { fail (why + ": " + path); };

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);

    if (! file.exists())
        refuse ("plug-in not found");

    if (! file.hasFileExtension (".vst3"))
        refuse ("not a VST3 plug-in (expected a .vst3 bundle)");

    if (! hasModuleBinary (file))
        refuse ("could not load a VST3 plug-in (no module binary in the bundle) from");

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, moduleFileToLoad (file).getFullPathName());

    if (descriptions.isEmpty())
        refuse ("could not load a VST3 plug-in from");

    juce::String error;
    auto instance = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);

    if (instance == nullptr)
        refuse ("could not create the plug-in" + (error.isNotEmpty() ? " (" + error + ")" : juce::String()) + " from");

    return instance;
}
} // namespace zelk::host
