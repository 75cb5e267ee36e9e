/*
 * Builds one film-strip bar per channel, both sharing one meter picture split into 36 frames, and
 * places them side by side at a quarter of the meter's width each.
 */
#include "MeterComponent.h"

#include "EditorPictures.h"

#include <BinaryData.h>

MeterComponent::MeterComponent (const std::atomic<float>& leftLevel, const std::atomic<float>& rightLevel)
    : leftBar (&leftLevel, 1.0f), rightBar (&rightLevel, 1.0f)
{
    const auto strip = editorPicture (BinaryData::zelkVU_4216x232x60_png, BinaryData::zelkVU_4216x232x60_pngSize);
    leftBar.setImage (strip, frameCount);
    rightBar.setImage (strip, frameCount);

    addAndMakeVisible (leftBar);
    addAndMakeVisible (rightBar);
}

void MeterComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    leftBar.setBounds (0, 0, w / 4, h);
    // The right bar starts a third of the way across, so at width 40 the bars cover x 0 to 10 and
    // 13 to 23.
    rightBar.setBounds (w / 3, 0, w / 4, h);
}
