#pragma once

#include "AudioFiles.h"
#include "RenderReport.h"
#include "TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace zelk::host
{
// Runs a clip through a plug-in block by block, as a host's audio callback
// would, with the transport moving on after every block.
class RenderEngine
{
public:
    struct Settings
    {
        int blockSize = 512;
        TransportSettings transport;
    };

    using ProgressCallback = zelk::host::ProgressCallback;

    RenderEngine (juce::AudioProcessor& plugin, Settings settings);

    // The clip's rate is the render rate. Sets the plug-in's buses to the
    // clip's channel count (mono or stereo); throws HostError when the
    // plug-in refuses that layout.
    AudioClip render (const AudioClip& input, const ProgressCallback& progress = {});

private:
    juce::AudioProcessor& plugin;
    Settings settings;
};
} // namespace zelk::host
