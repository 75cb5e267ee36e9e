#pragma once

#include "LfoRig.h"

#include <cmath>

// The free-running gain curve as the generator first computed it, with the
// cycle position held in single precision: the reference the generator must
// match sample for sample for as long as a float counts the samples of a
// cycle exactly (below 2^24). Only the settled state is modelled: the depth
// at its target, no crossfade running.
class FloatPhaseCurve
{
public:
    FloatPhaseCurve (const LfoRig::Settings& settings, int periodSamples, int halfSamples)
        : s (settings), period (periodSamples), half (halfSamples)
    {
    }

    // The gain at a position of the cycle below 2^24 samples.
    float gainAt (float phase) const noexcept
    {
        constexpr float pi = 3.1415927f;
        constexpr float halfPi = 1.5707964f;
        const float x = phase / (float) period * pi;
        float shapeA, shapeB, v, bias;

        if ((float) half > phase)
        {
            const float e = 1.0f / (s.attackEnd - s.attackStart);
            const float s1 = s.attackStart * halfPi;
            const float lo = (halfPi - halfPi / e) * s1;
            const float hi = halfPi / e + lo;
            bias = s.attackBias;

            if (x > hi)
                shapeA = shapeB = v = 1.0f;
            else if (x < lo || ! std::isfinite (e))
                shapeA = shapeB = v = 0.0f;
            else
            {
                const float angle = e * x + ((e - 1.0f) * s1) * (-halfPi);
                shapeA = std::sin (angle);
                shapeB = std::sin (angle - halfPi) + 1.0f;
                v = shapeA;
            }
        }
        else
        {
            const float r = 1.0f / (s.releaseEnd - s.releaseStart);
            const float lo = (halfPi - halfPi / r) * s.releaseStart + halfPi;
            const float hi = halfPi / r + lo;
            bias = s.releaseBias;

            if (x > hi)
                shapeA = shapeB = v = 0.0f;
            else if (x < lo || ! std::isfinite (r))
            {
                shapeA = shapeB = 1.0f;
                v = 1.0f;
            }
            else
            {
                const float angle = r * x - (r - 1.0f) * (s.releaseStart + 1.0f) * halfPi;
                shapeA = std::sin (angle);
                shapeB = std::sin (angle + halfPi) + 1.0f;
                v = shapeA;
            }
        }

        const float mix = bias * shapeB + (1.0f - bias) * v;
        return 1.0f - (1.0f - mix) * s.depth;
    }

private:
    LfoRig::Settings s;
    int period;
    int half;
};
