#include "PluginProcessor.h"

#include "EditorPictures.h"
#include "ParameterAccess.h"
#include "Parameters.h"
#include "PluginEditor.h"
#include "PresetManager.h"
#include "SampleGuard.h"
#include "StateReader.h"

namespace
{
const juce::String pluginName { "Zelk" };
const juce::Identifier stateType { "Zelk" };
const juce::Identifier presetNameProperty { "presetName" };

// Linkwitz-Riley cutoffs must stay below Nyquist for the filters to be
// defined; keep a small margin so the bilinear pre-warp stays well-behaved.
constexpr double maxCutoffFractionOfSampleRate = 0.49;

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const juce::Identifier& id, float start, float end,
                                                      float interval, float defaultValue)
{
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id.toString(), 0 }, id.toString(),
                                                        juce::NormalisableRange<float> (start, end, interval, 1.0f),
                                                        defaultValue);
}

std::unique_ptr<juce::AudioParameterBool> makeBool (const juce::Identifier& id, bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id.toString(), 0 }, id.toString(),
                                                       defaultValue);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout TovricAudioProcessor::createParameterLayout()
{
    namespace ids = ParameterIDs;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (makeBool (ids::flushOn, true));
    layout.add (makeBool (ids::flushSyncOn, true));
    layout.add (makeFloat (ids::flushDepth, 0.0f, 1.0f, 0.01f, 0.5f));
    layout.add (makeFloat (ids::flushGain, -12.0f, 12.0f, 0.1f, 0.0f));
    layout.add (makeFloat (ids::flushAtackBias, 0.0f, 1.0f, 0.01f, 0.5f));
    layout.add (makeFloat (ids::flushReleaseBias, 0.0f, 1.0f, 0.01f, 0.5f));
    layout.add (makeFloat (ids::flushAtackAngleStart, 0.0f, 1.0f, 0.01f, 0.1f));
    layout.add (makeFloat (ids::flushAtackAngleEnd, 0.0f, 1.0f, 0.01f, 1.0f));
    layout.add (makeFloat (ids::flushReleaseAngleStart, 0.0f, 1.0f, 0.01f, 0.1f));
    layout.add (makeFloat (ids::flushReleaseAngleEnd, 0.0f, 1.0f, 0.01f, 1.0f));
    layout.add (makeFloat (ids::flushRate, 0.01f, 20.0f, 0.01f, 5.0f));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ids::flushRateSync.toString(), 0 },
                                                              ids::flushRateSync.toString(), syncChoiceNames, 3));
    layout.add (makeFloat (ids::lowMidCrossoverFreq, 20.0f, 20000.0f, 1.0f, 20.0f));
    layout.add (makeFloat (ids::midHighCrossoverFreq, 20.0f, 20000.0f, 1.0f, 20000.0f));

    return layout;
}

TovricAudioProcessor::TovricAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, stateType, createParameterLayout()),
      pumper (apvts, &hostBpm, &hostPpqPosition, &hostIsPlaying),
      editorPictures (std::make_unique<juce::SharedResourcePointer<EditorPictures>>())
{
    apvts.state.setProperty (presetNameProperty, "", nullptr);

    presetManager = std::make_unique<PresetManager> (apvts);

    lowMidFreqParam = lookUpParameter (apvts, ParameterIDs::lowMidCrossoverFreq);
    midHighFreqParam = lookUpParameter (apvts, ParameterIDs::midHighCrossoverFreq);
    gainParam = lookUpParameter (apvts, ParameterIDs::flushGain);

    using FilterType = juce::dsp::LinkwitzRileyFilterType;
    lowMidLowPass.setType (FilterType::lowpass);
    midHighLowPass.setType (FilterType::lowpass);
    lowMidHighPass.setType (FilterType::highpass);
    midHighHighPass.setType (FilterType::highpass);
    midHighAllPass.setType (FilterType::allpass);

    onParam = lookUpParameter (apvts, ParameterIDs::flushOn);

    presetManager->loadPreset ("default");
}

TovricAudioProcessor::~TovricAudioProcessor() = default;

const juce::String TovricAudioProcessor::getName() const { return pluginName; }

void TovricAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto numChannels = (juce::uint32) getTotalNumOutputChannels();
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maximumExpectedSamplesPerBlock, numChannels };
    currentSampleRate = sampleRate;
    preparedBlockSize = maximumExpectedSamplesPerBlock;

    pumper.prepare (spec);

    for (auto* filter : { &lowMidLowPass, &midHighLowPass, &lowMidHighPass, &midHighHighPass, &midHighAllPass })
        filter->prepare (spec);

    // Bring the cutoffs within the new sample rate's range straight away.
    updateCrossoverCutoffs();

    lowBand.setSize ((int) numChannels, maximumExpectedSamplesPerBlock, false, false, true);
    midBand.setSize ((int) numChannels, maximumExpectedSamplesPerBlock, false, false, true);
    highBand.setSize ((int) numChannels, maximumExpectedSamplesPerBlock, false, false, true);

    if (peakLeft == nullptr && peakRight == nullptr)
    {
        peakLeft = std::make_unique<PeakFollower> ((float) sampleRate);
        peakRight = std::make_unique<PeakFollower> ((float) sampleRate);
    }
    else
    {
        peakLeft->prepare ((float) sampleRate);
        peakRight->prepare ((float) sampleRate);
    }

    outputGain.prepare (spec);
    outputGain.setRampDurationSeconds (0.02);

    switchMix.reset (sampleRate, switchRampSeconds);
}

void TovricAudioProcessor::releaseResources() {}

void TovricAudioProcessor::readHostPosition()
{
    // What the host doesn't tell keeps its default: 120 bpm, position 0,
    // stopped.
    hostBpm = 120.0;
    blockStartPpq = 0.0;
    hostIsPlaying = false;

    if (auto* hostPlayHead = getPlayHead())
    {
        if (const auto position = hostPlayHead->getPosition())
        {
            hostBpm = position->getBpm().orFallback (120.0);
            blockStartPpq = position->getPpqPosition().orFallback (0.0);
            hostIsPlaying = position->getIsPlaying();
        }
    }

    hostPpqPosition = (float) blockStartPpq;
}

void TovricAudioProcessor::moveHostPositionTo (int sampleInBlock)
{
    // Where the song is that many samples into the host's block, when it
    // plays; a stopped transport stays where it is.
    if (! hostIsPlaying || sampleInBlock == 0 || currentSampleRate <= 0.0)
        return;

    hostPpqPosition = (float) (blockStartPpq + (double) sampleInBlock * hostBpm / (60.0 * currentSampleRate));
}

void TovricAudioProcessor::updateCrossoverCutoffs()
{
    const auto limit = [this] (float hz)
    {
        if (currentSampleRate <= 0.0)
            return hz;
        const auto maxHz = (float) (currentSampleRate * maxCutoffFractionOfSampleRate);
        return hz < maxHz ? hz : maxHz;
    };

    const float lowMid = limit (currentValue (*lowMidFreqParam));
    const float midHigh = limit (currentValue (*midHighFreqParam));

    lowMidLowPass.setCutoffFrequency (lowMid);
    lowMidHighPass.setCutoffFrequency (lowMid);
    midHighAllPass.setCutoffFrequency (midHigh);
    midHighLowPass.setCutoffFrequency (midHigh);
    midHighHighPass.setCutoffFrequency (midHigh);
}

void TovricAudioProcessor::splitBands (int numChannels, int numSamples)
{
    using Context = juce::dsp::ProcessContextReplacing<float>;
    auto low = bandBlock (lowBand, numChannels, numSamples);
    auto mid = bandBlock (midBand, numChannels, numSamples);
    auto high = bandBlock (highBand, numChannels, numSamples);

    lowMidLowPass.process (Context (low));
    midHighAllPass.process (Context (low));

    lowMidHighPass.process (Context (mid));

    // The high band starts from the signal already high-passed at the
    // low/mid crossover, so that filter runs once for both bands.
    high.copyFrom (mid);

    midHighLowPass.process (Context (mid));
    midHighHighPass.process (Context (high));
}

juce::dsp::AudioBlock<float> TovricAudioProcessor::bandBlock (juce::AudioBuffer<float>& band, int numChannels,
                                                              int numSamples)
{
    return juce::dsp::AudioBlock<float> (band)
        .getSubsetChannelBlock (0, (size_t) numChannels)
        .getSubBlock (0, (size_t) numSamples);
}

void TovricAudioProcessor::updateLevels (const juce::AudioBuffer<float>& processed, int numChannels, int numSamples)
{
    if (peakLeft == nullptr || peakRight == nullptr || numChannels == 0)
        return;

    const float* left = processed.getReadPointer (0);

    // The meters only ever read the latest level, so a release store per
    // sample is all the ordering they need.
    constexpr auto order = std::memory_order_release;

    if (numChannels >= 2)
    {
        const float* right = processed.getReadPointer (1);
        for (int i = 0; i < numSamples; ++i)
        {
            outputLevelLeft.store (peakLeft->process (left[i]), order);
            outputLevelRight.store (peakRight->process (right[i]), order);
        }
        return;
    }

    // Mono: the left follower feeds both values, stepping twice per sample.
    for (int i = 0; i < numSamples; ++i)
    {
        outputLevelLeft.store (peakLeft->process (left[i]), order);
        outputLevelRight.store (peakLeft->process (left[i]), order);
    }
}

void TovricAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // First of all, switched on or off: whatever the host sends, no sample
    // that is not a usable number reaches the filters or goes back out.
    SampleGuard::silenceUnusable (buffer);

    // Before the host has prepared the processor there is nothing to run the
    // audio through: it passes as it came.
    if (preparedBlockSize <= 0)
        return;

    const juce::ScopedNoDenormals noDenormals;

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    readHostPosition();

    // A block longer than the host prepared for (which hosts must not send)
    // runs in pieces of the prepared size, the song position moving on with
    // each piece. An empty block is still one block for the curve.
    const int total = buffer.getNumSamples();
    int start = 0;
    do
    {
        const int length = juce::jmin (preparedBlockSize, total - start);
        moveHostPositionTo (start);
        processPiece (buffer, start, length);
        start += length;
    } while (start < total);
}

void TovricAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer, int start, int numSamples)
{
    const bool on = currentValue (*onParam) >= 0.5f;
    if (! switchStarted)
    {
        // A new instance starts as it is set, with no ramp.
        switchMix.setCurrentAndTargetValue (on ? 1.0f : 0.0f);
        switchStarted = true;
    }
    switchMix.setTargetValue (on ? 1.0f : 0.0f);

    // The bands run whether the effect is on or off, so that switching it on
    // joins the signal an instance left on would give.
    const int numChannels = juce::jmin (buffer.getNumChannels(), lowBand.getNumChannels());
    for (int ch = 0; ch < numChannels; ++ch)
    {
        lowBand.copyFrom (ch, 0, buffer, ch, start, numSamples);
        midBand.copyFrom (ch, 0, buffer, ch, start, numSamples);
    }

    outputGain.setGainDecibels (currentValue (*gainParam));

    updateCrossoverCutoffs();
    if (numSamples > 0)
        splitBands (numChannels, numSamples);

    auto mid = bandBlock (midBand, numChannels, numSamples);
    pumper.process (juce::dsp::ProcessContextReplacing<float> (mid));

    // The processed signal: the three bands summed, in lowBand.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        lowBand.addFrom (ch, 0, midBand, ch, 0, numSamples);
        lowBand.addFrom (ch, 0, highBand, ch, 0, numSamples);
    }

    // Switched off, the meters stay where they were.
    if (on)
        updateLevels (lowBand, numChannels, numSamples);

    if (numSamples > 0)
    {
        auto processed = bandBlock (lowBand, numChannels, numSamples);
        outputGain.process (juce::dsp::ProcessContextReplacing<float> (processed));
    }

    mixSwitch (buffer, start, numChannels, numSamples);
}

void TovricAudioProcessor::mixSwitch (juce::AudioBuffer<float>& buffer, int start, int numChannels, int numSamples)
{
    if (! switchMix.isSmoothing())
    {
        // Fully off, the input passes untouched; fully on, the processed
        // signal replaces it.
        if (switchMix.getCurrentValue() >= 1.0f)
            for (int ch = 0; ch < numChannels; ++ch)
                buffer.copyFrom (ch, start, lowBand, ch, 0, numSamples);
        return;
    }

    // Switching: from the one to the other over a few milliseconds, so the
    // output doesn't step. At the ramp's end the weights are exactly 1 and 0,
    // so the samples after it are the one signal bit for bit.
    for (int i = 0; i < numSamples; ++i)
    {
        const float processedWeight = switchMix.getNextValue();
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float input = buffer.getSample (ch, start + i);
            const float processed = lowBand.getSample (ch, i);
            buffer.setSample (ch, start + i, processedWeight * processed + (1.0f - processedWeight) * input);
        }
    }
}

// The wrappers' own bypass (VST3 "Bypass", AAX "MasterBypassID") passes the
// input on as the framework does, but under the same guard as processBlock:
// a host's bypass must not let through what the switched-off effect would
// not. The meters stay where they were, as when the effect is switched off.
void TovricAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    SampleGuard::silenceUnusable (buffer);
    juce::AudioProcessor::processBlockBypassed (buffer, midiMessages);
}

double TovricAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TovricAudioProcessor::acceptsMidi() const { return false; }
bool TovricAudioProcessor::producesMidi() const { return false; }
bool TovricAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* TovricAudioProcessor::createEditor() { return new TovricAudioProcessorEditor (*this); }

bool TovricAudioProcessor::hasEditor() const { return true; }

int TovricAudioProcessor::getNumPrograms() { return 1; }
int TovricAudioProcessor::getCurrentProgram() { return 0; }
void TovricAudioProcessor::setCurrentProgram (int) {}
const juce::String TovricAudioProcessor::getProgramName (int) { return {}; }
void TovricAudioProcessor::changeProgramName (int, const juce::String&) {}

void TovricAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();

    // Whatever name the state was given, the state written must read back: a
    // name it can't hold would make all of it unreadable, so it is left out.
    if (! StateReader::canHoldName (state[presetNameProperty].toString()))
        state.removeProperty (presetNameProperty, nullptr);

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

// The block comes from the host's project file, which may be damaged or made
// by someone else: it is read by our own checked reader, never handed to
// getXmlFromBinary.
void TovricAudioProcessor::setStateInformation (const void* data, int sizeInBytes) { restoreState (data, sizeInBytes); }

bool TovricAudioProcessor::restoreState (const void* data, int sizeInBytes)
{
    const auto xml = StateReader::xmlFromBinary (data, sizeInBytes);

    if (xml == nullptr)
        return false;

    StateReader::apply (*xml, apvts);
    return true;
}

bool TovricAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new TovricAudioProcessor(); }
