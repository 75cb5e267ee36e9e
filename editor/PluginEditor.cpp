#include "PluginEditor.h"

#include "EditorPictures.h"
#include "EditorSettings.h"
#include "Parameters.h"
#include "PluginProcessor.h"
#include "PresetManager.h"
#include "WindowSize.h"

#include <BinaryData.h>

#include <cmath>
#include <optional>

namespace
{
const juce::String sizeRatioKey { "sizeRatio" };
// The window's height in pixels. With the width alone a size the window was
// left at can't always come back: whole pixels give some widths two or three
// heights that keep the proportion, and the corner resizer and the host pick
// among them by the edge that is dragged.
const juce::String sizeHeightKey { "sizeHeight" };
} // namespace

TovricAudioProcessorEditor::TovricAudioProcessorEditor (TovricAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processorRef (p),
      presetManager (p.presetManager.get()),
      outputMeter (p.outputLevelLeft, p.outputLevelRight),
      dynamicDisplay (p.pumper.displayBuffer),
      syncSwitchHandOff ([this] (float value) { showRateKnobFor (value); })
{
    addAndMakeVisible (dynamicDisplay);

    setUpKnob (syncRateKnob, "syncRateKnob", customLookAndFeelA, false);
    setUpKnob (gainSlider, "gainSlider", customLookAndFeelB, true);
    setUpKnob (rateKnob, "rateKnob", customLookAndFeelA, false);
    setUpKnob (depthKnob, "depthKnob", customLookAndFeelC, true);
    setUpKnob (attackBiasKnob, "attackBiasKnob", customLookAndFeelC, true);
    setUpKnob (releaseBiasKnob, "releaseBiasKnob", customLookAndFeelC, true);

    // The synced-rate knob shows the note value by its frame, not a bubble;
    // the free-rate knob keeps the framework's cursor.
    syncRateKnob->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    for (auto* knob :
         { rateKnob.get(), depthKnob.get(), gainSlider.get(), attackBiasKnob.get(), releaseBiasKnob.get() })
    {
        if (knob != rateKnob.get())
            knob->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        knob->setPopupDisplayEnabled (true, false, this, 2000);
        knob->setNumDecimalPlacesToDisplay (1);
    }
    gainSlider->setTextValueSuffix (" dB");

    addAndMakeVisible (outputMeter);

    setUpPresetBar();

    powerButton.buttonImage = pictures->get (BinaryData::zelk_bypass_png, BinaryData::zelk_bypass_pngSize);
    powerButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (powerButton);

    setUpSliderAttachments();
    setUpTwoValueSliders();

    auto& state = processorRef.getApvts();
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        state, ParameterIDs::flushOn.toString(), powerButton);

    state.addParameterListener (ParameterIDs::flushSyncOn.toString(), this);
    // The switch as its listener hears it (0 or 1, on from a half, as the
    // audio reads it), so that an editor opened now shows the knob that one
    // open all along shows, whatever value between 0 and 1 a host set.
    const auto* syncSwitch = state.getParameter (ParameterIDs::flushSyncOn);
    showRateKnobFor (syncSwitch->convertFrom0to1 (syncSwitch->getValue()));

    setUpWindowSize();
}

TovricAudioProcessorEditor::~TovricAudioProcessorEditor()
{
    currentPresetWatch.reset();
    presetBox.setLookAndFeel (nullptr);
    for (auto* knob : { rateKnob.get(), syncRateKnob.get(), depthKnob.get(), gainSlider.get(), attackBiasKnob.get(),
                        releaseBiasKnob.get() })
        knob->setLookAndFeel (nullptr);

    presetBox.removeListener (this);

    // After this no thread can report a sync change to this editor; one still
    // queued for the message thread is dropped.
    processorRef.getApvts().removeParameterListener (ParameterIDs::flushSyncOn.toString(), this);
    syncSwitchHandOff.cancel();
}

void TovricAudioProcessorEditor::setUpKnob (std::unique_ptr<juce::Slider>& knob, const juce::String& name,
                                            juce::LookAndFeel& knobLookAndFeel, bool visible)
{
    knob = std::make_unique<juce::Slider> (name);
    knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 100, 100);
    // The attachment replaces 1.0 with the parameter's default.
    knob->setDoubleClickReturnValue (true, 1.0, juce::ModifierKeys::altModifier);
    knob->setLookAndFeel (&knobLookAndFeel);

    if (visible)
        addAndMakeVisible (*knob);
    else
        addChildComponent (*knob);
}

void TovricAudioProcessorEditor::setUpPresetBar()
{
    addAndMakeVisible (presetBox);
    presetBox.setLookAndFeel (&presetLookAndFeel);
    presetBox.setTextWhenNothingSelected ("No Preset Selected");
    presetBox.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    presetBox.addListener (this);
    presetBox.onMenuOpening = [this]
    {
        refreshPresetList();
        showCurrentPreset();
    };
    refreshPresetList();
    showCurrentPreset();
    currentPresetWatch =
        std::make_unique<CurrentPresetWatch> (processorRef.getApvts().state, [this] { showCurrentPreset(); });

    const auto setUpButton = [this] (RetroCircuitSimpleButton& button, const void* data, int size,
                                     void (TovricAudioProcessorEditor::*handler)())
    {
        button.buttonImage = pictures->get (data, size);
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button.onClick = [this, handler] { (this->*handler)(); };
        addAndMakeVisible (button);
    };

    setUpButton (saveButton, BinaryData::Save_File_png, BinaryData::Save_File_pngSize,
                 &TovricAudioProcessorEditor::onSaveClicked);
    setUpButton (deleteButton, BinaryData::Delete_File_png, BinaryData::Delete_File_pngSize,
                 &TovricAudioProcessorEditor::onDeleteClicked);
    setUpButton (previousButton, BinaryData::left_png, BinaryData::left_pngSize,
                 &TovricAudioProcessorEditor::onPreviousClicked);
    setUpButton (nextButton, BinaryData::right_png, BinaryData::right_pngSize,
                 &TovricAudioProcessorEditor::onNextClicked);
}

void TovricAudioProcessorEditor::setUpSliderAttachments()
{
    auto& state = processorRef.getApvts();
    const auto attach = [&state] (const juce::Identifier& id, juce::Slider& slider)
    { return std::make_unique<SliderAttachment> (state, id.toString(), slider); };

    syncRateAttachment = attach (ParameterIDs::flushRateSync, *syncRateKnob);
    rateAttachment = attach (ParameterIDs::flushRate, *rateKnob);
    depthAttachment = attach (ParameterIDs::flushDepth, *depthKnob);
    gainAttachment = attach (ParameterIDs::flushGain, *gainSlider);
    attackBiasAttachment = attach (ParameterIDs::flushAtackBias, *attackBiasKnob);
    releaseBiasAttachment = attach (ParameterIDs::flushReleaseBias, *releaseBiasKnob);
}

void TovricAudioProcessorEditor::setUpTwoValueSliders()
{
    auto& state = processorRef.getApvts();

    const auto setUp = [this] (juce::Slider& slider, int decimals)
    {
        slider.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        slider.setPopupDisplayEnabled (true, false, this, 2000);
        slider.setNumDecimalPlacesToDisplay (decimals);
    };

    attackAngleSlider = std::make_unique<DoubleParameterSlider> (state, juce::Range<double> (0.0, 1.0));
    addAndMakeVisible (*attackAngleSlider);
    attackAngleSlider->setParams (ParameterIDs::flushAtackAngleStart.toString(),
                                  ParameterIDs::flushAtackAngleEnd.toString());
    setUp (*attackAngleSlider, 1);

    releaseAngleSlider = std::make_unique<DoubleParameterSlider> (state, juce::Range<double> (0.0, 1.0));
    addAndMakeVisible (*releaseAngleSlider);
    releaseAngleSlider->setParams (ParameterIDs::flushReleaseAngleStart.toString(),
                                   ParameterIDs::flushReleaseAngleEnd.toString());
    setUp (*releaseAngleSlider, 1);

    crossoverSlider = std::make_unique<DoubleParameterSliderv> (state, juce::Range<double> (20.0, 20000.0));
    addAndMakeVisible (*crossoverSlider);
    crossoverSlider->setParams (ParameterIDs::lowMidCrossoverFreq.toString(),
                                ParameterIDs::midHighCrossoverFreq.toString());
    crossoverSlider->setSkewFactor (0.4, false);
    setUp (*crossoverSlider, 0);
    crossoverSlider->setTextValueSuffix (" Hz");
}

void TovricAudioProcessorEditor::setUpWindowSize()
{
    // The settings file is read once and checked before anything of it is
    // used; a damaged one is replaced, one that can't be is left alone.
    settingsStore = std::make_unique<EditorSettings::Store>();

    if (auto* boundsConstrainer = getConstrainer())
    {
        boundsConstrainer->setFixedAspectRatio ((double) gridWidth / (double) gridHeight);
        boundsConstrainer->setSizeLimits (WindowSize::minimumWidth, WindowSize::minimumHeight, gridWidth, gridHeight);
    }

    auto ratio = WindowSize::defaultRatio;
    std::optional<int> height;
    if (auto* settings = getSettingsFile())
    {
        ratio = settings->getDoubleValue (sizeRatioKey, WindowSize::defaultRatio);
        if (settings->containsKey (sizeHeightKey))
            height = settings->getIntValue (sizeHeightKey);
    }

    setResizable (true, true);

    const auto size = WindowSize::atOpening (ratio, height);
    setSize (size.x, size.y);
}

EditorSettings::SettingsFile* TovricAudioProcessorEditor::getSettingsFile()
{
    return settingsStore != nullptr ? settingsStore->file() : nullptr;
}

void TovricAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Around a picture kept in proportion inside a host's area, the black a
    // host's window shows around a smaller view.
    if (pictureArea != getLocalBounds())
        g.fillAll (juce::Colours::black);

    // The store this editor holds decodes the background the first time it
    // is asked and hands out the same image after.
    backgroundImage = pictures->get (BinaryData::zelk_BG_png, BinaryData::zelk_BG_pngSize);
    g.drawImage (backgroundImage, pictureArea.getX(), pictureArea.getY(), pictureArea.getWidth(),
                 pictureArea.getHeight(), 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight(), false);
}

// A host may set any size (a VST3 host's onSize without asking
// checkSizeConstraint first). A size that keeps the proportion is taken as
// it is. Any other is answered with the size in proportion inside it, which
// the host is asked for once its resize is over; meanwhile, and in a host
// that won't resize, the picture is laid out at that size in the top left of
// the window, never squashed or cut.
void TovricAudioProcessorEditor::resized()
{
    const juce::Point<int> size { getWidth(), getHeight() };
    // The host's content scale is the editor's own transform (a pure scale).
    const auto hostScale = std::sqrt (std::abs (getTransform().getDeterminant()));
    const auto slack = WindowSize::slackUnderScale (hostScale);
    const auto picture = WindowSize::keepsProportion (size, slack) ? size : WindowSize::inProportionWithin (size);
    pictureArea = { picture.x, picture.y };

    if (picture == size)
    {
        // A size other than the answer: the host has moved on, and may be
        // answered again should it impose the same size later.
        if (size != answeredSize)
            imposedSize = {};
    }
    else if (size != imposedSize)
    {
        imposedSize = size;
        answeredSize = picture;
        sizeAnswer.post();
    }

    storeWindowSize (picture);
    layOut ((float) picture.x / 641.0f);
}

void TovricAudioProcessorEditor::answerImposedSize()
{
    // Only while the host still holds the window at the size answered: the
    // editor then takes the size in proportion, which its wrapper passes on
    // to the host as a resize request.
    if (getWidth() == imposedSize.x && getHeight() == imposedSize.y)
        setSize (answeredSize.x, answeredSize.y);
}

// The width over 641 in single precision, as it was always stored, and the
// height beside it.
void TovricAudioProcessorEditor::storeWindowSize (juce::Point<int> size)
{
    if (auto* settings = getSettingsFile())
    {
        settings->setValue (sizeRatioKey, (double) ((float) size.x / 641.0f));
        settings->setValue (sizeHeightKey, size.y);
    }
}

void TovricAudioProcessorEditor::layOut (float ratio)
{
    const auto transform = juce::AffineTransform::scale (ratio);
    const auto place = [&transform] (juce::Component& child, int x, int y, int w, int h)
    {
        child.setBounds (x, y, w, h);
        child.setTransform (transform);
    };

    place (presetBox, 55, 45, 277, 40);
    place (saveButton, 450, 38, 70, 140);
    place (deleteButton, 495, 38, 70, 140);
    place (previousButton, 345, 37, 70, 140);
    place (nextButton, 395, 37, 70, 140);
    place (powerButton, 480, 150, 120, 120);
    place (*attackAngleSlider, 52, 808, 250, 94);
    place (*releaseAngleSlider, 270, 808, 250, 94);
    place (*crossoverSlider, 510, 505, 94, 355);
    place (*depthKnob, 238, 1020, 178, 178);
    depthKnob->setMouseDragSensitivity (120);
    place (*rateKnob, 86, 430, 209, 209);
    place (*syncRateKnob, 86, 435, 209, 209);
    place (*gainSlider, 84, 1000, 68, 232);
    gainSlider->setMouseDragSensitivity (120);
    place (*attackBiasKnob, 128, 663, 90, 90);
    attackBiasKnob->setMouseDragSensitivity (120);
    place (*releaseBiasKnob, 340, 663, 90, 90);
    releaseBiasKnob->setMouseDragSensitivity (120);
    place (dynamicDisplay, 84, 330, 470, 100);
    place (outputMeter, 530, 1010, 40, 194);
}

void TovricAudioProcessorEditor::parameterChanged (const juce::String&, float newValue)
{
    // May run on the audio thread: only the message thread shows and hides.
    syncSwitchHandOff.post (newValue);
}

void TovricAudioProcessorEditor::showRateKnobFor (float syncValue)
{
    rateKnob->setVisible (syncValue == 0.0f);
    syncRateKnob->setVisible (syncValue != 0.0f);
}
