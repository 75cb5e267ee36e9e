#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Rotary controls drawn as one frame of a film strip: the frame that the
// slider's value selects, stretched over the slider. Each class holds its own
// strip, decoded once when it is constructed; drawing decodes nothing.

/** The two rate knobs: nine 209 x 209 frames, top to bottom. */
class CustomLookAndFeelA : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeelA();
    ~CustomLookAndFeelA() override;

    /** Draws the frame for the slider's value over (x, y, width, height); nothing else. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The decoded film strip; null when the picture could not be decoded. */
    const juce::Image stripImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeelA)
};

/** The output gain control: sixty-two 68 x 232 frames, left to right. */
class CustomLookAndFeelB : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeelB();
    ~CustomLookAndFeelB() override;

    /** Draws the frame for the slider's value over (x, y, width, height); nothing else. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The decoded film strip; null when the picture could not be decoded. */
    const juce::Image stripImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeelB)
};

/** The depth and bias knobs: 129 frames of 178 x 178, top to bottom; the
    picture's rightmost column is not part of any frame. */
class CustomLookAndFeelC : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeelC();
    ~CustomLookAndFeelC() override;

    /** Draws the frame for the slider's value over (x, y, width, height); nothing else. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The decoded film strip; null when the picture could not be decoded. */
    const juce::Image stripImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeelC)
};
