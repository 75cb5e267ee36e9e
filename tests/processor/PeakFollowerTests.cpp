/*
 * Checks the peak follower. A sample whose magnitude exceeds the current level is taken at once.
 * Otherwise the level is multiplied by a per-sample release factor that falls to 1/e after 0.1 s,
 * which is 4800 samples at 48 kHz. prepare clears the level and recomputes the factor for the new
 * rate. A non-finite sample counts as silence.
 */
#include "PeakFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (PeakFollower, ReleaseCoefficientAt48kHz)
{
    const PeakFollower follower (48000.0f);
    // getReleaseCoefficient returns one minus the decay factor. At 48 kHz the factor is
    // e^(-1/4800) ≈ 0.9997917.
    EXPECT_NEAR (1.0f - follower.getReleaseCoefficient(), 0.9997917f, 1.0e-7f);
}

TEST (PeakFollower, FallsToOneOverEAfterTheReleaseTime)
{
    PeakFollower follower (48000.0f);
    // From an empty level, a sample of 1 is taken whole, so the first output is exactly 1.
    EXPECT_EQ (follower.process (1.0f), 1.0f);

    float level = 1.0f;
    // 4800 silent steps of e^(-1/4800) each leave 1 · e^(-1) ≈ 0.368.
    for (int i = 0; i < 4800; ++i)
        level = follower.process (0.0f);

    EXPECT_NEAR (level, std::exp (-1.0f), 1.0e-3f);
}

struct StepCase
{
    const char* name;
    float start;
    float input;
    float expected;
};

void PrintTo (const StepCase& c, std::ostream* os)
{
    *os << "from " << c.start << ", input " << c.input << " gives " << c.expected;
}

class PeakFollowerStep : public testing::TestWithParam<StepCase>
{
};

TEST_P (PeakFollowerStep, OneSample)
{
    PeakFollower follower (48000.0f);
    // A start of 0 stands for a fresh follower, so nothing is fed before the checked sample.
    if (GetParam().start > 0.0f)
        follower.process (GetParam().start);

    EXPECT_FLOAT_EQ (follower.process (GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (Cases, PeakFollowerStep,
                          testing::Values (StepCase { "negative_after_silence_taken_at_once", 0.0f, -0.8f, 0.8f },
                                           StepCase { "equal_input_keeps_level", 0.5f, 0.5f, 0.5f },
                                           StepCase { "equal_magnitude_negative_keeps_level", 0.5f, -0.5f, 0.5f },
                                           StepCase { "higher_replaces", 0.3f, 0.9f, 0.9f },
                                           StepCase { "lower_decays_by_one_step", 1.0f, 0.0f,
                                                      std::exp (-1.0f / 4800.0f) }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (PeakFollower, PrepareResetsTheLevel)
{
    PeakFollower follower (44100.0f);
    follower.process (0.7f);
    follower.prepare (96000.0f);

    EXPECT_EQ (follower.getEnvelope(), 0.0f);
    // At 96 kHz the same 0.1 s release spans 9600 samples, so the factor becomes e^(-1/9600).
    EXPECT_NEAR (1.0f - follower.getReleaseCoefficient(), std::exp (-1.0f / 9600.0f), 1.0e-7f);
}

class PeakFollowerUnusable : public testing::TestWithParam<float>
{
};

TEST_P (PeakFollowerUnusable, CountsAsSilenceAndTheLevelCarriesOn)
{
    // A sample that is not a finite number carries no level: the follower
    // releases as it would on silence, and follows the next samples as
    // before.
    PeakFollower follower (48000.0f), silent (48000.0f);
    follower.process (0.5f);
    silent.process (0.5f);

    // Both followers start from the same state, so the non-finite step must match a silent step
    // exactly, not just nearly.
    EXPECT_EQ (follower.process (GetParam()), silent.process (0.0f));
    EXPECT_EQ (follower.process (0.25f), silent.process (0.25f));
    // 0.75 is above the decayed level, so it is taken at once; following has resumed.
    EXPECT_EQ (follower.process (0.75f), 0.75f);
}

INSTANTIATE_TEST_SUITE_P (Values, PeakFollowerUnusable,
                          testing::Values (std::numeric_limits<float>::quiet_NaN(),
                                           -std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity()));
