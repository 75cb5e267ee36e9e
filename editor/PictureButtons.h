#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Buttons drawn from a two-state picture: the upper half shows the normal
// (off) state, the lower half the pressed (on) state. The owner assigns the
// picture once, after construction; until then the button draws nothing.

/** A momentary push button. The chosen half fills the upper half of the
    component; the lower half is not painted but still takes clicks. */
class RetroCircuitSimpleButton : public juce::Button
{
public:
    /** The name is both the component's name and the button's (never shown) text. */
    explicit RetroCircuitSimpleButton (const juce::String& name);
    ~RetroCircuitSimpleButton() override;

    /** The two-state picture; null draws nothing. */
    juce::Image buttonImage;

protected:
    /** Shows the lower half while the button is held down, else the upper half. */
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RetroCircuitSimpleButton)
};

/** An on/off switch. The half for the toggle state fills the whole component;
    hovering and holding a press change nothing. */
class Retrotogglebutton : public juce::ToggleButton
{
public:
    /** The name is both the component's name and the button's (never shown) text. */
    explicit Retrotogglebutton (const juce::String& name);
    ~Retrotogglebutton() override;

    /** The two-state picture; null draws nothing. */
    juce::Image buttonImage;

protected:
    /** Shows the lower half while the toggle state is on, else the upper half. */
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Retrotogglebutton)
};
