#pragma once

// The host input samples at the edge of what a signal can be, and whether
// Zelk passes each on as it is or silences it: not a number, infinite, and
// 2^64 or beyond are silenced; everything below 2^64, denormals included,
// passes bit for bit.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace zelk::test
{
struct ExtremeCase
{
    const char* name;
    float value;
    bool usable; // passed on as it is, rather than silenced
};

inline void PrintTo (const ExtremeCase& c, std::ostream* os)
{
    *os << c.value << (c.usable ? " (passed on)" : " (silenced)");
}

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float denormal = 1.0e-40f;
inline const float twoTo64 = std::ldexp (1.0f, 64);
inline const float largestUsable = std::nextafter (twoTo64, 0.0f);

inline const std::vector<ExtremeCase>& extremeCases()
{
    static const std::vector<ExtremeCase> cases {
        { "nan", notANumber, false },
        { "negative_nan", -notANumber, false },
        { "plus_infinity", infinity, false },
        { "minus_infinity", -infinity, false },
        { "plus_1e38", 1.0e38f, false },
        { "minus_1e38", -1.0e38f, false },
        { "largest_float", std::numeric_limits<float>::max(), false },
        { "two_to_the_64", twoTo64, false },
        { "just_below_two_to_the_64", -largestUsable, true },
        { "denormal", denormal, true },
        { "negative_denormal", -denormal, true },
        { "smallest_denormal", std::numeric_limits<float>::denorm_min(), true },
    };
    return cases;
}

// What Zelk hands back for the case's sample.
inline float expectedOutput (const ExtremeCase& c) { return c.usable ? c.value : 0.0f; }

inline bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }

// Every case among ordinary audio: every 17th sample of a channel holds a
// case, the cases taking turns and each channel starting one case and one
// sample further on, so that with blocks of 256 or 512 they also fall on a
// block's first and last samples.
constexpr int caseSpacing = 17;

// The case at a sample, or nullptr where the audio is left as it is.
inline const ExtremeCase* placedCase (int channel, int sample)
{
    const auto& cases = extremeCases();
    if (sample < channel || (sample - channel) % caseSpacing != 0)
        return nullptr;
    return &cases[(size_t) ((sample - channel) / caseSpacing + channel) % cases.size()];
}

// Writes the cases into `input`, and into `expected` (a copy of the input)
// what Zelk hands back for each.
inline void placeEveryCase (juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& expected)
{
    for (int ch = 0; ch < input.getNumChannels(); ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            if (const auto* c = placedCase (ch, i))
            {
                input.setSample (ch, i, c->value);
                expected.setSample (ch, i, expectedOutput (*c));
            }
}

// Where the output first differs bit for bit from the expected audio, saying
// which case was there; empty when it doesn't.
inline std::string firstDifferenceFromPlacedCases (const juce::AudioBuffer<float>& output,
                                                   const juce::AudioBuffer<float>& expected)
{
    if (output.getNumChannels() != expected.getNumChannels() || output.getNumSamples() != expected.getNumSamples())
        return "the output has another size";

    for (int ch = 0; ch < expected.getNumChannels(); ++ch)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            if (! sameBits (output.getSample (ch, i), expected.getSample (ch, i)))
            {
                const auto* c = placedCase (ch, i);
                return "channel " + std::to_string (ch) + " sample " + std::to_string (i) + " ("
                       + (c != nullptr ? c->name : "ordinary audio")
                       + "): " + juce::String (output.getSample (ch, i)).toStdString() + ", expected "
                       + juce::String (expected.getSample (ch, i)).toStdString();
            }
    return {};
}
} // namespace zelk::test
