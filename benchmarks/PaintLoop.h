#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Paints measured as the editor's paints run: the component and its children
// into an image with the software renderer, a fresh graphics context each time.
namespace zelk::bench
{
/** A transparent ARGB image of the component's size. */
inline juce::Image canvasFor (const juce::Component& component)
{
    return juce::Image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true,
                        juce::SoftwareImageType());
}

/** One paint of the component and its children into the image. */
inline void paintInto (juce::Component& component, juce::Image& image)
{
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
}

/** One paint per iteration into one image of the component's size. */
inline void paintRepeatedly (benchmark::State& state, juce::Component& component)
{
    auto image = canvasFor (component);
    for (auto _ : state)
    {
        paintInto (component, image);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}
} // namespace zelk::bench
