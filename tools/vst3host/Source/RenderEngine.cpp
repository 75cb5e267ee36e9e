/*
 * Drives a hosted plug-in block by block, as a DAW's audio callback does. process copies each
 * block into a reused work buffer, runs processBlock with empty MIDI, copies the result back and
 * then moves the play head on. render wraps a whole clip around the shared runRender loop and
 * releases the plug-in afterwards. The prepared flag records whether releaseResources is still
 * owed.
 */
#include "RenderEngine.h"

#include "HostError.h"
#include "ParameterControl.h"

namespace zelk::host
{
RenderEngine::RenderEngine (juce::AudioProcessor& p, int numChannels) : plugin (p)
{
    setLayout (numChannels);
    plugin.setPlayHead (&playHead);
}

// This constructor leaves the bus layout alone; render sets it from each clip's channel count.
RenderEngine::RenderEngine (juce::AudioProcessor& p, Settings s) : plugin (p), clipSettings (s)
{
    plugin.setPlayHead (&playHead);
}

RenderEngine::~RenderEngine()
{
    if (prepared)
        plugin.releaseResources();
    // Detaches the play head, which is a member and is destroyed with this object.
    plugin.setPlayHead (nullptr);
}

void RenderEngine::setLayout (int numChannels)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! plugin.setBusesLayout (layout))
        fail ("the plug-in refuses " + juce::String (numChannels) + "-channel audio");
}

void RenderEngine::prepare (double sampleRate, int maximumBlockSize)
{
    // A DAW whose rate switches deactivates the plug-in and sets it up anew.
    if (prepared)
        plugin.releaseResources();

    plugin.prepareToPlay (sampleRate, maximumBlockSize);
    prepared = true;
}

void RenderEngine::process (juce::AudioBuffer<float>& block)
{
    const auto numSamples = block.getNumSamples();
    const auto channels = block.getNumChannels();
    // Sized to the wider of the plug-in's input and output counts, since processBlock reads and
    // writes the same buffer.
    const auto bufferChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());

    // The host's own buffer keeps its storage from block to block.
    work.setSize (bufferChannels, numSamples, false, false, true);
    // Cleared so that plug-in input channels the block lacks are silent: a mono block into a
    // stereo plug-in feeds zeros on channel 1.
    work.clear();

    for (int ch = 0; ch < juce::jmin (channels, bufferChannels); ++ch)
        work.copyFrom (ch, 0, block, ch, 0, numSamples);

    midi.clear();
    plugin.processBlock (work, midi);

    for (int ch = 0; ch < channels; ++ch)
    {
        // Block channels the plug-in has no output for are silenced: a stereo block through a mono
        // plug-in gets channel 1 cleared.
        if (ch < plugin.getTotalNumOutputChannels())
            block.copyFrom (ch, 0, work, ch, 0, numSamples);
        else
            block.clear (ch, 0, numSamples);
    }

    // Advanced after processing, so the plug-in saw this block's start position and the next block
    // sees the position after it.
    playHead.advance (numSamples);
}

void RenderEngine::apply (const ParameterSetting& setting) { ParameterControl (plugin).apply (setting); }

AudioClip RenderEngine::render (const AudioClip& input, const ProgressCallback& progress)
{
    setLayout (input.buffer.getNumChannels());

    RenderOptions options;
    options.blockSize = clipSettings.blockSize;
    options.transport = clipSettings.transport;

    AudioClip output;
    output.sampleRate = input.sampleRate;
    output.buffer.setSize (plugin.getTotalNumOutputChannels(), input.buffer.getNumSamples());
    output.buffer.clear();

    juce::int64 written = 0;
    // Appends each block at the running offset written, copying only the block's first numSamples.
    const auto keep = [&] (const juce::AudioBuffer<float>&, const juce::AudioBuffer<float>& block, int numSamples)
    {
        for (int ch = 0; ch < output.buffer.getNumChannels(); ++ch)
            output.buffer.copyFrom (ch, (int) written, block, ch, 0, numSamples);
        written += numSamples;
    };

    const auto source = clipInput (input);
    runRender (*this, *source, input.sampleRate, options, {}, keep, progress);

    plugin.releaseResources();
    // Cleared so that the destructor does not release the resources a second time.
    prepared = false;
    return output;
}
} // namespace zelk::host
