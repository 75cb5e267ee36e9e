/*
 * Connects the middle band's modulation stage to its parameters. The constructor looks up each
 * parameter once and keeps a pointer to it. prepare passes the block spec on to the curve
 * generator. Each process call copies the current parameter values into the generator before it
 * works on the block. The host tempo, position and play-state pointers go straight through to the
 * generator.
 */
#include "Pumper.h"

#include "ParameterAccess.h"
#include "Parameters.h"

// displayBuffer is declared before lfo, so the address handed to the generator points at a buffer
// that is already constructed.
Pumper::Pumper (juce::AudioProcessorValueTreeState& state, double* hostBpm, float* hostPpqPosition, bool* hostIsPlaying)
    : apvts (&state),
      lfo (hostBpm, hostPpqPosition, hostIsPlaying, &displayBuffer),
      rateParam (lookUpParameter (state, ParameterIDs::flushRate)),
      depthParam (lookUpParameter (state, ParameterIDs::flushDepth)),
      attackBiasParam (lookUpParameter (state, ParameterIDs::flushAtackBias)),
      releaseBiasParam (lookUpParameter (state, ParameterIDs::flushReleaseBias)),
      attackAngleStartParam (lookUpParameter (state, ParameterIDs::flushAtackAngleStart)),
      attackAngleEndParam (lookUpParameter (state, ParameterIDs::flushAtackAngleEnd)),
      releaseAngleStartParam (lookUpParameter (state, ParameterIDs::flushReleaseAngleStart)),
      releaseAngleEndParam (lookUpParameter (state, ParameterIDs::flushReleaseAngleEnd)),
      rateSyncParam (lookUpParameter (state, ParameterIDs::flushRateSync)),
      syncOnParam (lookUpParameter (state, ParameterIDs::flushSyncOn)),
      onParam (lookUpParameter (state, ParameterIDs::flushOn))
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
    // The sync choice is rounded to a whole index before it is stored as a float, so 2.6 becomes
    // 3.0.
    lfo.syncIndex = (float) juce::roundToInt (currentValue (*rateSyncParam));
    lfo.depth = currentValue (*depthParam);
    lfo.attackBias = currentValue (*attackBiasParam);
    lfo.releaseBias = currentValue (*releaseBiasParam);
    lfo.attackAngleStart = currentValue (*attackAngleStartParam);
    lfo.attackAngleEnd = currentValue (*attackAngleEndParam);
    lfo.releaseAngleStart = currentValue (*releaseAngleStartParam);
    lfo.releaseAngleEnd = currentValue (*releaseAngleEndParam);
    // Switch parameters count as on from 0.5 upwards, so a value of exactly 0.5 reads as on.
    lfo.syncOn = currentValue (*syncOnParam) >= 0.5f;
}

void Pumper::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // Switched off, the curve still runs on (so switching on again joins it
    // where an instance left on would be), but the display keeps what it
    // last showed.
    copyParameters();
    // The on switch is read again for every block, so a change takes effect at the next block
    // start.
    lfo.process (context, currentValue (*onParam) >= 0.5f);
}
