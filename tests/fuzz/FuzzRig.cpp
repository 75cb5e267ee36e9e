/*
 * Holds one prepared processor for the whole run, created on the first call to get(), with the
 * state it had just after preparing kept for restoreStartingState. processAndCheck feeds it the
 * same stereo noise each time, in blocks, moving the play head on, then checks audio, meters and
 * parameters.
 */
#include "FuzzRig.h"
#include "FuzzFinding.h"

#include "PresetManager.h"
#include "StateReader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zelk::fuzz
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int blocks = 4;
} // namespace

FuzzRig& FuzzRig::get()
{
    // A function-local static, so the rig is built once, on first use, and shared by every input.
    static FuzzRig rig;
    return rig;
}

// Members start in declaration order, so the temporary HOME and the framework exist before the
// processor is made.
FuzzRig::FuzzRig()
    : processor (std::make_unique<TovricAudioProcessor>()),
      input (makeNoise (2, blockSize * blocks)),
      audio (2, blockSize * blocks)
{
    processor->setPlayHead (&playHead);
    processor->prepareToPlay (sampleRate, blockSize);
    processor->getStateInformation (startingState);
}

void FuzzRig::restoreStartingState()
{
    processor->setStateInformation (startingState.getData(), (int) startingState.getSize());
}

void FuzzRig::checkTheStateReadsBack()
{
    juce::MemoryBlock written;
    processor->getStateInformation (written);
    if (StateReader::xmlFromBinary (written.getData(), (int) written.getSize()) == nullptr)
        finding ("the plug-in can't read the state it wrote");
}

juce::File FuzzRig::presetFolder() const { return PresetManager::defaultDirectory(); }

void FuzzRig::processAndCheck()
{
    // The same noise every call, not the previous call's output.
    audio.makeCopyOf (input, true);
    juce::MidiBuffer midi;

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, blockSize);
        processor->processBlock (block, midi);
        // Beats per block are blockSize over samples per beat: at 120 bpm that is 256 / 24000,
        // about 0.0107.
        playHead.ppq += blockSize / (sampleRate * 60.0 / playHead.bpm);
    }

    if (! allFinite (audio))
        finding ("output sample not finite");

    if (! std::isfinite (processor->outputLevelLeft.load()) || ! std::isfinite (processor->outputLevelRight.load()))
        finding ("meter level not finite");

    for (auto* parameter : processor->getParameters())
        if (! std::isfinite (parameter->getValue()))
            finding ("parameter value not finite");
}
} // namespace zelk::fuzz
