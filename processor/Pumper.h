#pragma once

#include "CurveDisplayBuffer.h"
#include "LFO.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

// The modulation stage of the middle band: copies the curve parameters into
// the gain-curve generator at every block start and lets it multiply the band
// by the curve, whether the effect is on or off. Owns the hand-off buffer
// that the curve display reads, which gets values only while it is on.
class Pumper : public juce::dsp::ProcessorBase
{
public:
    Pumper (juce::AudioProcessorValueTreeState& apvts, double* hostBpm, float* hostPpqPosition, bool* hostIsPlaying);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override {}

    const LFO& getLfo() const noexcept { return lfo; }

    CurveDisplayBuffer displayBuffer { 44100 };

private:
    void copyParameters();

    juce::dsp::ProcessSpec spec {};
    // Kept beside the parameter pointers it resolved; nothing reads it after construction.
    [[maybe_unused]] juce::AudioProcessorValueTreeState* apvts;
    LFO lfo;

    juce::RangedAudioParameter* rateParam;
    juce::RangedAudioParameter* depthParam;
    juce::RangedAudioParameter* attackBiasParam;
    juce::RangedAudioParameter* releaseBiasParam;
    juce::RangedAudioParameter* attackAngleStartParam;
    juce::RangedAudioParameter* attackAngleEndParam;
    juce::RangedAudioParameter* releaseAngleStartParam;
    juce::RangedAudioParameter* releaseAngleEndParam;
    juce::RangedAudioParameter* rateSyncParam;
    juce::RangedAudioParameter* syncOnParam;
    juce::RangedAudioParameter* onParam;
};
