#pragma once

// The host's transport as the AAX transport interface reports it: the
// running transport both hosts share (tempo, play state and a position kept
// in samples that moves on with every rendered block while playing), read
// back in samples, ticks (960000 to the quarter note) and bars and beats.

#include "TransportTimeline.h"

#include <cstdint>

namespace aaxhost
{
class TransportClock : public zelk::host::TransportTimeline
{
public:
    static constexpr std::int64_t ticksPerQuarter = 960000;

    using TransportTimeline::TransportTimeline;

    // Ticks at a sample position on the timeline.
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
};
} // namespace aaxhost
