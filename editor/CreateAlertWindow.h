#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Asks before a preset file is replaced: Save (1) or Cancel (0). Its
// component name "overwrite" tells the look-and-feel which heading to draw.
class CreateAlertWindow : public juce::AlertWindow
{
public:
    CreateAlertWindow();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreateAlertWindow)
};
