// The knobs under the mouse, through the framework's own mouse path: a
// double-click or Alt-click returns the default, drags cover the range over
// their set distance, and the value bubble shows where it should.
#include "EditorRig.h"
#include "HeadlessWindow.h"

#include <algorithm>

using zelk::test::EditorRig;
using zelk::test::HeadlessWindow;

namespace
{
// Counts the value bubbles found by childrenOf under the editor that are visible; the drag test
// expects one for a knob marked showsBubble and none for the sync rate knob.
int visibleBubbles (juce::Component& editor)
{
    const auto bubbles = zelk::test::childrenOf<juce::BubbleComponent> (editor);
    return (int) std::count_if (bubbles.begin(), bubbles.end(), [] (auto* b) { return b->isVisible(); });
}

// One knob under test: the component name looked up with child<juce::Slider>, the parameter it
// writes, and the pixels of vertical drag that take it from its minimum to its maximum.
struct KnobCase
{
    const char* name;
    juce::Identifier parameter;
    float dragDistanceForFullRange;
    bool showsBubble;
};

// The rate knobs need 250 pixels for their range, the others 120; only one of rateKnob and
// syncRateKnob is showing at a time.
const KnobCase knobs[] = {
    { "depthKnob", ParameterIDs::flushDepth, 120.0f, true },
    { "gainSlider", ParameterIDs::flushGain, 120.0f, true },
    { "attackBiasKnob", ParameterIDs::flushAtackBias, 120.0f, true },
    { "releaseBiasKnob", ParameterIDs::flushReleaseBias, 120.0f, true },
    { "rateKnob", ParameterIDs::flushRate, 250.0f, true },
    { "syncRateKnob", ParameterIDs::flushRateSync, 250.0f, false },
};
} // namespace

class EditorKnobs : public EditorRig
{
protected:
    std::unique_ptr<HeadlessWindow> window;

    // Sets the sync switch before the editor opens, so the knob asked for is the one showing, then
    // puts the full-size editor in a HeadlessWindow so presses and drags take the framework's
    // mouse path.
    juce::Slider& openAtFullSizeFor (const KnobCase& knob)
    {
        // The rate knob that is shown depends on the sync switch.
        parameter (ParameterIDs::flushSyncOn)
            .setValueNotifyingHost (juce::String (knob.name) == "syncRateKnob" ? 1.0f : 0.0f);
        // open() deletes any earlier editor, so a slider returned from a previous call no longer
        // exists.
        auto& e = open();
        e.setSize (641, 1345);
        window = std::make_unique<HeadlessWindow> (e);
        auto& slider = child<juce::Slider> (knob.name);
        EXPECT_TRUE (slider.isShowing()) << knob.name;
        return slider;
    }

    // The window goes first so it never outlives the editor that EditorRig::TearDown deletes.
    void TearDown() override
    {
        window.reset();
        EditorRig::TearDown();
    }
};

TEST_F (EditorKnobs, ADoubleClickReturnsEachKnobToItsDefault)
{
    for (const auto& knob : knobs)
    {
        auto& slider = openAtFullSizeFor (knob);
        auto& param = parameter (knob.parameter);
        // Moves the value to the end farther from the default: a default of 0.3 gives 1.0, a
        // default of 0.7 gives 0.0, so the double-click has something to undo.
        param.setValueNotifyingHost (param.getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        ASSERT_NE (param.getValue(), param.getDefaultValue()) << knob.name;

        const auto centre = slider.getBoundsInParent().getCentre().toFloat();
        // Two press and release pairs at the same spot make the double-click.
        window->press (centre);
        window->release (centre);
        window->press (centre);
        window->release (centre);

        EXPECT_NEAR (param.getValue(), param.getDefaultValue(), 1.0e-6f) << knob.name;
        // Drops the window before the next open() deletes the editor it shows.
        window.reset();
    }

    // The documented examples: depth 0.5 and gain 0 dB.
    EXPECT_FLOAT_EQ (
        parameter (ParameterIDs::flushDepth).convertFrom0to1 (parameter (ParameterIDs::flushDepth).getValue()), 0.5f);
    EXPECT_FLOAT_EQ (
        parameter (ParameterIDs::flushGain).convertFrom0to1 (parameter (ParameterIDs::flushGain).getValue()), 0.0f);
}

TEST_F (EditorKnobs, AnAltClickReturnsTheDefaultToo)
{
    auto& slider = openAtFullSizeFor (knobs[0]);
    auto& depth = parameter (ParameterIDs::flushDepth);
    // A normalized 0.9, well away from depth's default of 0.5.
    depth.setValueNotifyingHost (0.9f);

    const auto centre = slider.getBoundsInParent().getCentre().toFloat();
    // Mouse events take their keyboard modifiers from the framework's record
    // of the keys held, as the platform layer updates it.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::altModifier);
    window->press (centre, juce::ModifierKeys::altModifier);
    window->release (centre);
    // Clears the held Alt again so later mouse events carry no modifier.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    EXPECT_FLOAT_EQ (depth.convertFrom0to1 (depth.getValue()), 0.5f);
}

TEST_F (EditorKnobs, AVerticalDragCoversTheRangeOverItsDistance)
{
    for (const auto& knob : knobs)
    {
        auto& slider = openAtFullSizeFor (knob);
        // Starts each knob at its minimum, so the drag's proportions below are measured from 0.
        slider.setValue (slider.getMinimum(), juce::sendNotificationSync);
        ASSERT_EQ (slider.valueToProportionOfLength (slider.getValue()), 0.0) << knob.name;

        // Half the distance up moves half the range (the sync knob's nine
        // steps round to the nearest).
        const auto start = slider.getBoundsInParent().getCentre().toFloat();
        const float half = knob.dragDistanceForFullRange / 2.0f;
        window->press (start);
        window->drag (start.translated (0.0f, -5.0f));
        window->drag (start.translated (0.0f, -half));

        // The 0.07 tolerance allows for the rounding to the sync knob's steps.
        EXPECT_NEAR (slider.valueToProportionOfLength (slider.getValue()), 0.5, 0.07) << knob.name;
        EXPECT_EQ (visibleBubbles (*editor), knob.showsBubble ? 1 : 0) << knob.name;

        // The rest of the distance reaches the top, and no further.
        window->drag (start.translated (0.0f, -knob.dragDistanceForFullRange - 40.0f));
        EXPECT_NEAR (slider.valueToProportionOfLength (slider.getValue()), 1.0, 1.0e-6) << knob.name;
        // Released at the overshoot point, so the release adds no movement back down.
        window->release (start.translated (0.0f, -knob.dragDistanceForFullRange - 40.0f));

        auto& param = parameter (knob.parameter);
        // A normalized value of 1 shows the drag reached the parameter, not only the slider.
        EXPECT_NEAR (param.getValue(), 1.0f, 1.0e-6f) << knob.name << " writes its parameter";
        window.reset();
    }
}

TEST_F (EditorKnobs, TheTwoValueSlidersShowABubbleWhileDragged)
{
    // Every DoubleParameterSlider and DoubleParameterSliderv among the editor's children is
    // dragged in turn.
    open().setSize (641, 1345);
    window = std::make_unique<HeadlessWindow> (*editor);

    for (auto* c : editor->getChildren())
        if (dynamic_cast<DoubleParameterSlider*> (c) != nullptr || dynamic_cast<DoubleParameterSliderv*> (c) != nullptr)
        {
            const auto centre = c->getBoundsInParent().getCentre().toFloat();
            window->press (centre);
            // Two diagonal steps, 6 and then 12 pixels on each axis, so the slider is dragged
            // before the bubble is counted.
            window->drag (centre.translated (6.0f, -6.0f));
            window->drag (centre.translated (12.0f, -12.0f));
            // Exactly one bubble shows while each slider is held; it is released before the next.
            EXPECT_EQ (visibleBubbles (*editor), 1) << c->getBoundsInParent().toString();
            window->release (centre.translated (12.0f, -12.0f));
        }
}
