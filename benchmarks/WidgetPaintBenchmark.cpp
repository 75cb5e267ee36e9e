// One paint of each film-strip knob, picture button and two-value slider at
// its largest size (the editor at full size draws every widget at its
// design-grid size, unscaled), into an image with the software renderer.
// Reported in microseconds per paint.
#include "CustomLookAndFeels.h"
#include "DoubleParameterSlider.h"
#include "DoubleParameterSliderv.h"
#include "PaintLoop.h"
#include "PictureButtons.h"
#include "PluginProcessor.h"

#include <BinaryData.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A processor that only carries the plug-in's parameters, so the two-value
// sliders bind to the real ones without a full processor (and its preset
// folder) behind them.
class ParameterCarrier : public juce::AudioProcessor
{
public:
    // These are the AudioProcessor members a concrete processor must supply; each does nothing or
    // returns a fixed value, because only the parameter tree is used.
    const juce::String getName() const override { return "ParameterCarrier"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    // Built from the plug-in's own parameter layout with no undo manager, so the IDs passed to
    // setParams below exist in it.
    juce::AudioProcessorValueTreeState state { *this, nullptr, "Zelk", TovricAudioProcessor::createParameterLayout() };
};

using zelk::bench::paintRepeatedly;

// The GUI initialiser is declared first so the look-and-feel and the component are destroyed
// before it.
template <typename LookAndFeel>
void BM_Knob (benchmark::State& state, int width, int height, double value)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    LookAndFeel lookAndFeel;
    juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel (&lookAndFeel);
    // Over 0..1 the value 0.5 selects frame ceil(0.5 x 8) = 4 of 9 for A, ceil(0.5 x 61) = 31 of
    // 62 for B, and ceil(0.5 x 128) = 64 of 129 for C.
    knob.setRange (0.0, 1.0);
    knob.setValue (value);
    knob.setBounds (0, 0, width, height);
    paintRepeatedly (state, knob);
    // Detached before scope exit, so the slider holds no pointer to the look-and-feel when both
    // are destroyed.
    knob.setLookAndFeel (nullptr);
}

// Each size equals its strip's frame size, so each paint copies one frame without scaling.
void BM_RateKnob (benchmark::State& state) { BM_Knob<CustomLookAndFeelA> (state, 209, 209, 0.5); }
void BM_GainSlider (benchmark::State& state) { BM_Knob<CustomLookAndFeelB> (state, 68, 232, 0.5); }
void BM_DepthKnob (benchmark::State& state) { BM_Knob<CustomLookAndFeelC> (state, 178, 178, 0.5); }

void BM_PushButtonDown (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    RetroCircuitSimpleButton button ("Save Button");
    button.buttonImage = juce::ImageCache::getFromMemory (BinaryData::Save_File_png, BinaryData::Save_File_pngSize);
    button.setBounds (0, 0, 70, 140);
    // Put in the down state without any click, so every timed paint uses that state.
    button.setState (juce::Button::buttonDown);
    paintRepeatedly (state, button);
}

void BM_PowerButtonOn (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    Retrotogglebutton button ("poweR Button");
    button.buttonImage = juce::ImageCache::getFromMemory (BinaryData::zelk_bypass_png, BinaryData::zelk_bypass_pngSize);
    button.setBounds (0, 0, 120, 120);
    // dontSendNotification turns the button on without calling any listener.
    button.setToggleState (true, juce::dontSendNotification);
    paintRepeatedly (state, button);
}

void BM_AngleSlider (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    // Declared before the slider so it outlives it, since the slider keeps a reference to
    // carrier.state.
    ParameterCarrier carrier;
    DoubleParameterSlider slider (carrier.state, { 0.0, 1.0 });
    slider.setBounds (0, 0, 250, 94);
    // Binding takes the two parameter IDs from the layout; before this the slider writes nothing.
    slider.setParams ("FlushAtackAngleStart", "FlushAtackAngleEnd");
    paintRepeatedly (state, slider);
}

void BM_CrossoverSlider (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    ParameterCarrier carrier;
    DoubleParameterSliderv slider (carrier.state, { 20.0, 20000.0 });
    // A skew below 1 gives the lower frequencies more of the slider's length.
    slider.setSkewFactor (0.4);
    slider.setBounds (0, 0, 94, 355);
    slider.setParams ("LowMidCrossoverFreq", "MidHighCrossoverFreq");
    // Both thumbs are moved after binding, and no slider listeners are called.
    slider.setMinAndMaxValues (200.0, 5000.0, juce::dontSendNotification);
    paintRepeatedly (state, slider);
}
} // namespace

// Each benchmark reports its time per paint in microseconds; BENCHMARK_MAIN supplies main.
BENCHMARK (BM_RateKnob)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_GainSlider)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DepthKnob)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PushButtonDown)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PowerButtonOn)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AngleSlider)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_CrossoverSlider)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
