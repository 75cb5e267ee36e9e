#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdlib>
#include <functional>

// Questions about rendered pixels: which colours, and where.
namespace zelk::test
{
using PixelTest = std::function<bool (juce::Colour)>;

/** True when every channel of the pixel is within the tolerance of the expected colour. */
inline bool near (juce::Colour pixel, juce::Colour expected, int tolerance = 2)
{
    return std::abs (pixel.getRed() - expected.getRed()) <= tolerance
           && std::abs (pixel.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (pixel.getBlue() - expected.getBlue()) <= tolerance
           && std::abs (pixel.getAlpha() - expected.getAlpha()) <= tolerance;
}

/** True when an opaque pixel lies on the straight blend from `from` to `to`,
    as an anti-aliased edge of `to` drawn over `from` does. */
inline bool isBlendOf (juce::Colour pixel, juce::Colour from, juce::Colour to, int tolerance = 6)
{
    const auto channels = [] (juce::Colour c) { return std::array<int, 3> { c.getRed(), c.getGreen(), c.getBlue() }; };
    const auto p = channels (pixel), a = channels (from), b = channels (to);

    // How far along the blend: read from the channel that changes most.
    size_t widest = 0;
    for (size_t i = 1; i < 3; ++i)
        if (std::abs (b[i] - a[i]) > std::abs (b[widest] - a[widest]))
            widest = i;

    const auto span = b[widest] - a[widest];
    const auto t = span == 0 ? 0.0 : (p[widest] - a[widest]) / (double) span;

    if (pixel.getAlpha() != 255 || t < -0.03 || t > 1.03)
        return false;

    for (size_t i = 0; i < 3; ++i)
        if (std::abs (p[i] - (a[i] + t * (b[i] - a[i]))) > tolerance)
            return false;

    return true;
}

/** The bounds of the pixels inside `area` that pass the test; empty when none does. */
inline juce::Rectangle<int> boundsOf (const juce::Image& image, juce::Rectangle<int> area, const PixelTest& passes)
{
    juce::Rectangle<int> found;
    auto any = false;
    area = area.getIntersection (image.getBounds());

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            if (passes (image.getPixelAt (x, y)))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                found = any ? found.getUnion (pixel) : pixel;
                any = true;
            }

    return found;
}

/** How many pixels inside `area` pass the test. */
inline int countOf (const juce::Image& image, juce::Rectangle<int> area, const PixelTest& passes)
{
    auto n = 0;
    area = area.getIntersection (image.getBounds());

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            n += passes (image.getPixelAt (x, y)) ? 1 : 0;

    return n;
}
} // namespace zelk::test
