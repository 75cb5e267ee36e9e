#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Rotary controls drawn as one frame of a film strip: the frame that the
// slider's value selects, stretched over the slider. Each class holds its own
// strip, decoded once when it is constructed; drawing decodes nothing.

/** What the three knob looks share: the strip, how it is cut and the frame
    drawing. The frame size, count and direction are fixed per strip; the
    picture's own size is not consulted. */
class FilmStripKnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~FilmStripKnobLookAndFeel() override;

    /** Draws the frame for the slider's value over (x, y, width, height); nothing else. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The decoded film strip; null when the picture could not be decoded. */
    const juce::Image stripImage;

protected:
    struct Geometry
    {
        int frameWidth;
        int frameHeight;
        int frames;
        bool leftToRight;
    };

    FilmStripKnobLookAndFeel (const void* pictureData, int pictureSize, Geometry stripGeometry);

private:
    const Geometry geometry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripKnobLookAndFeel)
};

/** The two rate knobs: nine 209 x 209 frames, top to bottom. */
class CustomLookAndFeelA : public FilmStripKnobLookAndFeel
{
public:
    CustomLookAndFeelA();
    ~CustomLookAndFeelA() override;
};

/** The output gain control: sixty-two 68 x 232 frames, left to right. */
class CustomLookAndFeelB : public FilmStripKnobLookAndFeel
{
public:
    CustomLookAndFeelB();
    ~CustomLookAndFeelB() override;
};

/** The depth and bias knobs: 129 frames of 178 x 178, top to bottom; the
    picture's rightmost column is not part of any frame. */
class CustomLookAndFeelC : public FilmStripKnobLookAndFeel
{
public:
    CustomLookAndFeelC();
    ~CustomLookAndFeelC() override;
};
