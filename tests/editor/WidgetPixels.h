#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// Widgets rendered into images with the software renderer, and the pictures
// they draw from, cut and compared pixel by pixel.
namespace zelk::test
{
/** The component and its children painted into a transparent ARGB image of its size. */
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** An embedded picture, decoded as the widgets decode it. */
inline juce::Image picture (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

/** A blank image of the given size to draw expected results into. */
inline juce::Image blank (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

/** Pixels of area a (in image a) that differ from the same-sized area b (in
    image b) by more than the tolerance in any channel. */
inline int differingPixels (const juce::Image& a, juce::Rectangle<int> areaA, const juce::Image& b,
                            juce::Rectangle<int> areaB, int tolerance = 0)
{
    jassert (areaA.getWidth() == areaB.getWidth() && areaA.getHeight() == areaB.getHeight());
    const juce::Image::BitmapData bitmapA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData bitmapB (b, juce::Image::BitmapData::readOnly);
    const auto close = [tolerance] (int p, int q) { return std::abs (p - q) <= tolerance; };

    int differing = 0;
    for (int y = 0; y < areaA.getHeight(); ++y)
        for (int x = 0; x < areaA.getWidth(); ++x)
        {
            const auto p = bitmapA.getPixelColour (areaA.getX() + x, areaA.getY() + y);
            const auto q = bitmapB.getPixelColour (areaB.getX() + x, areaB.getY() + y);
            if (! (close (p.getRed(), q.getRed()) && close (p.getGreen(), q.getGreen())
                   && close (p.getBlue(), q.getBlue()) && close (p.getAlpha(), q.getAlpha())))
                ++differing;
        }
    return differing;
}

/** Pixels of the area that are not fully transparent. */
inline int paintedPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    int painted = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (bitmap.getPixelColour (x, y).getAlpha() != 0)
                ++painted;
    return painted;
}
} // namespace zelk::test
