#include "PictureButtons.h"

namespace
{
// One half of a two-state picture: the upper half for normal/off, the lower
// for pressed/on, each the full width and half the height (rounded down).
void drawHalf (juce::Graphics& g, const juce::Image& picture, bool lowerHalf, int width, int height)
{
    const auto half = picture.getHeight() / 2;
    g.drawImage (picture, 0, 0, width, height, 0, lowerHalf ? half : 0, picture.getWidth(), half, false);
}
} // namespace

RetroCircuitSimpleButton::RetroCircuitSimpleButton (const juce::String& name) : juce::Button (name) {}

RetroCircuitSimpleButton::~RetroCircuitSimpleButton() = default;

void RetroCircuitSimpleButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    drawHalf (g, buttonImage, shouldDrawButtonAsDown, getWidth(), getHeight() / 2);
}

Retrotogglebutton::Retrotogglebutton (const juce::String& name) : juce::ToggleButton (name) {}

Retrotogglebutton::~Retrotogglebutton() = default;

void Retrotogglebutton::paintButton (juce::Graphics& g, bool, bool)
{
    drawHalf (g, buttonImage, getToggleState(), getWidth(), getHeight());
}
