#pragma once

#include "Analysis.h"

#include <juce_graphics/juce_graphics.h>

namespace zelk::host
{
// Draws the input's and the output's amplitude over time, so the pump shows
// at a glance: the input as a grey area, the output as a line over it.
class AmplitudePlot
{
public:
    AmplitudePlot (const Envelope& input, const Envelope& output, juce::String title);

    juce::Image render (int width = 1200, int height = 480) const;

    // Renders and writes a PNG; throws HostError when the file cannot be
    // written.
    void writePng (const juce::File& file, int width = 1200, int height = 480) const;

private:
    Envelope input, output;
    juce::String title;
};
} // namespace zelk::host
