#pragma once

// The host's transport as the AAX transport interface reports it: tempo,
// meter, play state, and a position kept in samples that moves on with every
// rendered block while playing, read back in samples, ticks (960000 to the
// quarter note) and bars and beats.

#include "TransportSettings.h"

#include <cstdint>

namespace aaxhost
{
class TransportClock
{
public:
    static constexpr std::int64_t ticksPerQuarter = 960000;

    TransportClock() : TransportClock (zelk::host::TransportSettings {}, 48000.0) {}
    TransportClock (const zelk::host::TransportSettings& settings, double sampleRate);

    const zelk::host::TransportSettings& settings() const noexcept { return clockSettings; }

    // The sample position on the timeline; it starts where the start
    // position is, as a host's timeline would have it.
    std::int64_t samplePosition() const noexcept { return position; }
    // Where the transport started (the selection start while stopped).
    std::int64_t startSample() const noexcept { return start; }

    // Quarter notes and ticks at a sample position on the timeline.
    double ppqAt (std::int64_t sample) const noexcept;
    std::int64_t ticksAt (std::int64_t sample) const noexcept;

    // Bar (counted from 1), beat in the bar (from 1) and ticks since that
    // beat, at a sample position.
    struct BarBeat
    {
        std::int32_t bar = 1;
        std::int32_t beat = 1;
        std::int64_t ticks = 0;
    };
    BarBeat barBeatAt (std::int64_t sample) const noexcept;

    // Moves on by a rendered block; a stopped transport stays.
    void advance (int numSamples) noexcept;

private:
    zelk::host::TransportSettings clockSettings;
    double rate;
    std::int64_t start;
    std::int64_t position;
};
} // namespace aaxhost
