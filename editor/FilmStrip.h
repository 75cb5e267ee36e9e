#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// A vertical film strip: equally tall frames stacked top to bottom. A value
// from 0 to 1 picks the frame round((frames - 1) x value).
struct FilmStrip
{
    void setImage (const juce::Image& newPicture, int newFrameCount);

    // The frame for `value`, clamped to the strip; -1 when the strip is empty.
    int frameFor (float value) const noexcept;

    // Draws the frame for `value` stretched over `area`.
    void drawAtValue (juce::Graphics& g, float value, juce::Rectangle<int> area) const;

    juce::Image picture;
    int frameCount = 0;
};

// Shows the frame of a film strip that a shared level selects, repainting 30
// times a second once it has a picture.
class FilmStripComponent : public juce::Component, private juce::Timer
{
public:
    FilmStripComponent (const std::atomic<float>* valueSource, float opacityToUse);
    ~FilmStripComponent() override;

    // Gives the strip its picture and starts the 30 Hz repaint.
    void setImage (const juce::Image& picture, int frameCount);

    const FilmStrip& getStrip() const noexcept { return strip; }

    // The period its repaint runs at, in milliseconds; 0 until it has a picture.
    using juce::Timer::getTimerInterval;

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    const std::atomic<float>* source;
    FilmStrip strip;
    const float opacity;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripComponent)
};
