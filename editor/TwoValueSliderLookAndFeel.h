#pragma once

#include "EditorPictures.h"

#include <BinaryData.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** The drawing both two-value sliders' look-and-feels share: a track picture
    stretched over its rectangle, then the thumb picture over the lower and the
    upper thumb's rectangle (the upper drawn last, over the lower). Where those
    rectangles lie is the orientation's own: `Geometry` (the look-and-feel
    deriving from this) gives them as static trackArea, lowerThumbArea and
    upperThumbArea. Nothing else is drawn. */
template <typename Geometry>
class TwoValueSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override
    {
        g.drawImage (trackImage, Geometry::trackArea (x, y, width, height, minSliderPos, maxSliderPos),
                     juce::RectanglePlacement::stretchToFit, false);
        drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    }

    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float, float minSliderPos,
                                float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override
    {
        g.drawImage (thumbImage, Geometry::lowerThumbArea (x, y, width, height, minSliderPos),
                     juce::RectanglePlacement::stretchToFit, false);
        g.drawImage (thumbImage, Geometry::upperThumbArea (x, y, width, height, maxSliderPos),
                     juce::RectanglePlacement::stretchToFit, false);
    }

protected:
    /** Decodes the thumb picture, then the given track picture (once: the
        editor's picture store shares them between the sliders). */
    TwoValueSliderLookAndFeel (const void* trackData, int trackDataSize)
    {
        thumbImage = editorPicture (BinaryData::slider_tab_png, BinaryData::slider_tab_pngSize);
        trackImage = editorPicture (trackData, trackDataSize);
    }

private:
    juce::Image trackImage;
    juce::Image thumbImage;
};
