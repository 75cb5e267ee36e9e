#pragma once

#include <cmath>
#include <limits>

// Peak level for the output meters: a rising level is taken at once, a
// falling one decays with a one-pole release of 0.1 s.
class PeakFollower
{
public:
    explicit PeakFollower (float sampleRateToUse) { prepare (sampleRateToUse); }

    void prepare (float sampleRateToUse)
    {
        sampleRate = sampleRateToUse;
        envelope = 0.0f;
        attackCoefficient = 1.0f;
        const float a = std::exp (-1.0f / (sampleRate * releaseTime));
        releaseCoefficient = 1.0f - a;
    }

    float process (float x)
    {
        // A sample that is not a finite number carries no level; taken as
        // one it would leave the level not a number for good.
        x = std::abs (x);
        if (! (x <= std::numeric_limits<float>::max()))
            x = 0.0f;
        const float c = x > envelope ? attackCoefficient : releaseCoefficient;
        envelope = (x - envelope) * c + envelope;
        return envelope;
    }

    float getEnvelope() const { return envelope; }
    float getReleaseCoefficient() const { return releaseCoefficient; }

private:
    float sampleRate = 0.0f;
    float envelope = 0.0f;
    float attackCoefficient = 1.0f;
    float releaseCoefficient = 0.0f;
    float releaseTime = 0.1f;
};
