/*
 * Tracks the transport as a chain of stretches, each fixed by an anchor (run sample, timeline
 * sample, position, tempo) and a slope while a ramp runs, so every position is worked out in
 * closed form from the last anchor. Each change first re-anchors through anchorHere, then alters
 * tempo, slope or play state. advance cuts a block at samplesToNextChange so applyDueChanges fires
 * each change at its own sample. runSample counts from the last scheduleChanges, while
 * timelineSample moves only while playing.
 */
#include "TransportTimeline.h"

#include <algorithm>
#include <cmath>

namespace zelk::host
{
TransportTimeline::TransportTimeline (const TransportSettings& settings, double sampleRate)
    : base (settings), rate (sampleRate), isPlaying (settings.playing)
{
    // For example, startPpq 4 at 120 bpm and 48000 Hz gives 4 * 60 / 120 * 48000 = 96000.
    timelineSample = settings.startSample (rate);
    selectionStart = timelineSample;
    anchorTimeline = timelineSample;
    anchorPpq = settings.startPpq;
    anchorBpm = settings.tempo;
    scheduleChanges (settings.changes);
}

double TransportTimeline::tempo() const noexcept
{
    // During a ramp from 120 to 180 bpm over 48000 samples the slope is 0.00125 per sample, so
    // 24000 samples in this gives 150.
    return rampEnd >= 0 ? anchorBpm + slope * (double) (runSample - anchorRun) : anchorBpm;
}

double TransportTimeline::ppqAfter (std::int64_t samplesFromAnchor) const noexcept
{
    // The tempo is linear in time over the stretch, so the quarter notes are
    // its mean over the span times the span.
    const auto span = (double) samplesFromAnchor;
    // For example, 48000 samples at 48000 Hz on that ramp average 150 bpm, giving 1 s * 150 / 60 =
    // 2.5 quarter notes.
    return anchorPpq + span / rate * (anchorBpm + slope * span / 2.0) / 60.0;
}

double TransportTimeline::ppqAt (std::int64_t sample) const noexcept
{
    if (isPlaying)
        return ppqAfter (sample - anchorTimeline);

    // Stopped, the position holds; other samples lie at the tempo of now.
    return anchorPpq + (double) (sample - anchorTimeline) / rate * tempo() / 60.0;
}

std::int64_t TransportTimeline::runSampleAt (double seconds) const noexcept { return std::llround (seconds * rate); }

void TransportTimeline::anchorHere() noexcept
{
    anchorPpq = ppq();
    anchorBpm = tempo();
    anchorRun = runSample;
    anchorTimeline = timelineSample;
}

std::int64_t TransportTimeline::samplesUntilPosition (double target) const noexcept
{
    // Already at or past the target counts as reached now; a stopped transport never gets there.
    if (ppq() >= target)
        return 0;
    if (! isPlaying)
        return -1;

    // Solve anchorBpm * n + slope * n^2 / 2 = d for the first n past the
    // anchor, in the form that stays exact for a slope near 0.
    const auto d = (target - anchorPpq) * 60.0 * rate;
    // A negative discriminant means a slowing ramp whose position never reaches d.
    const auto discriminant = anchorBpm * anchorBpm + 2.0 * slope * d;
    if (discriminant < 0.0)
        return -1;

    // This equals (-b + sqrt(b² + 2sd)) / s but avoids dividing by a slope near zero.
    const auto exact = 2.0 * d / (anchorBpm + std::sqrt (discriminant));
    if (! std::isfinite (exact) || exact > 1.0e15)
        return -1;

    auto n = (std::int64_t) std::ceil (exact);
    // Rounding may leave n one or more samples off, so it is nudged to the first sample whose
    // position reaches the target.
    for (int i = 0; i < 4 && ppqAfter (n) < target; ++i)
        ++n;
    for (int i = 0; i < 4 && n > 0 && ppqAfter (n - 1) >= target; ++i)
        --n;

    // n counts from the anchor; the result counts from now.
    return std::max<std::int64_t> (0, anchorTimeline + n - timelineSample);
}

std::int64_t TransportTimeline::samplesToNextChange() const noexcept
{
    std::int64_t next = -1;
    const auto consider = [&next] (std::int64_t samples)
    {
        // Keeps the smallest non-negative count, so the -1 of a position never reached is ignored.
        if (samples >= 0 && (next < 0 || samples < next))
            next = samples;
    };

    if (rampEnd >= 0)
        consider (rampEnd - runSample);

    for (const auto& p : pending)
        if (! p.done)
            consider (p.change.ppq.has_value() ? samplesUntilPosition (*p.change.ppq)
                                               : runSampleAt (p.change.seconds) - runSample);

    return next;
}

void TransportTimeline::apply (const TransportChange& change) noexcept
{
    anchorHere();

    switch (change.kind)
    {
        case TransportChange::Kind::tempo:
            anchorBpm = change.bpm;
            slope = 0.0;
            rampEnd = -1;
            break;

        case TransportChange::Kind::tempoRamp:
        {
            const auto end = runSampleAt (change.endSeconds);
            // A ramp that ends now or earlier acts as a plain jump.
            if (end <= runSample)
            {
                anchorBpm = change.bpm;
                slope = 0.0;
                rampEnd = -1;
                break;
            }
            // From 120 to 180 bpm with 48000 samples left, this gives 60 / 48000 = 0.00125 per
            // sample.
            slope = (change.bpm - anchorBpm) / (double) (end - runSample);
            rampEnd = end;
            rampEndSeconds = change.endSeconds;
            rampTarget = change.bpm;
            break;
        }

        case TransportChange::Kind::stop:
            isPlaying = false;
            selectionStart = timelineSample;
            break;

        case TransportChange::Kind::start:
            if (change.locatePpq.has_value())
            {
                // Located, the timeline sample is where a steady tempo from the
                // song's start would put the position, as at the start.
                anchorPpq = *change.locatePpq;
                // For example, a locate to 8 at 120 bpm and 48000 Hz gives 192000.
                timelineSample = std::llround (anchorPpq * 60.0 / anchorBpm * rate);
                anchorTimeline = timelineSample;
            }
            isPlaying = true;
            selectionStart = timelineSample;
            break;
    }
}

void TransportTimeline::applyDueChanges() noexcept
{
    // At its end the ramp is pinned to its exact target, dropping the rounding the slope has built
    // up.
    if (rampEnd >= 0 && runSample >= rampEnd)
    {
        anchorHere();
        anchorBpm = rampTarget;
        slope = 0.0;
        rampEnd = -1;
    }

    // In the order given; one change may make another due (a locate past a
    // position), so the list is walked until nothing more applies.
    for (bool applied = true; applied;)
    {
        applied = false;
        for (auto& p : pending)
        {
            if (p.done)
                continue;

            const auto due =
                p.change.ppq.has_value() ? ppq() >= *p.change.ppq : runSampleAt (p.change.seconds) <= runSample;
            if (due)
            {
                p.done = true;
                apply (p.change);
                applied = true;
            }
        }
    }
}

void TransportTimeline::advance (std::int64_t numSamples) noexcept
{
    while (numSamples > 0)
    {
        auto step = numSamples;
        // A next of 0 or -1 leaves the whole block, since changes due now were applied at the end
        // of the last step.
        if (const auto next = samplesToNextChange(); next > 0 && next < step)
            step = next;

        runSample += step;
        if (isPlaying)
            timelineSample += step;
        numSamples -= step;

        applyDueChanges();
    }
}

void TransportTimeline::setSampleRate (double newRate) noexcept
{
    if (newRate == rate || newRate <= 0.0)
        return;

    anchorHere();
    const auto scale = newRate / rate;
    rate = newRate;

    // A rate change from 48000 to 96000 Hz turns 96000 into 192000.
    timelineSample = std::llround ((double) timelineSample * scale);
    runSample = std::llround ((double) runSample * scale);
    selectionStart = std::llround ((double) selectionStart * scale);
    anchorTimeline = timelineSample;
    anchorRun = runSample;

    if (rampEnd >= 0)
    {
        // The end comes again from its time in seconds; the slope runs from the tempo reached now,
        // which anchorHere has just stored.
        rampEnd = std::max (runSample, runSampleAt (rampEndSeconds));
        slope = rampEnd > runSample ? (rampTarget - anchorBpm) / (double) (rampEnd - runSample) : 0.0;
    }

    // Rounding to the new rate may bring a change due now.
    applyDueChanges();
}

void TransportTimeline::scheduleChanges (const std::vector<TransportChange>& changes)
{
    // A ramp still running stays at the tempo it has reached.
    anchorHere();
    // anchorHere has already stored the ramp's current tempo, so dropping the slope freezes it
    // there.
    slope = 0.0;
    rampEnd = -1;

    // Their times count from here.
    runSample = 0;
    anchorRun = 0;

    pending.clear();
    for (const auto& change : changes)
        pending.push_back ({ change, false });

    // Equal times keep the order given.
    std::stable_sort (pending.begin(), pending.end(),
                      [] (const Pending& a, const Pending& b)
                      {
                          // Changes at a song position sort as time 0, ahead of any timed change
                          // later than the start.
                          const auto timeOf = [] (const Pending& p)
                          { return p.change.ppq.has_value() ? 0.0 : p.change.seconds; };
                          return timeOf (a) < timeOf (b);
                      });

    // Changes at time 0, and positions already reached, take effect at once.
    applyDueChanges();
}
} // namespace zelk::host
