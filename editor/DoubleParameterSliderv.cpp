#include "DoubleParameterSliderv.h"

#include "TwoValueParameterBinding.h"

#include <BinaryData.h>

using LookAndFeel = DoubleParameterSliderv::DoubleParameterLookAndFeelv;

LookAndFeel::DoubleParameterLookAndFeelv()
{
    thumbImage = juce::ImageCache::getFromMemory (BinaryData::slider_tab_png, BinaryData::slider_tab_pngSize);
    trackImage = juce::ImageCache::getFromMemory (BinaryData::band_slider_bar_png, BinaryData::band_slider_bar_pngSize);
}

LookAndFeel::~DoubleParameterLookAndFeelv() = default;

// A narrow bar from the upper thumb's position to the lower one's, offset
// into the thumbs so it runs through their middle.
juce::Rectangle<float> LookAndFeel::trackArea (int x, int, int width, int height, float minSliderPos,
                                               float maxSliderPos)
{
    return { (float) (x + height / 6.7), maxSliderPos + (float) (height / 7), (float) (width / 8),
             minSliderPos - maxSliderPos };
}

juce::Rectangle<float> LookAndFeel::lowerThumbArea (int x, int, int width, int, float minSliderPos)
{
    return { (float) x, minSliderPos, (float) width, (float) width };
}

juce::Rectangle<float> LookAndFeel::upperThumbArea (int x, int, int width, int, float maxSliderPos)
{
    return { (float) x, maxSliderPos, (float) width, (float) width };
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

// A square thumb's room below the bounds, where the lower thumb hangs from
// its value position.
juce::Slider::SliderLayout LookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto bounds = slider.getLocalBounds();
    bounds.removeFromBottom (bounds.getWidth());
    return { bounds, {} };
}

DoubleParameterSliderv::DoubleParameterSliderv (juce::AudioProcessorValueTreeState& state, juce::Range<double> range)
    : parameterState (state)
{
    TwoValueParameterBinding::configure (*this, juce::Slider::TwoValueVertical, range, sliderLookAndFeel);
    onValueChange = [this] { onThumbsChanged(); };
    setSliderSnapsToMousePosition (false);
}

DoubleParameterSliderv::~DoubleParameterSliderv() { setLookAndFeel (nullptr); }

// The upper thumb is placed first: a stored lower value above the upper one
// then pushes the upper thumb up to it, and both show the lower value.
void DoubleParameterSliderv::setParams (const juce::String& minParameterID, const juce::String& maxParameterID)
{
    TwoValueParameterBinding::attach (maxAttachment, parameterState, maxParameterID,
                                      [this] (float value) { onMaxParameterChanged (value); });
    TwoValueParameterBinding::attach (minAttachment, parameterState, minParameterID,
                                      [this] (float value) { onMinParameterChanged (value); });
}

// Every notification writes both values, lower first; the attachments skip a
// value the parameter already has.
void DoubleParameterSliderv::onThumbsChanged()
{
    TwoValueParameterBinding::writeThumbs (*this, minAttachment.get(), maxAttachment.get());
}

// Without a notification: a host or preset change is never written back, and
// a thumb pushed along keeps its parameter's value until the next user move.
void DoubleParameterSliderv::onMaxParameterChanged (float value)
{
    setMaxValue ((double) value, juce::dontSendNotification, true);
}

void DoubleParameterSliderv::onMinParameterChanged (float value)
{
    setMinValue ((double) value, juce::dontSendNotification, true);
}
