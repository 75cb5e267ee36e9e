#pragma once

#include "AudioFiles.h"
#include "RenderReport.h"
#include "RenderRun.h"
#include "TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace zelk::host
{
// A plug-in loaded through JUCE's VST3 hosting as the render loop plays it:
// as a DAW's audio callback would, with the transport as its play head,
// prepared again (deactivated, set up, reactivated) when the rate switches.
class RenderEngine : public RenderTarget
{
public:
    // Sets the plug-in's buses to the channel count (mono or stereo); throws
    // HostError when the plug-in refuses that layout.
    RenderEngine (juce::AudioProcessor& plugin, int numChannels);
    // Releases the plug-in's resources when prepared, and its play head.
    ~RenderEngine() override;

    TransportTimeline& transport() override { return playHead.timeline(); }
    void prepare (double sampleRate, int maximumBlockSize) override;
    void process (juce::AudioBuffer<float>& block) override;
    void apply (const ParameterSetting& setting) override;

    // A whole clip rendered in memory through a plug-in, in blocks of one size
    // with a steady transport; the clip's rate is the render rate.
    struct Settings
    {
        int blockSize = 512;
        TransportSettings transport;
    };

    using ProgressCallback = zelk::host::ProgressCallback;

    RenderEngine (juce::AudioProcessor& plugin, Settings settings);
    AudioClip render (const AudioClip& input, const ProgressCallback& progress = {});

private:
    void setLayout (int numChannels);

    juce::AudioProcessor& plugin;
    Settings clipSettings;
    TransportPlayHead playHead { TransportSettings {}, 48000.0 };
    juce::AudioBuffer<float> work;
    juce::MidiBuffer midi;
    bool prepared = false;
};
} // namespace zelk::host
