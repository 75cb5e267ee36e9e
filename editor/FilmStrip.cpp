/*
 * Picks and draws one frame of a vertical film strip for a value, and wraps it in a component that
 * reads a shared atomic level each time it paints. A timer started by setImage repaints it 30
 * times a second. frameFor maps the value to a frame index, and drawAtValue cuts that frame's rows
 * from the picture and stretches them over the area.
 */
#include "FilmStrip.h"

void FilmStrip::setImage (const juce::Image& newPicture, int newFrameCount)
{
    picture = newPicture;
    frameCount = newFrameCount;
}

int FilmStrip::frameFor (float value) const noexcept
{
    if (frameCount <= 0 || ! picture.isValid())
        return -1;

    // The product in single precision, rounded to the nearest frame as
    // juce::roundToInt does (halves to even: 17.5 gives 18); NaN and
    // out-of-range values end up on an end frame.
    const float scaled = (float) (frameCount - 1) * value;
    // The comparison is negated so that NaN, which fails every comparison, lands on frame 0 along
    // with zero and negative values.
    if (! (scaled > 0.0f))
        return 0;
    if (scaled >= (float) (frameCount - 1))
        return frameCount - 1;

    return juce::jlimit (0, frameCount - 1, juce::roundToInt (scaled));
}

void FilmStrip::drawAtValue (juce::Graphics& g, float value, juce::Rectangle<int> area) const
{
    const int frame = frameFor (value);
    if (frame < 0)
        return;

    // Integer division means any rows left below frameCount whole frames are never drawn.
    const int frameHeight = picture.getHeight() / frameCount;
    g.drawImage (picture, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, frame * frameHeight,
                 picture.getWidth(), frameHeight, false);
}

FilmStripComponent::FilmStripComponent (const std::atomic<float>* valueSource, float opacityToUse)
    : source (valueSource), opacity (opacityToUse)
{
    setInterceptsMouseClicks (false, false);
}

FilmStripComponent::~FilmStripComponent() { stopTimer(); }

void FilmStripComponent::setImage (const juce::Image& picture, int frameCount)
{
    strip.setImage (picture, frameCount);
    startTimerHz (30);
}

void FilmStripComponent::paint (juce::Graphics& g)
{
    g.setOpacity (opacity);
    // A relaxed load is enough because only the latest level matters and nothing else is read with
    // it; a null source shows frame 0.
    const float value = source != nullptr ? source->load (std::memory_order_relaxed) : 0.0f;
    strip.drawAtValue (g, value, getLocalBounds());
}

void FilmStripComponent::timerCallback() { repaint(); }
