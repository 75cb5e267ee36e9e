#include "RenderEngine.h"

#include "HostError.h"

namespace zelk::host
{
RenderEngine::RenderEngine (juce::AudioProcessor& p, Settings s) : plugin (p), settings (s) {}

AudioClip RenderEngine::render (const AudioClip& input, const ProgressCallback& progress)
{
    const auto channels = input.buffer.getNumChannels();
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! plugin.setBusesLayout (layout))
        fail ("the plug-in refuses " + juce::String (channels) + "-channel audio");

    TransportPlayHead playHead (settings.transport, input.sampleRate);

    const auto blockSize = settings.blockSize;
    const auto total = input.buffer.getNumSamples();
    const auto bufferChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    const auto outputChannels = plugin.getTotalNumOutputChannels();

    plugin.setPlayHead (&playHead);
    plugin.prepareToPlay (input.sampleRate, blockSize);

    AudioClip output;
    output.sampleRate = input.sampleRate;
    output.buffer.setSize (outputChannels, total);

    juce::AudioBuffer<float> block (bufferChannels, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < total; start += blockSize)
    {
        const auto numSamples = juce::jmin (blockSize, total - start);
        block.setSize (bufferChannels, numSamples, false, false, true);
        block.clear();

        for (int ch = 0; ch < juce::jmin (channels, bufferChannels); ++ch)
            block.copyFrom (ch, 0, input.buffer, ch, start, numSamples);

        midi.clear();
        plugin.processBlock (block, midi);

        for (int ch = 0; ch < outputChannels; ++ch)
            output.buffer.copyFrom (ch, start, block, ch, 0, numSamples);

        playHead.advance (numSamples);

        if (progress)
            progress (start + numSamples, total);
    }

    plugin.releaseResources();
    plugin.setPlayHead (nullptr);
    return output;
}
} // namespace zelk::host
