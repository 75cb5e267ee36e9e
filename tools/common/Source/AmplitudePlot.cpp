/*
 * Draws an input and an output RMS envelope into one image and saves it as a PNG. Both traces
 * share a time axis as long as the longer envelope and an amplitude scale 10 % above the highest
 * value of either. The render draws a grid with labelled steps of 1, 2 or 5 times a power of ten,
 * the input as a filled area with the output as a line over it, and then a title and a legend.
 * writePng renders first and then passes the encoding to writeFileWhole.
 */
#include "AmplitudePlot.h"

#include "WholeFile.h"

#include <cmath>

namespace zelk::host
{
namespace
{
const juce::Colour backgroundColour (0xff15171c);
const juce::Colour gridColour (0xff2c3038);
const juce::Colour textColour (0xffc8ccd4);
const juce::Colour inputColour (0xff5a6070);
const juce::Colour outputColour (0xfff0a030);

double durationOf (const Envelope& e) { return (double) e.values.size() * e.secondsPerValue; }

float highestValue (const Envelope& e) { return juce::findMaximum (e.values.data(), e.values.size()); }

// Each value is placed at the middle of its window, (i + 0.5) * secondsPerValue. A closed path
// starts and ends on the bottom edge, at time 0 and at the full duration, so it fills as an area.
// Values above scale are clipped to the top edge.
juce::Path tracePath (const Envelope& e, juce::Rectangle<float> area, double seconds, float scale, bool closed)
{
    juce::Path path;
    if (e.values.empty() || seconds <= 0.0)
        return path;

    const auto xFor = [&] (double t) { return area.getX() + (float) (t / seconds) * area.getWidth(); };
    const auto yFor = [&] (float v)
    { return area.getBottom() - juce::jlimit (0.0f, 1.0f, v / scale) * area.getHeight(); };

    if (closed)
        path.startNewSubPath (xFor (0.0), area.getBottom());
    else
        path.startNewSubPath (xFor (0.5 * e.secondsPerValue), yFor (e.values.front()));

    for (size_t i = 0; i < e.values.size(); ++i)
        path.lineTo (xFor (((double) i + 0.5) * e.secondsPerValue), yFor (e.values[i]));

    if (closed)
    {
        path.lineTo (xFor (durationOf (e)), area.getBottom());
        path.closeSubPath();
    }

    return path;
}

// Picks the smallest of 1, 2, 5 or 10 times the power of ten at or below span / targetTicks.
// Example: span 3.7 with 10 ticks gives raw 0.37 and magnitude 0.1, so the step is 0.5.
double niceStep (double span, int targetTicks)
{
    const auto raw = span / std::max (1, targetTicks);
    const auto magnitude = std::pow (10.0, std::floor (std::log10 (raw)));
    for (auto m : { 1.0, 2.0, 5.0, 10.0 })
        if (raw <= m * magnitude)
            return m * magnitude;
    return 10.0 * magnitude;
}
} // namespace

AmplitudePlot::AmplitudePlot (const Envelope& in, const Envelope& out, juce::String t)
    : input (in), output (out), title (std::move (t))
{
}

juce::Image AmplitudePlot::render (int width, int height) const
{
    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (backgroundColour);

    const auto bounds = image.getBounds().toFloat();
    const auto plotArea =
        bounds.withTrimmedLeft (60.0f).withTrimmedRight (20.0f).withTrimmedTop (40.0f).withTrimmedBottom (40.0f);

    // The 1 ms floor keeps the divisions by seconds finite when both envelopes are empty. A
    // shorter envelope ends before the right edge.
    const auto seconds = std::max ({ durationOf (input), durationOf (output), 1.0e-3 });
    // The floor keeps silent input from giving a zero scale. The factor of 1.1 leaves headroom
    // above the highest trace.
    const auto scale = std::max ({ highestValue (input), highestValue (output), 1.0e-6f }) * 1.1f;

    g.setFont (14.0f);

    // Time grid and labels.
    const auto timeStep = niceStep (seconds, 10);
    // The small tolerance lets a tick whose accumulated time lands on the end, give or take
    // rounding, still be drawn. Labels get one decimal when ticks are under a second apart.
    for (double t = 0.0; t <= seconds + 1.0e-9; t += timeStep)
    {
        const auto x = plotArea.getX() + (float) (t / seconds) * plotArea.getWidth();
        g.setColour (gridColour);
        g.drawVerticalLine ((int) std::lround (x), plotArea.getY(), plotArea.getBottom());
        g.setColour (textColour);
        g.drawText (juce::String (t, timeStep < 1.0 ? 1 : 0) + " s",
                    juce::Rectangle<float> (x - 40.0f, plotArea.getBottom() + 6.0f, 80.0f, 18.0f),
                    juce::Justification::centred);
    }

    // Amplitude grid and labels.
    const auto levelStep = niceStep (scale, 4);
    for (double v = 0.0; v <= scale + 1.0e-9; v += levelStep)
    {
        const auto y = plotArea.getBottom() - (float) (v / scale) * plotArea.getHeight();
        g.setColour (gridColour);
        g.drawHorizontalLine ((int) std::lround (y), plotArea.getX(), plotArea.getRight());
        g.setColour (textColour);
        g.drawText (juce::String (v, levelStep < 0.1 ? 2 : 1), juce::Rectangle<float> (0.0f, y - 9.0f, 52.0f, 18.0f),
                    juce::Justification::centredRight);
    }

    g.setColour (inputColour);
    g.fillPath (tracePath (input, plotArea, seconds, scale, true));

    g.setColour (outputColour);
    g.strokePath (tracePath (output, plotArea, seconds, scale, false), juce::PathStrokeType (1.5f));

    // Title and legend.
    g.setColour (textColour);
    g.setFont (16.0f);
    g.drawText (title, bounds.withHeight (34.0f).withTrimmedLeft (60.0f), juce::Justification::centredLeft);

    auto legend = juce::Rectangle<float> (bounds.getRight() - 260.0f, 10.0f, 240.0f, 20.0f);
    g.setFont (14.0f);
    g.setColour (inputColour);
    // The input swatch is a tall block like its filled area. The output swatch below is a thin bar
    // like its line. removeFromLeft lays the legend out from left to right.
    g.fillRect (legend.removeFromLeft (14.0f).reduced (0.0f, 3.0f));
    g.setColour (textColour);
    g.drawText ("input RMS", legend.removeFromLeft (100.0f).withTrimmedLeft (6.0f), juce::Justification::centredLeft);
    g.setColour (outputColour);
    g.fillRect (legend.removeFromLeft (14.0f).reduced (0.0f, 8.0f));
    g.setColour (textColour);
    g.drawText ("output RMS", legend.withTrimmedLeft (6.0f), juce::Justification::centredLeft);

    return image;
}

void AmplitudePlot::writePng (const juce::File& file, int width, int height) const
{
    const auto image = render (width, height);
    juce::PNGImageFormat png;
    writeFileWhole (file, [&] (juce::OutputStream& stream) { return png.writeImageToStream (image, stream); });
}
} // namespace zelk::host
