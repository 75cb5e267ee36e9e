// Any bytes as the host's input samples: stereo, four bytes per float, every
// bit pattern allowed (not a number, infinities, denormals, 1e38). The first
// byte's lowest bit switches the effect off. Whatever comes in, the audio
// handed back and the meter levels must stay finite, block after block.
#include "FuzzFinding.h"
#include "FuzzRig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;

using zelk::fuzz::finding;
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t frameBytes = 2 * sizeof (float);
    if (size < 1 + frameBytes)
        return 0;

    auto& rig = zelk::fuzz::FuzzRig::get();
    rig.restoreStartingState();
    auto& processor = rig.plugin();
    // Every input starts from fresh filters and meters.
    processor.prepareToPlay (sampleRate, blockSize);
    if ((data[0] & 1) != 0)
        processor.getApvts().getParameter ("FlushOn")->setValueNotifyingHost (0.0f);

    const int frames = (int) ((size - 1) / frameBytes);
    juce::AudioBuffer<float> audio (2, frames);
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < 2; ++ch)
        {
            float sample;
            std::memcpy (&sample, data + 1 + (std::size_t) i * frameBytes + (std::size_t) ch * sizeof (float),
                         sizeof sample);
            audio.setSample (ch, i, sample);
        }

    juce::MidiBuffer midi;
    for (int start = 0; start < frames; start += blockSize)
    {
        const int n = std::min (blockSize, frames - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, n);
        processor.processBlock (block, midi);

        if (! allFinite (block))
            finding ("output sample not finite");
        if (! std::isfinite (processor.outputLevelLeft.load()) || ! std::isfinite (processor.outputLevelRight.load()))
            finding ("meter level not finite");
    }

    return 0;
}
