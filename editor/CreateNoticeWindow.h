#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Tells the user why a preset action did nothing, or why a preset didn't
// load: a heading and a few words, with one button OK (1). Its component
// name "notice" tells the look-and-feel to draw them in place of a
// confirmation's heading.
class CreateNoticeWindow : public juce::AlertWindow
{
public:
    CreateNoticeWindow (const juce::String& headingToShow, const juce::String& reasonToShow);

    const juce::String& getHeading() const noexcept { return heading; }
    const juce::String& getReason() const noexcept { return reason; }

private:
    const juce::String heading, reason;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreateNoticeWindow)
};
