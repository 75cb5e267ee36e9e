// The levels the hosts' summary reports, for finite samples at the ends of a
// float's range: the peak and the RMS are finite figures, whatever the input.
#include "Analysis.h"
#include "RenderReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace
{
using namespace zelk::host;

constexpr int frames = 4800;
constexpr float largest = std::numeric_limits<float>::max();
constexpr float smallestDenormal = std::numeric_limits<float>::denorm_min();

struct ExtremeCase
{
    const char* name;
    // The sample at a frame of a channel.
    std::function<float (int frame, int channel)> sample;
    float peak;
    float rms;
};

void PrintTo (const ExtremeCase& c, std::ostream* os) { *os << c.name; }

AudioClip clipOf (const ExtremeCase& c)
{
    AudioClip clip;
    clip.buffer.setSize (2, frames);
    for (int ch = 0; ch < 2; ++ch)
        for (int frame = 0; frame < frames; ++frame)
            clip.buffer.setSample (ch, frame, c.sample (frame, ch));
    return clip;
}

class FiniteExtremes : public testing::TestWithParam<ExtremeCase>
{
};

TEST_P (FiniteExtremes, haveTheirOwnPeakAndRms)
{
    const auto& c = GetParam();
    const auto stats = measureLevels (clipOf (c).buffer);

    // The peak is the largest magnitude among the samples, so it is expected exactly, with no
    // tolerance.
    EXPECT_EQ (stats.peak, c.peak);
    // Stop here if the RMS is not finite, so the ratio below is never taken of an infinity or a
    // NaN.
    ASSERT_TRUE (std::isfinite (stats.rms)) << stats.rms;
    // The RMS is checked as a ratio because expected values run from denormals to the float
    // maximum. A fixed absolute tolerance of 1e-6 would pass any denormal result and fail any huge
    // one.
    EXPECT_NEAR (stats.rms / c.rms, 1.0f, 1.0e-6f) << stats.rms << " for " << c.rms;
}

TEST_P (FiniteExtremes, haveAFiniteEnvelope)
{
    const auto clip = clipOf (GetParam());
    const auto envelope = blockRmsEnvelope (clip.buffer, clip.sampleRate);

    // An empty envelope would let the loop below pass without checking anything.
    ASSERT_FALSE (envelope.values.empty());
    for (size_t i = 0; i < envelope.values.size(); ++i)
        ASSERT_TRUE (std::isfinite (envelope.values[i])) << "window " << i;
}

// The summary the hosts print for a render of the clip (its output the same
// as its input): every figure in it a number.
TEST_P (FiniteExtremes, giveASummaryWithoutInfinities)
{
    const auto clip = clipOf (GetParam());
    std::ostringstream out;
    // The same clip stands as both the render's input and its output.
    reportRender (RenderOptions {}, clip, clip, out);

    const auto summary = juce::String (out.str());
    EXPECT_TRUE (summary.contains ("input: peak")) << summary;
    // A case-insensitive search catches "inf", "-inf" and "Infinity" alike. The next line does the
    // same for "nan" and "NaN".
    EXPECT_FALSE (summary.containsIgnoreCase ("inf")) << summary;
    EXPECT_FALSE (summary.containsIgnoreCase ("nan")) << summary;
}

// 2^64 squared is 2^128, which is just above the float maximum, so a sum of squares kept in float
// overflows. Likewise, 2^-140 and the smallest denormal square to 0 in float.
const auto twoToThe64 = std::ldexp (1.0f, 64);

// In oneLargestAmongDenormals, one sample of magnitude largest among 2 × 4800 = 9600 samples gives
// an RMS of about largest / sqrt(9600), roughly largest / 98. The denormals add nothing
// measurable. With 2^70 on one channel only, half the samples are zero, so the RMS is 2^70 /
// sqrt(2).
INSTANTIATE_TEST_SUITE_P (
    Cases, FiniteExtremes,
    testing::Values (
        ExtremeCase { "largestFloat", [] (int, int) { return largest; }, largest, largest },
        ExtremeCase { "largestFloatOfAlternatingSign",
                      [] (int frame, int) { return frame % 2 == 0 ? largest : -largest; }, largest, largest },
        ExtremeCase { "twoToThe64", [] (int, int) { return twoToThe64; }, twoToThe64, twoToThe64 },
        ExtremeCase { "twoToThe70OnOneChannel", [] (int, int ch) { return ch == 0 ? std::ldexp (1.0f, 70) : 0.0f; },
                      std::ldexp (1.0f, 70), std::ldexp (1.0f, 70) / std::sqrt (2.0f) },
        ExtremeCase { "smallestDenormal", [] (int, int) { return smallestDenormal; }, smallestDenormal,
                      smallestDenormal },
        ExtremeCase { "denormalOfAlternatingSign",
                      [] (int frame, int)
                      { return frame % 2 == 0 ? std::ldexp (1.0f, -140) : -std::ldexp (1.0f, -140); },
                      std::ldexp (1.0f, -140), std::ldexp (1.0f, -140) },
        ExtremeCase { "oneLargestAmongDenormals",
                      [] (int frame, int ch) { return frame == 100 && ch == 1 ? -largest : smallestDenormal; }, largest,
                      (float) (largest / std::sqrt (2.0 * frames)) }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
