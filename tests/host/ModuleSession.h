#pragma once

// The built Zelk.vst3, loaded through JUCE's VST3 hosting as a DAW loads it
// and played block by block: the test moves the transport (tempo, position,
// play state) between blocks, changes parameters as automation does (the
// change reaches the plug-in with the next block), and prepares the same
// instance again at another sample rate.

#include "ParameterControl.h"
#include "PluginLoader.h"
#include "TestPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace zelk::test
{
struct ModuleSession
{
    ModuleSession (double rate, int maxBlock) : sampleRate (rate)
    {
        plugin = zelk::host::loadVst3Plugin (zelk::host::defaultPluginPath(), rate, maxBlock);
        juce::AudioProcessor::BusesLayout stereo;
        stereo.inputBuses.add (juce::AudioChannelSet::stereo());
        stereo.outputBuses.add (juce::AudioChannelSet::stereo());
        plugin->setBusesLayout (stereo);
        plugin->setPlayHead (&playHead);
        plugin->prepareToPlay (rate, maxBlock);
    }

    ~ModuleSession()
    {
        plugin->releaseResources();
        plugin->setPlayHead (nullptr);
    }

    ModuleSession (const ModuleSession&) = delete;
    ModuleSession& operator= (const ModuleSession&) = delete;

    // Sets a parameter by ID to a value in its own units, or by its text for
    // a switch or a note value ("On", "1/4").
    void set (const juce::String& id, const juce::String& value)
    {
        zelk::host::ParameterControl (*plugin).apply ({ id, value, false });
    }

    // The host switches the project to another rate: the same instance is
    // stopped and prepared again.
    void prepare (double rate, int maxBlock)
    {
        plugin->releaseResources();
        sampleRate = rate;
        plugin->prepareToPlay (rate, maxBlock);
    }

    // One block of `input` from sample `from`, at the play head as it
    // stands; the transport does not move.
    void block (const juce::AudioBuffer<float>& input, int from, int numSamples, juce::AudioBuffer<float>& output)
    {
        juce::AudioBuffer<float> audio (2, numSamples);
        for (int ch = 0; ch < 2; ++ch)
            audio.copyFrom (ch, 0, input, ch, from, numSamples);
        juce::MidiBuffer midi;
        plugin->processBlock (audio, midi);
        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, from, audio, ch, 0, numSamples);
    }

    // Plays `count` samples of `input` from sample `from` in blocks of
    // `blockSize`, the song moving on after each block at the present tempo.
    // The output lands at the same samples of `output`.
    void play (const juce::AudioBuffer<float>& input, int from, int count, int blockSize,
               juce::AudioBuffer<float>& output)
    {
        for (int done = 0; done < count; done += blockSize)
        {
            const int n = std::min (blockSize, count - done);
            block (input, from + done, n, output);
            playHead.advance (n, sampleRate);
        }
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    TestPlayHead playHead;
    double sampleRate;
};

// Two sessions in lockstep, alike but for the depth: one pumps at `depth`,
// the other not at all. Where the unpumped output is far from zero, the ratio
// of the two is the gain curve the module applied (the middle band holds all
// but a trace of a 1 kHz tone at the default crossovers), whatever the
// filters' state: a way to watch the curve through the module's audio.
struct PumpProbe
{
    PumpProbe (double rate, int maxBlock, float depth) : pumped (rate, maxBlock), flat (rate, maxBlock)
    {
        pumped.set ("FlushDepth", juce::String (depth));
        flat.set ("FlushDepth", "0");
    }

    template <typename Action>
    void both (Action&& action)
    {
        action (pumped);
        action (flat);
    }

    void set (const juce::String& id, const juce::String& value)
    {
        both ([&] (ModuleSession& s) { s.set (id, value); });
    }

    void play (const juce::AudioBuffer<float>& input, int from, int count, int blockSize)
    {
        ensureLength (input.getNumSamples());
        pumped.play (input, from, count, blockSize, pumpedOut);
        flat.play (input, from, count, blockSize, flatOut);
    }

    void block (const juce::AudioBuffer<float>& input, int from, int numSamples)
    {
        ensureLength (input.getNumSamples());
        pumped.block (input, from, numSamples, pumpedOut);
        flat.block (input, from, numSamples, flatOut);
    }

    // The gain at each sample from `from` on, `count` samples; NaN where the
    // tone is too near zero to tell.
    std::vector<float> gains (int from, int count) const
    {
        std::vector<float> g ((size_t) count, std::numeric_limits<float>::quiet_NaN());
        for (int i = 0; i < count; ++i)
        {
            const float reference = flatOut.getSample (0, from + i);
            if (std::abs (reference) > 0.1f)
                g[(size_t) i] = pumpedOut.getSample (0, from + i) / reference;
        }
        return g;
    }

    ModuleSession pumped, flat;
    juce::AudioBuffer<float> pumpedOut, flatOut;

private:
    void ensureLength (int samples)
    {
        if (pumpedOut.getNumSamples() < samples)
        {
            pumpedOut.setSize (2, samples, true, true);
            flatOut.setSize (2, samples, true, true);
        }
    }
};
} // namespace zelk::test
