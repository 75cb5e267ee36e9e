#include "Analysis.h"

#include <algorithm>
#include <cmath>

namespace zelk::host
{
namespace
{
// The RMS over all channels of a stretch of the buffer: the root of the mean
// square over every channel's samples. The squares are summed in double, not
// as JUCE's getRMSLevel sums them (each square a float): a float squares to
// infinity from 2^64 on and to 0 below about 2^-75, while in double no
// float's square, nor a sum of as many as a buffer holds, leaves the range.
float rmsOverChannels (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    const auto channels = buffer.getNumChannels();
    if (channels == 0 || length <= 0)
        return 0.0f;

    double sumOfSquares = 0.0;
    for (int ch = 0; ch < channels; ++ch)
    {
        const auto* samples = buffer.getReadPointer (ch, start);
        for (int i = 0; i < length; ++i)
            sumOfSquares += (double) samples[i] * (double) samples[i];
    }

    // The root of the mean is at most the largest magnitude, a float.
    return (float) std::sqrt (sumOfSquares / ((double) channels * length));
}
} // namespace

LevelStats measureLevels (const juce::AudioBuffer<float>& buffer)
{
    const auto length = buffer.getNumSamples();
    return { buffer.getMagnitude (0, length), rmsOverChannels (buffer, 0, length) };
}

Envelope blockRmsEnvelope (const juce::AudioBuffer<float>& buffer, double sampleRate, double windowSeconds)
{
    Envelope envelope;
    const auto window = std::max (1, (int) std::lround (windowSeconds * sampleRate));
    envelope.secondsPerValue = (double) window / sampleRate;

    if (buffer.getNumChannels() == 0)
        return envelope;

    for (int start = 0; start + window <= buffer.getNumSamples(); start += window)
        envelope.values.push_back (rmsOverChannels (buffer, start, window));

    return envelope;
}

LevelFollower::LevelFollower (int numChannels, double sampleRate, double windowSeconds)
    : channels (numChannels), window (std::max (1, (int) std::lround (windowSeconds * sampleRate)))
{
    windows.secondsPerValue = (double) window / sampleRate;
}

void LevelFollower::add (const juce::AudioBuffer<float>& block, int numSamples)
{
    if (channels <= 0)
        return;

    // In squares of double, as rmsOverChannels sums them: no float's square
    // leaves double's range.
    for (int start = 0; start < numSamples;)
    {
        const auto length = std::min (numSamples - start, window - inWindow);
        for (int ch = 0; ch < channels; ++ch)
        {
            const auto* x = block.getReadPointer (ch, start);
            for (int i = 0; i < length; ++i)
            {
                const auto square = (double) x[i] * (double) x[i];
                windowSum += square;
                peak = std::max (peak, std::abs (x[i]));
            }
        }

        start += length;
        inWindow += length;
        if (inWindow == window)
        {
            windows.values.push_back ((float) std::sqrt (windowSum / ((double) channels * window)));
            sumOfSquares += windowSum;
            windowSum = 0.0;
            inWindow = 0;
        }
    }

    samples += numSamples;
}

LevelStats LevelFollower::levels() const
{
    if (samples == 0 || channels <= 0)
        return {};

    return { peak, (float) std::sqrt ((sumOfSquares + windowSum) / ((double) channels * (double) samples)) };
}

ModulationReport analyseModulation (const Envelope& envelope, double skipSeconds)
{
    ModulationReport report;

    const auto skip = envelope.secondsPerValue > 0.0
                          ? (size_t) std::max (0.0, std::ceil (skipSeconds / envelope.secondsPerValue))
                          : 0;
    report.windowSeconds = envelope.secondsPerValue;
    report.toSeconds = (double) envelope.values.size() * envelope.secondsPerValue;
    report.fromSeconds = std::min ((double) skip * envelope.secondsPerValue, report.toSeconds);
    if (skip >= envelope.values.size())
        return report;

    std::vector<double> x (envelope.values.begin() + (std::ptrdiff_t) skip, envelope.values.end());
    const auto n = x.size();

    std::vector<float> sorted (envelope.values.begin() + (std::ptrdiff_t) skip, envelope.values.end());
    std::sort (sorted.begin(), sorted.end());
    report.low = sorted[(size_t) ((double) (n - 1) * 0.05)];
    report.high = sorted[(size_t) ((double) (n - 1) * 0.95)];
    report.depth = report.high > 0.0f ? 1.0f - report.low / report.high : 0.0f;

    // A level that moves by less than 1 % carries no modulation worth naming.
    if (n < 8 || report.high <= 1.0e-6f || report.depth < 0.01f)
        return report;

    // For every lag, the correlation (Pearson's) of the envelope with itself
    // shifted by that lag, over the part where the two overlap. Lags go up
    // to half the length so every one is measured over at least half of the
    // envelope.
    const auto maxLag = n / 2;
    std::vector<double> r (maxLag + 1, 0.0);
    r[0] = 1.0;
    for (size_t lag = 1; lag <= maxLag; ++lag)
    {
        const auto count = (double) (n - lag);
        double sa = 0.0, sb = 0.0, saa = 0.0, sbb = 0.0, sab = 0.0;
        for (size_t i = 0; i + lag < n; ++i)
        {
            const auto a = x[i], b = x[i + lag];
            sa += a;
            sb += b;
            saa += a * a;
            sbb += b * b;
            sab += a * b;
        }

        const auto covariance = sab - sa * sb / count;
        const auto varianceA = saa - sa * sa / count;
        const auto varianceB = sbb - sb * sb / count;
        r[lag] = varianceA > 0.0 && varianceB > 0.0 ? covariance / std::sqrt (varianceA * varianceB) : 0.0;
    }

    // The parabola through a lag and its neighbours: where its vertex lies,
    // finer than one window, and how high. A period that falls between two
    // whole windows shows as two lower values on either side of its peak.
    struct Vertex
    {
        double lag, height;
    };
    const auto vertexAt = [&r] (size_t lag)
    {
        const auto a = r[lag - 1], b = r[lag], c = r[lag + 1];
        const auto denominator = a - 2.0 * b + c;
        if (std::abs (denominator) <= 1.0e-12)
            return Vertex { (double) lag, b };
        const auto offset = juce::jlimit (-0.5, 0.5, 0.5 * (a - c) / denominator);
        return Vertex { (double) lag + offset, b - 0.25 * (a - c) * offset };
    };

    // The period is the highest peak after the correlation has first gone
    // negative; the earliest peak within 90 % of it (each as high as its
    // vertex) wins, so a multiple of the period is not mistaken for it.
    size_t firstNegative = 1;
    while (firstNegative <= maxLag && r[firstNegative] >= 0.0)
        ++firstNegative;
    if (firstNegative >= maxLag)
        return report;

    size_t best = firstNegative;
    for (size_t lag = firstNegative; lag < maxLag; ++lag)
        if (r[lag] > r[best])
            best = lag;

    const auto bestHeight = vertexAt (best).height;
    for (size_t lag = firstNegative + 1; lag < maxLag; ++lag)
        if (r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1] && vertexAt (lag).height >= 0.9 * bestHeight)
        {
            best = lag;
            break;
        }

    // Still rising at the last lag measured: the repetition lies further
    // out, past what this stretch shows.
    if (r[best] < 0.3 || best == 0 || best >= maxLag || r[best + 1] > r[best])
        return report;

    // The furthest clear repetition of the period divides the rounding of
    // the lag by the number of periods it spans.
    auto period = vertexAt (best).lag;
    for (size_t multiple = 2; (double) multiple * period + 2.0 < (double) maxLag; ++multiple)
    {
        const auto expected = (size_t) std::lround ((double) multiple * period);
        auto peak = expected;
        for (auto lag = expected - 1; lag <= expected + 1; ++lag)
            if (r[lag] > r[peak])
                peak = lag;

        if (peak == expected - 2 || r[peak] < 0.5 * r[best] || r[peak] < r[peak - 1] || r[peak] < r[peak + 1])
            break;

        period = vertexAt (peak).lag / (double) multiple;
    }

    report.periodSeconds = period * envelope.secondsPerValue;
    report.periodicity = (float) r[best];
    return report;
}

EnvelopeStretches::EnvelopeStretches (int numChannels, double sampleRate, double wholeLengthWindowSeconds)
{
    for (auto window = 0.005; window < wholeLengthWindowSeconds; window *= 10.0)
    {
        LevelFollower follower (numChannels, sampleRate, window);
        const auto samples = (juce::int64) std::lround (follower.envelope().secondsPerValue * sampleRate)
                             * (juce::int64) windowsPerStretch;
        stretches.push_back ({ std::move (follower), samples });
    }
}

void EnvelopeStretches::add (const juce::AudioBuffer<float>& block, int numSamples)
{
    for (auto& stretch : stretches)
        if (samplesSeen < stretch.samples)
            stretch.follower.add (block, (int) std::min<juce::int64> (numSamples, stretch.samples - samplesSeen));

    samplesSeen += numSamples;
}

std::vector<const Envelope*> EnvelopeStretches::envelopes() const
{
    std::vector<const Envelope*> result;
    for (const auto& stretch : stretches)
        result.push_back (&stretch.follower.envelope());
    return result;
}

ModulationReport analyseModulation (const std::vector<const Envelope*>& finestFirst, double skipSeconds)
{
    // Fewer windows to a cycle than this smooth its dip away and leave its
    // period to the rounding of a few windows: a finer envelope that sees
    // enough cycles is the one to read.
    constexpr double windowsPerResolvedCycle = 20.0;

    std::optional<ModulationReport> finest;
    for (const auto* envelope : finestFirst)
    {
        auto report = analyseModulation (*envelope, skipSeconds);
        const auto isFinest = ! finest.has_value();
        if (isFinest)
            finest = report;

        if (report.periodSeconds.has_value()
            && (isFinest || *report.periodSeconds >= windowsPerResolvedCycle * envelope->secondsPerValue))
            return report;
    }

    return finest.value_or (ModulationReport {});
}
} // namespace zelk::host
