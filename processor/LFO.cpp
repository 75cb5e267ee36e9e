#include "LFO.h"

#include <cmath>

namespace
{
constexpr float pi = 3.1415927f;
constexpr float halfPi = 1.5707964f;
constexpr float crossfadeStep = 0.01f;
constexpr double depthSmoothingSeconds = 0.5;
constexpr float maxUsablePosition = 1.0e9f; // quarter notes; well inside int range

constexpr int shapeA = 0;
constexpr int shapeB = 1;
constexpr int gainChannel = 2;

bool isNoteIndex (float value) noexcept { return value >= 0.0f && value < (float) LFO::syncBeatsTable.size(); }

// "1/4": where a value that is no note index is read as one.
constexpr size_t defaultNoteIndex = 3;

int rampSteps (double sampleRate) noexcept
{
    return sampleRate > 0.0 ? (int) std::floor (sampleRate * LFO::transportRampSeconds) : 0;
}
} // namespace

LFO::LFO (const double* bpm, const float* ppqPosition, const bool* isPlaying, CurveDisplayBuffer* display)
    : hostBpm (bpm), hostPpqPosition (ppqPosition), hostIsPlaying (isPlaying), displayBuffer (display)
{
}

float LFO::Cycle::beats() const noexcept
{
    if (! setting.synced)
        return 1.0f;

    return syncBeatsTable[isNoteIndex (setting.value) ? (size_t) setting.value : defaultNoteIndex];
}

double LFO::Cycle::step() const noexcept
{
    const auto b = beats();
    return b <= 1.0f ? (double) b : 1.0;
}

int LFO::Cycle::period() const noexcept
{
    const auto b = beats();
    return b <= 1.0f ? juce::jmax (1, (int) ((float) samples * b)) : juce::jmax (1, samples);
}

void LFO::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    depthSmoother.reset ((int) std::floor (sampleRate * depthSmoothingSeconds));

    // The hold ramps keep their targets; a free cycle takes its new length in
    // samples at the next block, keeping its place as a fraction of the cycle.
    for (auto* cycle : { &current, &pending })
        cycle->hold.reset (rampSteps (sampleRate));

    // Reserve the working buffers for the largest block, so that sizing them
    // per block on the audio thread never allocates.
    const auto maxSamples = (int) spec.maximumBlockSize;
    curve.setSize (3, maxSamples, false, false, true);
    pendingCurve.setSize (3, maxSamples, false, false, true);
    crossfadeCopy.setSize ((int) spec.numChannels, maxSamples, false, false, true);
}

LFO::Setting LFO::currentSetting() const noexcept
{
    // The note index when synchronised, else the rate in hertz.
    const bool synced = syncOn.load();
    return { synced, synced ? syncIndex.load() : rateHz.load() };
}

bool LFO::holdsAtFull (const Cycle& cycle) const noexcept { return cycle.setting.synced && ! *hostIsPlaying; }

int LFO::cycleLengthFor (const Setting& setting) const noexcept
{
    double cyclesPerSecond = (double) setting.value;

    if (setting.synced)
    {
        const auto index = isNoteIndex (setting.value) ? (size_t) setting.value : defaultNoteIndex;
        cyclesPerSecond = (*hostBpm / 60.0) / (double) syncBeatsTable[index];
    }

    const double samples = sampleRate / cyclesPerSecond;

    // At least one sample, so the phase arithmetic never divides by zero even
    // at absurd tempos or before the first prepare.
    if (! std::isfinite (samples) || samples < 1.0)
        return 1;

    return samples > (double) std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : (int) samples;
}

void LFO::start (const Setting& setting)
{
    // A new instance plays its settings from its first block: the cycle it
    // is set to, at the depth it is set to, with nothing to crossfade from.
    current = {};
    current.setting = setting;
    current.hold.reset (rampSteps (sampleRate));
    current.hold.setCurrentAndTargetValue (holdsAtFull (current) ? 1.0f : 0.0f);
    fitToHost (current);
    depthSmoother.setCurrentAndTargetValue (depth.load());
    started = true;
}

void LFO::fitToHost (Cycle& cycle) const noexcept
{
    const int samples = cycleLengthFor (cycle.setting);
    if (samples == cycle.samples)
        return;

    // A new tempo or sample rate: the cycle lasts the time its setting gives
    // and keeps its place as a fraction of the cycle.
    if (cycle.samples > 0)
    {
        const auto oldPeriod = cycle.period();
        cycle.samples = samples;
        cycle.phase = (int) ((float) cycle.phase / (float) oldPeriod * (float) cycle.period());
    }

    cycle.samples = samples;
    cycle.half = (int) (0.5f * (float) samples);
}

void LFO::followSongPosition (Cycle& cycle) const noexcept
{
    if (! cycle.setting.synced)
        return;

    const float pos = *hostPpqPosition;

    // A position that is not a number, or too far out for the integer bar
    // grid, leaves the phase running on rather than computing garbage.
    if (! std::isfinite (pos) || std::abs (pos) >= maxUsablePosition)
        return;

    const float beats = cycle.beats();
    float h;
    if (beats < 1.0f)
        h = pos - std::trunc (pos / beats) * beats; // quarter notes into the cycle
    else
        h = (pos - (float) ((int) pos - (int) pos % (int) beats)) / beats; // fraction of the cycle

    cycle.phase = juce::roundToInt ((float) cycle.samples * h);
}

void LFO::process (const juce::dsp::ProcessContextReplacing<float>& context, bool showCurve)
{
    if (*hostBpm <= 0.0)
        return;

    const auto& block = context.getOutputBlock();
    const auto numSamples = (int) block.getNumSamples();

    curve.setSize (3, numSamples, false, false, true);

    const auto wanted = currentSetting();
    if (! started)
        start (wanted);

    bool expected = true;
    if (applyPending.compare_exchange_strong (expected, false))
    {
        current = pending;
        ratePending.store (false);
    }

    fitToHost (current);
    followSongPosition (current);

    checkRateChange (wanted);
    if (ratePending.load())
    {
        fitToHost (pending);
        followSongPosition (pending);
    }

    generateCurve (numSamples, showCurve);

    // An empty block has no samples to touch but still counts as a
    // crossfade block.
    if (numSamples > 0)
    {
        if (ratePending.load())
            applyCrossfade (block);
        else
            applyGain (block, curve);
    }

    if (ratePending.load())
    {
        crossfade += crossfadeStep;
        if (crossfade >= 1.0f)
        {
            crossfade = 0.0f;
            applyPending.store (true);
        }
    }
}

void LFO::applyGain (const juce::dsp::AudioBlock<float>& block, const juce::AudioBuffer<float>& gainCurve) noexcept
{
    // Channel 0, and channel 1 of a stereo pair; further channels pass.
    const auto numChannels = block.getNumChannels();
    const size_t curvedChannels = numChannels == 2 ? 2 : juce::jmin ((size_t) 1, numChannels);

    for (size_t ch = 0; ch < curvedChannels; ++ch)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (ch), gainCurve.getReadPointer (gainChannel),
                                               (int) block.getNumSamples());
}

void LFO::applyCrossfade (const juce::dsp::AudioBlock<float>& block) noexcept
{
    // y = x * g * (1 - c) + x * g' * c, with the block's constant weight c.
    crossfadeCopy.setSize ((int) block.getNumChannels(), (int) block.getNumSamples(), false, false, true);
    const juce::dsp::AudioBlock<float> copy (crossfadeCopy);
    copy.copyFrom (block);

    applyGain (block, curve);
    applyGain (copy, pendingCurve);
    block.multiplyBy (1.0f - crossfade);
    block.addProductOf (copy, crossfade);
}

void LFO::checkRateChange (const Setting& wanted)
{
    // While a crossfade runs, a further change waits for it to end; it is
    // then seen against the setting that took over.
    const auto& latest = ratePending.load() ? pending.setting : current.setting;
    if (wanted == latest)
        return;

    if (! ratePending.load())
    {
        // The new curve starts from the place the old one has reached, as a
        // fraction of its cycle; a synchronised one then follows the song
        // position instead.
        const auto oldPeriod = current.period();
        pending = {};
        pending.setting = wanted;
        pending.hold.reset (rampSteps (sampleRate));
        pending.hold.setCurrentAndTargetValue (holdsAtFull (pending) ? 1.0f : 0.0f);
        fitToHost (pending);
        pending.phase = (int) ((float) current.phase / (float) oldPeriod * (float) pending.period());
    }

    ratePending.store (true);
}

void LFO::generateCurve (int numSamples, bool showCurve)
{
    depthSmoother.setTargetValue (depth.load());

    const bool crossfading = ratePending.load();
    current.hold.setTargetValue (holdsAtFull (current) ? 1.0f : 0.0f);
    if (crossfading)
    {
        pending.hold.setTargetValue (holdsAtFull (pending) ? 1.0f : 0.0f);
        pendingCurve.setSize (3, numSamples, false, false, true);
    }

    // The position within the cycle runs in double precision: a float stops
    // counting whole samples at 2^24, which the longest cycles pass. Below
    // that every value is the same as in single precision.
    auto phaseValue = (double) current.phase;
    auto pendingPhaseValue = (double) pending.phase;
    const auto step = current.step(), pendingStep = pending.step();
    const auto period = current.period(), pendingPeriod = pending.period();

    const auto segments = readSegments();
    const auto channelsOf = [] (juce::AudioBuffer<float>& buffer)
    {
        return CurveChannels { buffer.getWritePointer (shapeA), buffer.getWritePointer (shapeB),
                               buffer.getWritePointer (gainChannel) };
    };
    const auto now = channelsOf (curve);
    const auto next = crossfading ? channelsOf (pendingCurve) : CurveChannels {};

    for (int i = 0; i < numSamples; ++i)
    {
        const float d = depthSmoother.getNextValue();
        curvePoint (segments, now, i, phaseValue, step, period, current.half, d, current.hold.getNextValue());
        float v = now.gain[i];

        if (crossfading)
        {
            curvePoint (segments, next, i, pendingPhaseValue, pendingStep, pendingPeriod, pending.half, d,
                        pending.hold.getNextValue());
            v = (v + next.gain[i]) * 0.5f;
        }

        if (showCurve)
            displayBuffer->push (v);
    }

    current.phase = (int) phaseValue;
    pending.phase = (int) pendingPhaseValue;
}

LFO::Segments LFO::readSegments() const noexcept
{
    const float attackStart = attackAngleStart.load();
    const float releaseStart = releaseAngleStart.load();
    return { attackStart,  1.0f / (attackAngleEnd.load() - attackStart),   attackBias.load(),
             releaseStart, 1.0f / (releaseAngleEnd.load() - releaseStart), releaseBias.load() };
}

void LFO::curvePoint (const Segments& segments, const CurveChannels& channels, int index, double& phaseValue,
                      double step, int period, int half, float smoothedDepth, float held) noexcept
{
    // Held fully at full gain (synchronised, transport stopped): the phase
    // stands still.
    if (held >= 1.0f)
    {
        channels.a[index] = 1.0f;
        channels.b[index] = 1.0f;
        channels.gain[index] = 1.0f;
        return;
    }

    // The quotient rounded once to single precision, over the period as a
    // float: exactly the single-precision quotient wherever the position is
    // a float itself, and still moving on past 2^24 samples.
    const float x = (float) (phaseValue / (double) (float) period) * pi;
    float shapeAValue, shapeBValue, v, bias;

    if ((double) half > phaseValue)
    {
        const float s = segments.attackStart;
        const float e = segments.attackSlope;
        bias = segments.attackBias;

        const float s1 = s * halfPi;
        const float lo = (halfPi - halfPi / e) * s1;
        const float hi = halfPi / e + lo;

        if (x > hi)
        {
            shapeAValue = shapeBValue = v = 1.0f;
        }
        else if (x < lo || ! std::isfinite (e))
        {
            // Below the segment, or a segment of zero width (start equal to
            // end): there the curve steps from 0 to 1 and takes the lower side.
            shapeAValue = shapeBValue = v = 0.0f;
        }
        else
        {
            const float angle = e * x + ((e - 1.0f) * s1) * (-halfPi);
            shapeAValue = std::sin (angle);
            shapeBValue = std::sin (angle - halfPi) + 1.0f;
            v = shapeAValue;
        }
    }
    else
    {
        const float s = segments.releaseStart;
        const float r = segments.releaseSlope;
        bias = segments.releaseBias;

        const float lo = (halfPi - halfPi / r) * s + halfPi;
        const float hi = halfPi / r + lo;

        if (x > hi)
        {
            shapeAValue = shapeBValue = v = 0.0f;
        }
        else if (x < lo || ! std::isfinite (r))
        {
            // Before the segment, or a zero-width segment: the curve is still
            // at full gain and steps down right after this point.
            shapeAValue = shapeBValue = 1.0f;
            v = 1.0f;
        }
        else
        {
            const float angle = r * x - (r - 1.0f) * (s + 1.0f) * halfPi;
            shapeAValue = std::sin (angle);
            shapeBValue = std::sin (angle + halfPi) + 1.0f;
            v = shapeAValue;
        }
    }

    const float mix = bias * shapeBValue + (1.0f - bias) * v;
    float gain = 1.0f - (1.0f - mix) * smoothedDepth;

    // On the way to or from being held, the gain moves towards full.
    if (held > 0.0f)
        gain += held * (1.0f - gain);

    channels.a[index] = shapeAValue;
    channels.b[index] = shapeBValue;
    channels.gain[index] = gain;

    phaseValue += step;
    if (phaseValue >= (double) period)
        phaseValue = 0.0;
}
