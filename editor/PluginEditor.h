#pragma once

#include "CustomLookAndFeels.h"
#include "DoubleParameterSlider.h"
#include "DoubleParameterSliderv.h"
#include "EditorPictures.h"
#include "EditorSettings.h"
#include "MeterComponent.h"
#include "PictureButtons.h"
#include "PresetLookAndFeel.h"
#include "PresetManager.h"
#include "SyncSwitchHandOff.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class TovricAudioProcessor;
struct CurveDisplayBuffer;

// Zelk's editor: a portrait picture laid out on a 641 x 1345 design grid and
// scaled as a whole by width / 641. The controls are bound to the processor's
// parameters; the free-rate and synced-rate knobs swap with "FlushSyncOn";
// the window scale is remembered in the "Zelk" settings file.
class TovricAudioProcessorEditor :
    public juce::AudioProcessorEditor,
    public juce::ComboBox::Listener,
    public juce::AudioProcessorValueTreeState::Listener
{
public:
    // The design grid: the size of the background picture.
    static constexpr int gridWidth = 641;
    static constexpr int gridHeight = 1345;

    // The live gain curve: polls the processor's hand-off ring 24 times a
    // second, averages it into one value per unit of width and strokes the
    // values as a line with a vertical gradient. It never waits for the audio
    // thread: a tick that finds the ring taken keeps the old picture.
    class DynamicDisplay : public juce::Component, private juce::Timer
    {
    public:
        explicit DynamicDisplay (CurveDisplayBuffer& bufferToShow);
        ~DynamicDisplay() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        // One poll of the ring (what the 24 Hz timer runs). Returns false when
        // the audio thread held the ring and nothing was read.
        bool tick();

        const std::vector<float>& getPoints() const noexcept { return points; }

        // The period its timer runs at, in milliseconds.
        using juce::Timer::getTimerInterval;

    private:
        void timerCallback() override;
        void readRing() noexcept;

        CurveDisplayBuffer& buffer;
        std::vector<float> points;
        int H = 0;
        int N = 0;
        juce::Path path;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicDisplay)
    };

    explicit TovricAudioProcessorEditor (TovricAudioProcessor& p);
    ~TovricAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // The settings file holding "sizeRatio" (the shared one, or the user's own
    // when the shared one can't be written); null when there is none.
    EditorSettings::SettingsFile* getSettingsFile();

    // The preset bar (defined in PresetBar.cpp). The box, its menu, Next,
    // Previous and Delete read the preset folder as it is when the user acts
    // (another instance or a file manager may have changed it), and the box
    // marks the current entry whenever the state changes it.
    void refreshPresetList();
    void showCurrentPreset();
    void onSaveClicked();
    void onDeleteClicked();
    void onPreviousClicked();
    void onNextClicked();

    // The preset box: its menu is built from the preset folder as it is when
    // it opens.
    class PresetBox : public juce::ComboBox
    {
    public:
        std::function<void()> onMenuOpening;

        void showPopup() override;
    };

private:
    void setUpKnob (std::unique_ptr<juce::Slider>& knob, const juce::String& name, juce::LookAndFeel& knobLookAndFeel,
                    bool visible);
    void setUpPresetBar();
    void setUpSliderAttachments();
    void setUpTwoValueSliders();
    void setUpWindowSize();
    void showRateKnobFor (float syncValue);
    void layOut (float ratio);
    void storeWindowSize (juce::Point<int> size);
    void answerImposedSize();

    // Asks for the size in proportion in place of one a host imposed, once
    // the host's own resize is over: a host is not asked to resize from
    // inside its onSize.
    class SizeAnswer : private juce::AsyncUpdater
    {
    public:
        explicit SizeAnswer (TovricAudioProcessorEditor& owner) : editor (owner) {}
        ~SizeAnswer() override { cancelPendingUpdate(); }
        void post() { triggerAsyncUpdate(); }

    private:
        void handleAsyncUpdate() override { editor.answerImposedSize(); }
        TovricAudioProcessorEditor& editor;
    };

    // Keeps the pictures decoded once for every part of this editor (and of
    // any other open editor); first, so that it outlives them all.
    juce::SharedResourcePointer<EditorPictures> pictures;

    juce::Image backgroundImage;
    TovricAudioProcessor& processorRef;
    PresetManager* presetManager = nullptr;

    PresetBox presetBox;
    // The preset of each item of presetBox, by item index.
    std::vector<PresetManager::ListedPreset> listedPresets;

    // Tells the preset bar, on the message thread, that the state's current
    // preset changed (a load, a save, a host state restore).
    class CurrentPresetWatch : private juce::ValueTree::Listener, private juce::AsyncUpdater
    {
    public:
        CurrentPresetWatch (juce::ValueTree& stateToWatch, std::function<void()> onChange);
        ~CurrentPresetWatch() override;

    private:
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
        void valueTreeRedirected (juce::ValueTree& tree) override;
        void handleAsyncUpdate() override;

        juce::ValueTree& state;
        std::function<void()> changed;
    };

    std::unique_ptr<CurrentPresetWatch> currentPresetWatch;

    void showPresetNotice (const juce::String& heading, const juce::String& reason);

    CustomLookAndFeelA customLookAndFeelA;
    CustomLookAndFeelB customLookAndFeelB;
    CustomLookAndFeelC customLookAndFeelC;
    PresetLookAndFeel presetLookAndFeel;

    RetroCircuitSimpleButton saveButton { "Save Button" };
    RetroCircuitSimpleButton deleteButton { "Delete Button" };
    RetroCircuitSimpleButton previousButton { "Previous Preset Button" };
    RetroCircuitSimpleButton nextButton { "Next Preset Button" };
    Retrotogglebutton powerButton { "poweR Button" };

    std::unique_ptr<juce::Slider> rateKnob, syncRateKnob, depthKnob, gainSlider, attackBiasKnob, releaseBiasKnob;
    std::unique_ptr<DoubleParameterSlider> attackAngleSlider, releaseAngleSlider;

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    std::unique_ptr<SliderAttachment> rateAttachment, depthAttachment, gainAttachment, attackBiasAttachment,
        releaseBiasAttachment, syncRateAttachment;

    std::unique_ptr<DoubleParameterSliderv> crossoverSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    MeterComponent outputMeter;
    DynamicDisplay dynamicDisplay;
    // The settings file holding "sizeRatio"; saves a pending change when destroyed.
    std::unique_ptr<EditorSettings::Store> settingsStore;

    // Brings "FlushSyncOn" changes made on other threads to the message
    // thread; the newest value wins.
    SyncSwitchHandOff syncSwitchHandOff;

    // Where the picture lies in the window: all of it, or, while a host holds
    // the window at a size out of proportion, the size in proportion inside
    // it, at the top left.
    juce::Rectangle<int> pictureArea;
    // The last size out of proportion a host imposed, and the size asked for
    // in its place: a host that imposes the same size again after the answer
    // is not asked twice, and keeps the picture in proportion inside it.
    juce::Point<int> imposedSize, answeredSize;
    SizeAnswer sizeAnswer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovricAudioProcessorEditor)
};
