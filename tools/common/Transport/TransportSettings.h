#pragma once

// The host's transport in musical terms: tempo, time signature, where it
// starts and whether it plays, and the changes a DAW's user or its tempo map
// makes while it runs. The sample rate is the render's, so the positions
// below take it apart from the settings. Free of JUCE: both test hosts share
// it, the AAX one included.

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelk::host
{
// One change to the transport while it runs. Times are seconds from the
// start of the render (its first output sample).
struct TransportChange
{
    enum class Kind
    {
        tempo, // the tempo jumps to bpm
        tempoRamp, // the tempo moves linearly from what it is at seconds to bpm at endSeconds
        stop, // the transport stops; the position holds
        start // the transport starts again, from locatePpq when given
    };

    Kind kind = Kind::tempo;
    double seconds = 0.0;
    // A tempo jump at a song position instead of a time: it happens once the
    // position reaches this many quarter notes (at once when it is there or
    // beyond when the render starts).
    std::optional<double> ppq;
    double bpm = 120.0;
    double endSeconds = 0.0;
    std::optional<double> locatePpq;
};

struct TransportSettings
{
    double tempo = 120.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    // In quarter notes; negative before the song's start.
    double startPpq = 0.0;
    bool playing = true;
    // In the order given; see TransportTimeline for how they combine.
    std::vector<TransportChange> changes = {};

    // The sample on the timeline where the start position falls, as a host's
    // timeline would count it from the song's start.
    std::int64_t startSample (double sampleRate) const noexcept
    {
        return std::llround (startPpq * 60.0 / tempo * sampleRate);
    }

    // Quarter notes at a sample position on that timeline, at the starting
    // tempo.
    double ppqAt (std::int64_t sample, double sampleRate) const noexcept
    {
        const auto elapsedSeconds = (double) (sample - startSample (sampleRate)) / sampleRate;
        return startPpq + elapsedSeconds * tempo / 60.0;
    }
};
} // namespace zelk::host
