#pragma once

#include <BinaryData.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdlib>
#include <functional>

// Widgets and the editor rendered into images with the software renderer, the
// pictures they draw from, and questions about the pixels: which colours,
// where, and how far two renderings differ.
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
inline juce::Image picture (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

/** A blank image of the given size to draw expected results into. */
inline juce::Image blank (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

using PixelTest = std::function<bool (juce::Colour)>;

/** True when every colour channel of the pixel is within the tolerance of
    the expected colour, and its alpha too unless `withAlpha` is false. */
inline bool near (juce::Colour pixel, juce::Colour expected, int tolerance = 2, bool withAlpha = true)
{
    return std::abs (pixel.getRed() - expected.getRed()) <= tolerance
           && std::abs (pixel.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (pixel.getBlue() - expected.getBlue()) <= tolerance
           && (! withAlpha || std::abs (pixel.getAlpha() - expected.getAlpha()) <= tolerance);
}

/** Pixels of area a (in image a) that differ from the same-sized area b (in
    image b) by more than the tolerance in any channel. */
inline int differingPixels (const juce::Image& a, juce::Rectangle<int> areaA, const juce::Image& b,
                            juce::Rectangle<int> areaB, int tolerance = 0)
{
    jassert (areaA.getWidth() == areaB.getWidth() && areaA.getHeight() == areaB.getHeight());
    const juce::Image::BitmapData bitmapA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData bitmapB (b, juce::Image::BitmapData::readOnly);

    int differing = 0;
    for (int y = 0; y < areaA.getHeight(); ++y)
        for (int x = 0; x < areaA.getWidth(); ++x)
            if (! near (bitmapA.getPixelColour (areaA.getX() + x, areaA.getY() + y),
                        bitmapB.getPixelColour (areaB.getX() + x, areaB.getY() + y), tolerance))
                ++differing;
    return differing;
}

/** The share of the pixels of `area` whose colour (alpha aside) differs
    between two images of one size by more than the tolerance. */
inline double mismatch (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 24)
{
    int differing = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! near (a.getPixelAt (x, y), b.getPixelAt (x, y), tolerance, false))
                ++differing;
    return (double) differing / (double) juce::jmax (1, area.getWidth() * area.getHeight());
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

// ---- The editor --------------------------------------------------------------

/** The editor's design grid; the window scales it by its width / 641. */
constexpr int editorGridWidth = 641;

/** A rectangle of the design grid as it lands in a window of the given width. */
inline juce::Rectangle<int> scaledToEditor (juce::Rectangle<int> gridArea, int width)
{
    return gridArea.toFloat()
        .transformedBy (juce::AffineTransform::scale ((float) width / (float) editorGridWidth))
        .getSmallestIntegerContainer();
}

/** What the editor must show at a size: the background picture stretched
    over the window and, when a strip is given, its `frame` drawn over the
    grid rectangle `cell`. */
inline juce::Image editorAsPictured (int width, int height, juce::Rectangle<int> cell = {},
                                     const juce::Image& strip = {}, juce::Rectangle<int> frame = {})
{
    const auto background = picture (BinaryData::zelk_BG_png, BinaryData::zelk_BG_pngSize);
    auto image = blank (width, height);
    juce::Graphics g (image);
    g.drawImage (background, 0, 0, width, height, 0, 0, background.getWidth(), background.getHeight());
    if (strip.isValid())
    {
        g.addTransform (juce::AffineTransform::scale ((float) width / (float) editorGridWidth));
        g.drawImage (strip, cell.getX(), cell.getY(), cell.getWidth(), cell.getHeight(), frame.getX(), frame.getY(),
                     frame.getWidth(), frame.getHeight());
    }
    return image;
}
} // namespace zelk::test
