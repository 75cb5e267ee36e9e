#include "DoubleParameterSlider.h"

#include "TwoValueParameterBinding.h"

#include <BinaryData.h>

using LookAndFeel = DoubleParameterSlider::DoubleParameterLookAndFeel;

LookAndFeel::DoubleParameterLookAndFeel()
{
    thumbImage = juce::ImageCache::getFromMemory (BinaryData::slider_tab_png, BinaryData::slider_tab_pngSize);
    trackImage = juce::ImageCache::getFromMemory (BinaryData::bias_slider_bar_png, BinaryData::bias_slider_bar_pngSize);
}

LookAndFeel::~DoubleParameterLookAndFeel() = default;

// The track reaches 0.36 x height beyond each thumb position and is lifted
// by a fifth of (7 + height), so its picture's bar lines up with the thumbs.
juce::Rectangle<float> LookAndFeel::trackArea (int, int, int, int height, float minSliderPos, float maxSliderPos)
{
    const auto left = minSliderPos - 0.36 * height;
    return { (float) left, (float) ((-7 - height) / 5), (float) (maxSliderPos - left + 0.36 * height), (float) height };
}

juce::Rectangle<float> LookAndFeel::lowerThumbArea (int, int y, int, int height, float minSliderPos)
{
    return { minSliderPos - 0.5f * (float) height, (float) (y + 1), (float) height, (float) height };
}

juce::Rectangle<float> LookAndFeel::upperThumbArea (int, int y, int, int height, float maxSliderPos)
{
    return { maxSliderPos - 0.4f * (float) height, (float) (y + 1), (float) height, (float) height };
}

void LookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                    juce::Slider& slider)
{
    g.drawImage (trackImage, trackArea (x, y, width, height, minSliderPos, maxSliderPos),
                 juce::RectanglePlacement::stretchToFit, false);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void LookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float,
                                         float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                         juce::Slider&)
{
    g.drawImage (thumbImage, lowerThumbArea (x, y, width, height, minSliderPos), juce::RectanglePlacement::stretchToFit,
                 false);
    g.drawImage (thumbImage, upperThumbArea (x, y, width, height, maxSliderPos), juce::RectanglePlacement::stretchToFit,
                 false);
}

// Half a thumb of room on the left and a little more on the right, where the
// upper thumb reaches past its value position.
juce::Slider::SliderLayout LookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto bounds = slider.getLocalBounds();
    const auto height = bounds.getHeight();
    bounds.removeFromRight ((int) (0.6 * height));
    bounds.removeFromLeft ((int) (0.5 * height));
    return { bounds, {} };
}

DoubleParameterSlider::DoubleParameterSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range)
    : parameterState (state)
{
    TwoValueParameterBinding::configure (*this, juce::Slider::TwoValueHorizontal, range, sliderLookAndFeel);
    onValueChange = [this] { onThumbsChanged(); };
    setSliderSnapsToMousePosition (false);
}

DoubleParameterSlider::~DoubleParameterSlider() { setLookAndFeel (nullptr); }

// The upper thumb is placed first: a stored lower value above the upper one
// then pushes the upper thumb up to it, and both show the lower value.
void DoubleParameterSlider::setParams (const juce::String& minParameterID, const juce::String& maxParameterID)
{
    TwoValueParameterBinding::attach (maxAttachment, parameterState, maxParameterID,
                                      [this] (float value) { onMaxParameterChanged (value); });
    TwoValueParameterBinding::attach (minAttachment, parameterState, minParameterID,
                                      [this] (float value) { onMinParameterChanged (value); });
}

// Every notification writes both values, lower first; the attachments skip a
// value the parameter already has.
void DoubleParameterSlider::onThumbsChanged()
{
    TwoValueParameterBinding::writeThumbs (*this, minAttachment.get(), maxAttachment.get());
}

// Without a notification: a host or preset change is never written back, and
// a thumb pushed along keeps its parameter's value until the next user move.
void DoubleParameterSlider::onMaxParameterChanged (float value)
{
    setMaxValue ((double) value, juce::dontSendNotification, true);
}

void DoubleParameterSlider::onMinParameterChanged (float value)
{
    setMinValue ((double) value, juce::dontSendNotification, true);
}
