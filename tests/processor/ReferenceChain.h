#pragma once

#include "LFO.h"
#include "ParameterAccess.h"
#include "Parameters.h"
#include "PeakFollower.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>

// The processor's signal chain assembled from the same parts and nothing
// else: a copy of the block per band, the five Linkwitz-Riley filters, the
// gain curve on the middle band, the sum of the bands, the level followers
// and the output gain, each step in the processor's order, reading the same
// parameter state once per block. Nothing screens its input. On ordinary
// audio the processor must give exactly this output and these levels.
// Crossovers must lie below 0.49 of the sample rate, where the processor
// passes them unchanged.
class ReferenceChain
{
public:
    ReferenceChain (juce::AudioProcessorValueTreeState& state, double sampleRate, int maxBlock, int channels)
        : apvts (state), left ((float) sampleRate), right ((float) sampleRate)
    {
        const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maxBlock, (juce::uint32) channels };
        using Type = juce::dsp::LinkwitzRileyFilterType;
        const Type types[] = { Type::lowpass, Type::allpass, Type::highpass, Type::lowpass, Type::highpass };
        for (size_t i = 0; i < filters.size(); ++i)
        {
            filters[i].setType (types[i]);
            filters[i].prepare (spec);
        }
        lfo.prepare (spec);
        for (auto* band : { &low, &mid, &high })
            band->setSize (channels, maxBlock);
        gain.prepare (spec);
        gain.setRampDurationSeconds (0.02);
    }

    // One block in place, with the host's transport for this block.
    void process (juce::AudioBuffer<float>& buffer, double hostTempo, double hostPosition, bool hostPlaying)
    {
        const juce::ScopedNoDenormals noDenormals;
        using Context = juce::dsp::ProcessContextReplacing<float>;
        bpm = hostTempo;
        ppq = (float) hostPosition;
        playing = hostPlaying;
        const int n = buffer.getNumSamples();

        gain.setGainDecibels (value (ParameterIDs::flushGain));
        low.makeCopyOf (buffer, true);
        mid.makeCopyOf (buffer, true);

        const float lowMid = value (ParameterIDs::lowMidCrossoverFreq);
        const float midHigh = value (ParameterIDs::midHighCrossoverFreq);
        const float cutoffs[] = { lowMid, midHigh, lowMid, midHigh, midHigh };
        for (size_t i = 0; i < filters.size(); ++i)
            filters[i].setCutoffFrequency (cutoffs[i]);

        if (n > 0)
        {
            juce::dsp::AudioBlock<float> lowBlock (low), midBlock (mid);
            filters[0].process (Context (lowBlock));
            filters[1].process (Context (lowBlock));
            filters[2].process (Context (midBlock));
            high.makeCopyOf (mid, true);
            juce::dsp::AudioBlock<float> highBlock (high);
            filters[3].process (Context (midBlock));
            filters[4].process (Context (highBlock));
        }

        copyCurveParameters();
        juce::dsp::AudioBlock<float> midBlock (mid);
        lfo.process (Context (midBlock));

        buffer.clear();
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (auto* band : { &low, &mid, &high })
                buffer.addFrom (ch, 0, *band, ch, 0, n);

        for (int i = 0; i < n; ++i)
        {
            const bool stereo = buffer.getNumChannels() >= 2;
            levelLeft = left.process (buffer.getSample (0, i));
            levelRight = stereo ? right.process (buffer.getSample (1, i)) : left.process (buffer.getSample (0, i));
        }

        if (n > 0)
        {
            juce::dsp::AudioBlock<float> block (buffer);
            gain.process (Context (block));
        }
    }

    float levelLeft = 0.0f;
    float levelRight = 0.0f;

private:
    float value (const juce::Identifier& id) const { return currentValue (*apvts.getParameter (id.toString())); }

    void copyCurveParameters()
    {
        namespace ids = ParameterIDs;
        lfo.rateHz = value (ids::flushRate);
        lfo.syncIndex = (float) juce::roundToInt (value (ids::flushRateSync));
        lfo.depth = value (ids::flushDepth);
        lfo.attackBias = value (ids::flushAtackBias);
        lfo.releaseBias = value (ids::flushReleaseBias);
        lfo.attackAngleStart = value (ids::flushAtackAngleStart);
        lfo.attackAngleEnd = value (ids::flushAtackAngleEnd);
        lfo.releaseAngleStart = value (ids::flushReleaseAngleStart);
        lfo.releaseAngleEnd = value (ids::flushReleaseAngleEnd);
        lfo.syncOn = value (ids::flushSyncOn) >= 0.5f;
    }

    juce::AudioProcessorValueTreeState& apvts;
    double bpm = 120.0;
    float ppq = 0.0f;
    bool playing = false;
    CurveDisplayBuffer display { 44100 };
    LFO lfo { &bpm, &ppq, &playing, &display };
    std::array<juce::dsp::LinkwitzRileyFilter<float>, 5> filters;
    juce::AudioBuffer<float> low, mid, high;
    PeakFollower left, right;
    juce::dsp::Gain<float> gain;
};
