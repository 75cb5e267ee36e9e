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

    // Says why the name typed last can't be saved; the look-and-feel shows it
    // in place of the request for a name until the name is edited. Empty
    // takes it away.
    void showRefusal (const juce::String& reason);
    const juce::String& getRefusal() const noexcept { return refusal; }

private:
    juce::String refusal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreatePresetWindow)
};
