#pragma once

#include "CurveDisplayBuffer.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

// The periodic gain curve of the middle band, produced sample by sample.
// Each cycle rises from 1 - depth to 1 over an attack segment in its first
// half and falls back over a release segment in its second half. The cycle
// is a free rate in hertz or a note value at the host tempo, phase-locked to
// the host position. A change of rate is crossfaded over 101 blocks.
class LFO
{
public:
    LFO (const double* hostBpm, const float* hostPpqPosition, const bool* hostIsPlaying,
         CurveDisplayBuffer* displayBuffer);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (const juce::dsp::ProcessContextReplacing<float>& context);

    // Quarter notes per cycle of the nine note values, "1/32" to "8".
    static constexpr std::array<float, 9> syncBeatsTable { 0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f };

    // Parameter copies, written by the modulation stage at every block start.
    std::atomic<bool> syncOn { false };
    std::atomic<float> rateHz { 1.0f };
    std::atomic<float> syncIndex { 1.0f };
    std::atomic<float> depth { 0.5f };
    std::atomic<float> attackBias { 0.5f };
    std::atomic<float> releaseBias { 0.5f };
    std::atomic<float> attackAngleStart { 0.5f };
    std::atomic<float> attackAngleEnd { 0.5f };
    std::atomic<float> releaseAngleStart { 0.5f };
    std::atomic<float> releaseAngleEnd { 0.5f };

    // Read-only views of the cycle state, for tests and the display.
    int getPhase() const noexcept { return phase; }
    int getPendingPhase() const noexcept { return pendingPhase; }
    int getCycleSamples() const noexcept { return cycleSamples; }
    int getHalfSamples() const noexcept { return halfSamples; }
    int getPendingCycleSamples() const noexcept { return pendingCycleSamples; }
    float getCrossfade() const noexcept { return crossfade; }
    bool isRatePending() const noexcept { return ratePending.load(); }
    bool isApplyPending() const noexcept { return applyPending.load(); }

private:
    float currentRateValue() const noexcept;
    void checkRateChange();
    void generateCurve (int numSamples);
    static void applyGain (const juce::dsp::AudioBlock<float>& block,
                           const juce::AudioBuffer<float>& gainCurve) noexcept;
    void applyCrossfade (const juce::dsp::AudioBlock<float>& block) noexcept;
    // The segment settings of one block, read once from the parameter copies.
    struct Segments
    {
        float attackStart, attackSlope, attackBias;
        float releaseStart, releaseSlope, releaseBias;
        bool heldAtFull; // synchronised with the host stopped
    };

    // The three channels of a curve buffer: shapes A and B, and the gain.
    struct CurveChannels
    {
        float* a;
        float* b;
        float* gain;
    };

    Segments readSegments() const noexcept;
    static void curvePoint (const Segments& segments, const CurveChannels& channels, int index, double& phaseValue,
                            double step, int period, int half, float smoothedDepth) noexcept;
    int cycleLengthFor (float rateValue) const noexcept;

    const double* hostBpm;
    const float* hostPpqPosition;
    const bool* hostIsPlaying;
    CurveDisplayBuffer* displayBuffer;

    int phase = 0;
    int pendingPhase = 0;
    double sampleRate = 0.0;
    int cycleSamples = 0;
    int pendingCycleSamples = 0;
    int halfSamples = 0;
    int pendingHalfSamples = 0;
    float lastRateValue = 0.0f;
    float crossfade = 0.0f;

    juce::AudioBuffer<float> curve;
    juce::AudioBuffer<float> pendingCurve;
    juce::AudioBuffer<float> crossfadeCopy;

    std::atomic<bool> ratePending { false };
    std::atomic<bool> applyPending { false };

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> depthSmoother { 0.0f };
};
