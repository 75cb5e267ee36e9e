#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Asks before the current preset is deleted: Delete (1) or Cancel (0).
class CreateDeleteAlertWindow : public juce::AlertWindow
{
public:
    CreateDeleteAlertWindow();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreateDeleteAlertWindow)
};
