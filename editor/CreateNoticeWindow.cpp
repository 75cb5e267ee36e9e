/*
 * Builds a notice with a single OK button returning 1, keeping copies of its heading and reason
 * for reading back, at a fixed 350 x 210 and not opaque.
 */
#include "CreateNoticeWindow.h"

CreateNoticeWindow::CreateNoticeWindow (const juce::String& headingToShow, const juce::String& reasonToShow)
    : juce::AlertWindow (headingToShow, reasonToShow, juce::MessageBoxIconType::NoIcon),
      heading (headingToShow),
      reason (reasonToShow)
{
    setName ("notice");

    addButton ("OK", 1);

    setOpaque (false);
    setSize (350, 210);
}
