#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

// How far audio moves from one sample to the next (a click is a step far
// larger than the signal's own), and where two renders of it part.
namespace zelk::test
{
// The largest difference, in any channel, between a sample from `from` to
// `to` and the one before it.
inline float largestStep (const juce::AudioBuffer<float>& audio, int from, int to)
{
    float largest = 0.0f;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = std::max (1, from); i < std::min (to, audio.getNumSamples()); ++i)
            largest = std::max (largest, std::abs (audio.getSample (ch, i) - audio.getSample (ch, i - 1)));
    return largest;
}

// The first sample from `from` on where the two differ in any channel by
// more than `tolerance` (0: where they aren't equal), or -1.
inline int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from = 0,
                            float tolerance = 0.0f)
{
    const int length = std::min (a.getNumSamples(), b.getNumSamples());
    const int channels = std::min (a.getNumChannels(), b.getNumChannels());
    for (int i = from; i < length; ++i)
        for (int ch = 0; ch < channels; ++ch)
            if (! (std::abs (a.getSample (ch, i) - b.getSample (ch, i)) <= tolerance))
                return i;
    return -1;
}
} // namespace zelk::test
