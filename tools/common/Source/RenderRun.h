#pragma once

// The render loop both hosts share: the input played block by block through
// the plug-in as a DAW's audio engine plays it, with the transport, the
// automation, the block sizes and the rate switches the options ask for.

#include "AudioStreams.h"
#include "CommandLine.h"
#include "RenderOptions.h"
#include "TransportTimeline.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

namespace zelk::host
{
// The plug-in's side of a render, as each host reaches it.
class RenderTarget
{
public:
    virtual ~RenderTarget() = default;

    // The transport the plug-in reads. The loop sets it up; the target moves
    // it on with every block it renders.
    virtual TransportTimeline& transport() = 0;

    // Prepares the plug-in, or prepares it again, for a rate and a largest
    // block, as a host does when it starts playing or its rate switches.
    virtual void prepare (double sampleRate, int maximumBlockSize) = 0;

    // Renders the block in place (all of its samples, possibly none) and
    // moves the transport on by it.
    virtual void process (juce::AudioBuffer<float>& block) = 0;

    // An automation point, which the next block is the first to hear.
    virtual void apply (const ParameterSetting& setting) = 0;
};

// Receives each rendered block of the render: its input and its output.
using BlockSink =
    std::function<void (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int numSamples)>;

// Called after every block of the render with the samples done and the total.
using ProgressCallback = std::function<void (juce::int64 done, juce::int64 total)>;

// Plays the options' runs at other rates first (their output is not kept),
// then the render at renderRate: blocks of the options' sizes in turn, each
// split where an automation point or a transport change falls, so each takes
// effect at the start of a block. Automation times past the end do nothing.
void runRender (RenderTarget& target, AudioInput& input, double renderRate, const RenderOptions& options,
                const std::vector<TimedSetting>& automation, const BlockSink& sink,
                const ProgressCallback& progress = {});
} // namespace zelk::host
