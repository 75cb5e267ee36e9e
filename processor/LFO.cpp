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
} // namespace

LFO::LFO (const double* bpm, const float* ppqPosition, const bool* isPlaying, CurveDisplayBuffer* display)
    : hostBpm (bpm), hostPpqPosition (ppqPosition), hostIsPlaying (isPlaying), displayBuffer (display)
{
}

void LFO::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    depthSmoother.reset ((int) std::floor (sampleRate * depthSmoothingSeconds));

    // Reserve the working buffers for the largest block, so that sizing them
    // per block on the audio thread never allocates.
    const auto maxSamples = (int) spec.maximumBlockSize;
    curve.setSize (3, maxSamples, false, false, true);
    pendingCurve.setSize (3, maxSamples, false, false, true);
    crossfadeCopy.setSize ((int) spec.numChannels, maxSamples, false, false, true);
}

int LFO::cycleLengthFor (float rateValue) const noexcept
{
    double cyclesPerSecond = (double) rateValue;

    if (syncOn.load())
    {
        const auto index = isNoteIndex (rateValue) ? (size_t) rateValue : (size_t) 3;
        cyclesPerSecond = (*hostBpm / 60.0) / (double) syncBeatsTable[index];
    }

    const double samples = sampleRate / cyclesPerSecond;

    // At least one sample, so the phase arithmetic never divides by zero even
    // at absurd tempos or before the first prepare.
    if (! std::isfinite (samples) || samples < 1.0)
        return 1;

    return samples > (double) std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : (int) samples;
}

void LFO::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (*hostBpm <= 0.0)
        return;

    const auto& block = context.getOutputBlock();
    const auto numSamples = (int) block.getNumSamples();

    curve.setSize (3, numSamples, false, false, true);

    const float rateValue = currentRateValue();

    if (cycleSamples == 0)
    {
        cycleSamples = cycleLengthFor (rateValue);
        halfSamples = (int) (0.5f * (float) cycleSamples);
    }

    bool expected = true;
    if (applyPending.compare_exchange_strong (expected, false))
    {
        phase = pendingPhase;
        cycleSamples = pendingCycleSamples;
        halfSamples = pendingHalfSamples;
        ratePending.store (false);
    }

    checkRateChange();
    generateCurve (numSamples);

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

float LFO::currentRateValue() const noexcept
{
    // The note index when synchronised, else the rate in hertz.
    return syncOn.load() ? syncIndex.load() : rateHz.load();
}

void LFO::checkRateChange()
{
    const float rateValue = currentRateValue();

    if (rateValue == lastRateValue)
        return;

    if (! ratePending.load())
    {
        pendingCycleSamples = cycleLengthFor (rateValue);
        pendingHalfSamples = (int) (0.5f * (float) pendingCycleSamples);
        lastRateValue = rateValue;
        pendingPhase = (int) ((float) phase / (float) cycleSamples * (float) pendingCycleSamples);
    }

    ratePending.store (true);
}

void LFO::generateCurve (int numSamples)
{
    depthSmoother.setTargetValue (depth.load());

    const bool pending = ratePending.load();
    float beats = 1.0f;

    // While a crossfade begun in free-running mode still runs, lastRateValue
    // holds a rate in hertz rather than a note index; the synchronised phase
    // is then left alone for the block instead of reading past the table.
    if (syncOn.load() && isNoteIndex (lastRateValue))
    {
        beats = syncBeatsTable[(size_t) lastRateValue];
        const float pos = *hostPpqPosition;

        // A position that is not a number, or too far out for the integer bar
        // grid, leaves the phase running on rather than computing garbage.
        if (std::isfinite (pos) && std::abs (pos) < maxUsablePosition)
        {
            float h;
            if (lastRateValue < 3.0f)
                h = pos - std::trunc (pos / beats) * beats;
            else
                h = (pos - (float) ((int) pos - (int) pos % (int) beats)) / beats;

            phase = juce::roundToInt ((float) cycleSamples * h);
            if (pending)
                pendingPhase = juce::roundToInt ((float) pendingCycleSamples * h);
        }
    }

    if (pending)
        pendingCurve.setSize (3, numSamples, false, false, true);

    // The position within the cycle runs in double precision: a float stops
    // counting whole samples at 2^24, which the longest cycles pass. Below
    // that every value is the same as in single precision.
    auto phaseValue = (double) phase;
    auto pendingPhaseValue = (double) pendingPhase;

    double step = 1.0;
    int period = cycleSamples;
    if (beats <= 1.0f)
    {
        step = beats;
        period = juce::jmax (1, (int) ((float) cycleSamples * beats));
    }

    const auto segments = readSegments();
    const auto channelsOf = [] (juce::AudioBuffer<float>& buffer)
    {
        return CurveChannels { buffer.getWritePointer (shapeA), buffer.getWritePointer (shapeB),
                               buffer.getWritePointer (gainChannel) };
    };
    const auto current = channelsOf (curve);
    const auto next = pending ? channelsOf (pendingCurve) : CurveChannels {};

    for (int i = 0; i < numSamples; ++i)
    {
        const float d = depthSmoother.getNextValue();
        curvePoint (segments, current, i, phaseValue, step, period, halfSamples, d);
        float v = current.gain[i];

        if (pending)
        {
            curvePoint (segments, next, i, pendingPhaseValue, step, pendingCycleSamples, pendingHalfSamples, d);
            v = (v + next.gain[i]) * 0.5f;
        }

        displayBuffer->push (v);
    }

    phase = (int) phaseValue;
    pendingPhase = (int) pendingPhaseValue;
}

LFO::Segments LFO::readSegments() const noexcept
{
    const float attackStart = attackAngleStart.load();
    const float releaseStart = releaseAngleStart.load();
    return { attackStart,
             1.0f / (attackAngleEnd.load() - attackStart),
             attackBias.load(),
             releaseStart,
             1.0f / (releaseAngleEnd.load() - releaseStart),
             releaseBias.load(),
             ! *hostIsPlaying && syncOn.load() };
}

void LFO::curvePoint (const Segments& segments, const CurveChannels& channels, int index, double& phaseValue,
                      double step, int period, int half, float smoothedDepth) noexcept
{
    if (segments.heldAtFull)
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
    channels.a[index] = shapeAValue;
    channels.b[index] = shapeBValue;
    channels.gain[index] = 1.0f - (1.0f - mix) * smoothedDepth;

    phaseValue += step;
    if (phaseValue >= (double) period)
        phaseValue = 0.0;
}
