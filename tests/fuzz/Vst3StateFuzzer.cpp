// Any bytes as the component state a VST3 host hands Zelk.vst3. The built
// module is loaded through JUCE's VST3 hosting and gets the bytes through its
// component's own setState, the path on which the module's wrapper reads its
// private data from the end of the state before the plug-in reads the rest.
// Loading must neither crash, hang nor take memory on the state's word (the
// fuzzer's malloc limit catches that), and the plug-in must go on producing
// finite audio with finite parameter values.
#include "FuzzFinding.h"
#include "PluginLoader.h"
#include "TempHome.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int blocks = 4;

using zelk::fuzz::finding;

// The module in a temporary HOME, prepared to play. Before each input the
// state it started with is restored, so that a finding replays alone.
class ModuleRig
{
public:
    static ModuleRig& get()
    {
        static ModuleRig rig;
        return rig;
    }

    // Hands `size` bytes to the component's setState the way JUCE's hosting
    // does on a project load: as the component stream of a host state.
    void loadComponentState (const void* data, std::size_t size)
    {
        juce::XmlElement hostState ("VST3PluginState");
        hostState.createNewChildElement ("IComponent")
            ->addTextElement (juce::MemoryBlock (data, size).toBase64Encoding());

        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (hostState, block);
        plugin->setStateInformation (block.getData(), (int) block.getSize());
    }

    void restoreStartingState()
    {
        plugin->setStateInformation (startingState.getData(), (int) startingState.getSize());
    }

    void processAndCheck()
    {
        juce::MidiBuffer midi;
        random.setSeed (1);

        for (int block = 0; block < blocks; ++block)
        {
            for (int channel = 0; channel < audio.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    audio.setSample (channel, i, random.nextFloat() - 0.5f);

            plugin->processBlock (audio, midi);

            for (int channel = 0; channel < audio.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (audio.getSample (channel, i)))
                        finding ("output sample not finite");
        }

        for (auto* parameter : plugin->getParameters())
            if (! std::isfinite (parameter->getValue()))
                finding ("parameter value not finite");
    }

private:
    ModuleRig()
    {
        try
        {
            plugin = zelk::host::loadVst3Plugin (ZELK_VST3_BUNDLE, sampleRate, blockSize);
        }
        catch (...)
        {
            finding ("the built Zelk.vst3 did not load");
        }

        plugin->prepareToPlay (sampleRate, blockSize);
        plugin->getStateInformation (startingState);
    }

    zelk::test::TempHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::MemoryBlock startingState;
    juce::AudioBuffer<float> audio { 2, blockSize };
    juce::Random random { 1 };
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& rig = ModuleRig::get();
    rig.restoreStartingState();
    rig.loadComponentState (data, size);
    rig.processAndCheck();
    return 0;
}
