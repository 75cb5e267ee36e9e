#pragma once

#include "Parameters.h"
#include "PluginProcessor.h"
#include "TestPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

// A processor driven like a host drives it: prepared, given a play head, fed
// blocks; parameters set by ID in their own units.
struct ProcessorRig
{
    std::unique_ptr<TovricAudioProcessor> processor = std::make_unique<TovricAudioProcessor>();
    TestPlayHead playHead;
    double sampleRate = 48000.0;
    int blockSize = 512;

    explicit ProcessorRig (double rate = 48000.0, int block = 512, bool withPlayHead = true)
        : sampleRate (rate), blockSize (block)
    {
        if (withPlayHead)
            processor->setPlayHead (&playHead);
        processor->prepareToPlay (sampleRate, blockSize);
    }

    ~ProcessorRig() { processor->setPlayHead (nullptr); }

    void set (const juce::Identifier& id, float plainValue)
    {
        auto* parameter = processor->getApvts().getParameter (id.toString());
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float get (const juce::Identifier& id) const
    {
        auto* parameter = processor->getApvts().getParameter (id.toString());
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    // Processes `input` (channels x samples) block by block in place; the
    // play head advances with the samples.
    void process (juce::AudioBuffer<float>& audio)
    {
        juce::MidiBuffer midi;
        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            const int n = std::min (blockSize, audio.getNumSamples() - start);
            juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, n);
            processor->processBlock (view, midi);
            playHead.advance (n, sampleRate);
        }
    }
};

// The samples over which FlushOn moves the output from the one signal to the
// other (10 ms); from then on the switch has fully taken effect.
inline int switchRampSamples (const ProcessorRig& rig) { return (int) std::ceil (rig.sampleRate * 0.01); }

inline juce::AudioBuffer<float> makeSine (int channels, int samples, double hz, double sampleRate, float level = 0.5f)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i,
                              level * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / sampleRate));
    return buffer;
}

inline juce::AudioBuffer<float> makeNoise (int channels, int samples, unsigned seed = 1, float level = 0.5f)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-level, level);
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, dist (rng));
    return buffer;
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;
    return true;
}

// The smallest RMS over windows of `window` samples of channel 0, from
// `from` on.
inline float minWindowRms (const juce::AudioBuffer<float>& buffer, int from, int window)
{
    float smallest = std::numeric_limits<float>::max();
    for (int start = from; start + window <= buffer.getNumSamples(); start += window / 2)
        smallest = std::min (smallest, buffer.getRMSLevel (0, start, window));
    return smallest;
}
