#pragma once

#include "PeakFollower.h"
#include "Pumper.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>

class EditorPictures;
class PresetManager;

// Zelk's processor: splits the signal into three bands, pumps the middle band
// with the gain curve, sums the bands, meters the result and applies the
// output gain.
class TovricAudioProcessor : public juce::AudioProcessor
{
public:
    TovricAudioProcessor();
    ~TovricAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // setStateInformation, telling whether the state was taken: false when it
    // was unreadable and the parameter state is unchanged.
    bool restoreState (const void* data, int sizeInBytes);

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getApvts() noexcept { return apvts; }

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    std::atomic<float> outputLevelLeft { 0.0f };
    std::atomic<float> outputLevelRight { 0.0f };

private:
    juce::AudioProcessorValueTreeState apvts;

public:
    std::unique_ptr<PresetManager> presetManager;

private:
    std::unique_ptr<PeakFollower> peakLeft;
    std::unique_ptr<PeakFollower> peakRight;

    double hostBpm = 120.0;
    float hostPpqPosition = 0.0f;
    bool hostIsPlaying = false;
    double blockStartPpq = 0.0; // the host's position at the start of its block

public:
    Pumper pumper;

private:
    void readHostPosition();
    void moveHostPositionTo (int sampleInBlock);
    void processPiece (juce::AudioBuffer<float>& buffer, int start, int numSamples);
    void updateCrossoverCutoffs();
    void splitBands (int numChannels, int numSamples);
    static juce::dsp::AudioBlock<float> bandBlock (juce::AudioBuffer<float>& band, int numChannels, int numSamples);
    void updateLevels (const juce::AudioBuffer<float>& processed, int numChannels, int numSamples);
    void mixSwitch (juce::AudioBuffer<float>& buffer, int start, int numChannels, int numSamples);

    juce::dsp::LinkwitzRileyFilter<float> lowMidLowPass;
    juce::dsp::LinkwitzRileyFilter<float> midHighAllPass;
    juce::dsp::LinkwitzRileyFilter<float> lowMidHighPass;
    juce::dsp::LinkwitzRileyFilter<float> midHighLowPass;
    juce::dsp::LinkwitzRileyFilter<float> midHighHighPass;

    juce::RangedAudioParameter* lowMidFreqParam = nullptr;
    juce::RangedAudioParameter* midHighFreqParam = nullptr;
    juce::RangedAudioParameter* gainParam = nullptr;

    juce::AudioBuffer<float> lowBand;
    juce::AudioBuffer<float> midBand;
    juce::AudioBuffer<float> highBand;

    juce::dsp::Gain<float> outputGain;

    juce::RangedAudioParameter* onParam = nullptr;

    double currentSampleRate = 0.0;
    int preparedBlockSize = 0;

    // The weight of the processed signal against the input: FlushOn, moved
    // over a short ramp so that switching never steps the output.
    static constexpr double switchRampSeconds = 0.01;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> switchMix { 1.0f };
    bool switchStarted = false;

    // The editor's pictures stay decoded while a plug-in instance lives, so
    // an editor reopened later doesn't decode them again; the store holds no
    // timer, so nothing of it outlives the last instance. The store is the
    // editor's: this hold is made and released in PluginProcessor.cpp, so the
    // processor's header needs only its name.
    const std::unique_ptr<juce::SharedResourcePointer<EditorPictures>> editorPictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovricAudioProcessor)
};
