#pragma once

// The host's transport as it runs: what a play head reports at the start of
// each block. The tempo may jump or ramp (a new tempo at every block start,
// linear in time between two points), the transport may stop (the position
// holds) and start again (from where it stopped, or located elsewhere), and
// the sample rate may switch (the transport goes on at the new rate). The
// song position is the integral of the tempo over the time played, as a
// DAW's tempo map gives it. Free of JUCE, for both test hosts.

#include "TransportSettings.h"

#include <cstdint>
#include <vector>

namespace zelk::host
{
class TransportTimeline
{
public:
    TransportTimeline() : TransportTimeline (TransportSettings {}, 48000.0) {}
    // Starts at the settings' position and tempo; their changes count their
    // times from here.
    TransportTimeline (const TransportSettings& settings, double sampleRate);

    const TransportSettings& settings() const noexcept { return base; }
    double sampleRate() const noexcept { return rate; }

    // The transport now, at the start of the next block.
    double tempo() const noexcept;
    bool playing() const noexcept { return isPlaying; }
    // The position on the song's timeline in samples; the start position
    // lies where the starting tempo puts it from the song's start.
    std::int64_t samplePosition() const noexcept { return timelineSample; }
    // Where the transport last started or stopped (the selection start while
    // stopped).
    std::int64_t startSample() const noexcept { return selectionStart; }
    double ppq() const noexcept { return ppqAt (timelineSample); }
    // Quarter notes at a sample on the timeline, counted on from now at the
    // tempo the transport plays with now (and its ramp).
    double ppqAt (std::int64_t sample) const noexcept;

    // Samples of the run from now to the next change, so a host can start a
    // block there; -1 when none is due. A ramp changes the tempo at every
    // block start, not only at its ends.
    std::int64_t samplesToNextChange() const noexcept;

    // The run moves on by a rendered block: the position with it while
    // playing. Changes inside the block take effect at their own sample, so
    // positions stay exact when blocks cross them.
    void advance (std::int64_t numSamples) noexcept;

    // The project's rate switches: the position, the tempo and the changes
    // still to come keep their place in time.
    void setSampleRate (double newRate) noexcept;

    // Drops the changes still to come and schedules these, their times
    // counted from now (a render that follows a run at other rates).
    void scheduleChanges (const std::vector<TransportChange>& changes);

private:
    struct Pending
    {
        TransportChange change;
        bool done = false;
    };

    // The samples of the run from its start to a time.
    std::int64_t runSampleAt (double seconds) const noexcept;
    // Starts a new stretch of constant tempo (or one ramp) here.
    void anchorHere() noexcept;
    void applyDueChanges() noexcept;
    void apply (const TransportChange& change) noexcept;
    // Samples from now until the playing position reaches ppq; -1 never.
    std::int64_t samplesUntilPosition (double ppq) const noexcept;
    double ppqAfter (std::int64_t samplesFromAnchor) const noexcept;

    TransportSettings base;
    double rate;
    std::vector<Pending> pending;

    std::int64_t runSample = 0;
    std::int64_t timelineSample = 0;
    std::int64_t selectionStart = 0;
    bool isPlaying = true;

    // The stretch that the transport plays in now: from a sample of the run
    // and of the timeline, at a position and tempo, the tempo moving by
    // slope every sample until rampEnd (a run sample; -1 without a ramp).
    std::int64_t anchorRun = 0;
    std::int64_t anchorTimeline = 0;
    double anchorPpq = 0.0;
    double anchorBpm = 120.0;
    double slope = 0.0;
    std::int64_t rampEnd = -1;
    double rampEndSeconds = 0.0;
    double rampTarget = 120.0;
};
} // namespace zelk::host
