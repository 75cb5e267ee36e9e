#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The save dialog: a name field "PresetName" with the buttons Save (1) and
// Cancel (0). Its look-and-feel, once given, is detached again before the
// window goes.
class CreatePresetWindow : public juce::AlertWindow
{
public:
    CreatePresetWindow();
    ~CreatePresetWindow() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreatePresetWindow)
};
