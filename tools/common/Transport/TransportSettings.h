#pragma once

// The host's transport in musical terms: tempo, time signature, where it
// starts and whether it plays. The sample rate is the render's, so the
// positions below take it apart from the settings. Free of JUCE: both test
// hosts share it, the AAX one included.

#include <cmath>
#include <cstdint>

namespace zelk::host
{
struct TransportSettings
{
    double tempo = 120.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    // In quarter notes; negative before the song's start.
    double startPpq = 0.0;
    bool playing = true;

    // The sample on the timeline where the start position falls, as a host's
    // timeline would count it from the song's start.
    std::int64_t startSample (double sampleRate) const noexcept
    {
        return std::llround (startPpq * 60.0 / tempo * sampleRate);
    }

    // Quarter notes at a sample position on that timeline.
    double ppqAt (std::int64_t sample, double sampleRate) const noexcept
    {
        const auto elapsedSeconds = (double) (sample - startSample (sampleRate)) / sampleRate;
        return startPpq + elapsedSeconds * tempo / 60.0;
    }
};
} // namespace zelk::host
