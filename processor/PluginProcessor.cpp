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
}

void TovricAudioProcessor::releaseResources() {}

void TovricAudioProcessor::readHostPosition()
{
    // What the host doesn't tell keeps its default: 120 bpm, position 0,
    // stopped.
    hostBpm = 120.0;
    hostPpqPosition = 0.0f;
    hostIsPlaying = false;

    if (auto* hostPlayHead = getPlayHead())
    {
        if (const auto position = hostPlayHead->getPosition())
        {
            hostBpm = position->getBpm().orFallback (120.0);
            hostPpqPosition = (float) position->getPpqPosition().orFallback (0.0);
            hostIsPlaying = position->getIsPlaying();
        }
    }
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

void TovricAudioProcessor::splitBands()
{
    using Context = juce::dsp::ProcessContextReplacing<float>;
    juce::dsp::AudioBlock<float> low (lowBand), mid (midBand), high (highBand);

    lowMidLowPass.process (Context (low));
    midHighAllPass.process (Context (low));

    lowMidHighPass.process (Context (mid));

    // The high band starts from the signal already high-passed at the
    // low/mid crossover, so that filter runs once for both bands.
    highBand.makeCopyOf (midBand, true);
    juce::dsp::AudioBlock<float> highAfterCopy (highBand);

    midHighLowPass.process (Context (mid));
    midHighHighPass.process (Context (highAfterCopy));
}

void TovricAudioProcessor::updateLevels (const juce::AudioBuffer<float>& buffer)
{
    if (peakLeft == nullptr || peakRight == nullptr || buffer.getNumChannels() == 0)
        return;

    const int numSamples = buffer.getNumSamples();
    const float* left = buffer.getReadPointer (0);

    // The meters only ever read the latest level, so a release store per
    // sample is all the ordering they need.
    constexpr auto order = std::memory_order_release;

    if (buffer.getNumChannels() >= 2)
    {
        const float* right = buffer.getReadPointer (1);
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

    if (currentValue (*onParam) < 0.5f)
        return;

    const juce::ScopedNoDenormals noDenormals;

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    outputGain.setGainDecibels (currentValue (*gainParam));

    readHostPosition();

    // The high band is copied from the middle band during the split.
    lowBand.makeCopyOf (buffer, true);
    midBand.makeCopyOf (buffer, true);

    updateCrossoverCutoffs();
    if (buffer.getNumSamples() > 0)
        splitBands();

    juce::dsp::AudioBlock<float> midBlock (midBand);
    pumper.process (juce::dsp::ProcessContextReplacing<float> (midBlock));

    buffer.clear();
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        buffer.addFrom (ch, 0, lowBand, ch, 0, buffer.getNumSamples());
        buffer.addFrom (ch, 0, midBand, ch, 0, buffer.getNumSamples());
        buffer.addFrom (ch, 0, highBand, ch, 0, buffer.getNumSamples());
    }

    updateLevels (buffer);

    if (buffer.getNumSamples() > 0)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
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
