#include "Pumper.h"

#include "Parameters.h"

namespace
{
juce::RangedAudioParameter* lookUp (juce::AudioProcessorValueTreeState& state, const juce::Identifier& id)
{
    auto* parameter = state.getParameter (id.toString());
    jassert (parameter != nullptr);
    return parameter;
}
} // namespace

Pumper::Pumper (juce::AudioProcessorValueTreeState& state, double* hostBpm, float* hostPpqPosition, bool* hostIsPlaying)
    : apvts (&state),
      lfo (hostBpm, hostPpqPosition, hostIsPlaying, &displayBuffer),
      rateParam (lookUp (state, ParameterIDs::flushRate)),
      depthParam (lookUp (state, ParameterIDs::flushDepth)),
      attackBiasParam (lookUp (state, ParameterIDs::flushAtackBias)),
      releaseBiasParam (lookUp (state, ParameterIDs::flushReleaseBias)),
      attackAngleStartParam (lookUp (state, ParameterIDs::flushAtackAngleStart)),
      attackAngleEndParam (lookUp (state, ParameterIDs::flushAtackAngleEnd)),
      releaseAngleStartParam (lookUp (state, ParameterIDs::flushReleaseAngleStart)),
      releaseAngleEndParam (lookUp (state, ParameterIDs::flushReleaseAngleEnd)),
      rateSyncParam (lookUp (state, ParameterIDs::flushRateSync)),
      syncOnParam (lookUp (state, ParameterIDs::flushSyncOn)),
      onParam (lookUp (state, ParameterIDs::flushOn))
{
}

void Pumper::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    lfo.prepare (spec);
}

void Pumper::copyParameters()
{
    lfo.rateHz = currentValue (*rateParam);
    lfo.syncIndex = (float) juce::roundToInt (currentValue (*rateSyncParam));
    lfo.depth = currentValue (*depthParam);
    lfo.attackBias = currentValue (*attackBiasParam);
    lfo.releaseBias = currentValue (*releaseBiasParam);
    lfo.attackAngleStart = currentValue (*attackAngleStartParam);
    lfo.attackAngleEnd = currentValue (*attackAngleEndParam);
    lfo.releaseAngleStart = currentValue (*releaseAngleStartParam);
    lfo.releaseAngleEnd = currentValue (*releaseAngleEndParam);
    lfo.syncOn = currentValue (*syncOnParam) >= 0.5f;
}

void Pumper::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (currentValue (*onParam) < 0.5f)
        return;

    copyParameters();
    lfo.process (context);
}
