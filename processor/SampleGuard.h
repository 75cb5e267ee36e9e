#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <cstring>

// Host input that no signal can be: not a number, infinite, or at 2^64 (some
// 385 dB over full scale) or beyond, up where a value like 1e38 makes the
// crossover's sums overflow. One such sample would turn the filters' state
// and everything after it non-finite, so it is silenced before the filters
// see it; every other sample, denormals included, passes bit for bit.
namespace SampleGuard
{
// The magnitude's bit pattern: for floats, ordered like the magnitudes, with
// infinity and every NaN above the largest finite value.
inline std::uint32_t magnitudeBits (float sample) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &sample, sizeof bits);
    return bits & 0x7fffffffu;
}

constexpr std::uint32_t firstUnusableBits = 0x5f800000u; // 2^64

inline bool isUsable (float sample) noexcept { return magnitudeBits (sample) < firstUnusableBits; }

// Scans without branching per sample, so that a block of ordinary audio costs
// a few instructions per sample.
inline bool allUsable (const float* samples, int numSamples) noexcept
{
    std::uint32_t unusable = 0;
    for (int i = 0; i < numSamples; ++i)
        unusable |= (std::uint32_t) (magnitudeBits (samples[i]) >= firstUnusableBits);
    return unusable == 0;
}

// Silences the unusable samples of every channel. A channel is written only
// when it holds one.
inline void silenceUnusable (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        if (allUsable (buffer.getReadPointer (ch), numSamples))
            continue;

        auto* samples = buffer.getWritePointer (ch);
        for (int i = 0; i < numSamples; ++i)
            if (! isUsable (samples[i]))
                samples[i] = 0.0f;
    }
}
} // namespace SampleGuard
