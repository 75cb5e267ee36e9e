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
// the host position. A change of rate or of the sync switch is crossfaded
// over 101 blocks from the old setting's curve to the new one's, each played
// as it would play alone.
class LFO
{
public:
    LFO (const double* hostBpm, const float* hostPpqPosition, const bool* hostIsPlaying,
         CurveDisplayBuffer* displayBuffer);

    /** Takes the sample rate and reserves the working buffers for blocks of up
        to spec.maximumBlockSize samples. The cycles, their places and a running
        crossfade carry on; each cycle keeps the time its setting gives. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** One block: multiplies channel 0, and channel 1 of a stereo pair, by the
        curve, and hands one value per sample to the display when `showCurve`
        is set. Blocks must not be longer than prepared. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context, bool showCurve = true);

    // Quarter notes per cycle of the nine note values, "1/32" to "8".
    static constexpr std::array<float, 9> syncBeatsTable { 0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f };

    // How long the gain takes to move to or from full when the transport
    // stops or starts while synchronised.
    static constexpr double transportRampSeconds = 0.01;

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
    int getPhase() const noexcept { return current.phase; }
    int getPendingPhase() const noexcept { return pending.phase; }
    int getCycleSamples() const noexcept { return current.samples; }
    int getHalfSamples() const noexcept { return current.half; }
    int getPendingCycleSamples() const noexcept { return pending.samples; }
    float getCrossfade() const noexcept { return crossfade; }
    bool isRatePending() const noexcept { return ratePending.load(); }
    bool isApplyPending() const noexcept { return applyPending.load(); }

private:
    // What a cycle's length follows: a note value at the host tempo, or a
    // free rate in hertz.
    struct Setting
    {
        bool synced = false;
        float value = 0.0f; // the note index when synced, else hertz

        bool operator== (const Setting& other) const noexcept { return synced == other.synced && value == other.value; }
        bool operator!= (const Setting& other) const noexcept { return ! operator== (other); }
    };

    // One curve as its setting plays it: its length at the present tempo and
    // sample rate, where it stands at a block boundary, and how far it is
    // held at full gain (synchronised with the transport stopped).
    struct Cycle
    {
        Setting setting;
        int samples = 0;
        int half = 0;
        int phase = 0;
        juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> hold { 0.0f };

        // Quarter notes per cycle; 1 for a free rate.
        float beats() const noexcept;
        // How far the phase moves per sample, and the phase at which the
        // cycle starts again. The three shortest notes count their phase in
        // quarter-note-scaled units, so it never reaches the release half.
        double step() const noexcept;
        int period() const noexcept;
    };

    // The segment settings of one block, read once from the parameter copies.
    struct Segments
    {
        float attackStart, attackSlope, attackBias;
        float releaseStart, releaseSlope, releaseBias;
    };

    // The three channels of a curve buffer: shapes A and B, and the gain.
    struct CurveChannels
    {
        float* a;
        float* b;
        float* gain;
    };

    Setting currentSetting() const noexcept;
    bool holdsAtFull (const Cycle& cycle) const noexcept;
    void start (const Setting& setting);
    void checkRateChange (const Setting& wanted);
    void fitToHost (Cycle& cycle) const noexcept;
    void followSongPosition (Cycle& cycle) const noexcept;
    int cycleLengthFor (const Setting& setting) const noexcept;
    void generateCurve (int numSamples, bool showCurve);
    static void applyGain (const juce::dsp::AudioBlock<float>& block,
                           const juce::AudioBuffer<float>& gainCurve) noexcept;
    void applyCrossfade (const juce::dsp::AudioBlock<float>& block) noexcept;

    Segments readSegments() const noexcept;
    static void curvePoint (const Segments& segments, const CurveChannels& channels, int index, double& phaseValue,
                            double step, int period, int half, float smoothedDepth, float held) noexcept;

    const double* hostBpm;
    const float* hostPpqPosition;
    const bool* hostIsPlaying;
    CurveDisplayBuffer* displayBuffer;

    double sampleRate = 0.0;
    bool started = false;
    Cycle current;
    Cycle pending;
    float crossfade = 0.0f;

    juce::AudioBuffer<float> curve;
    juce::AudioBuffer<float> pendingCurve;
    juce::AudioBuffer<float> crossfadeCopy;

    std::atomic<bool> ratePending { false };
    std::atomic<bool> applyPending { false };

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> depthSmoother { 0.0f };
};
