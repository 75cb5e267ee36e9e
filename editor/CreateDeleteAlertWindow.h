#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Asks before the current preset is deleted: Delete (1) or Cancel (0). The
// look-and-feel shows the name of the preset asked about under the heading.
class CreateDeleteAlertWindow : public juce::AlertWindow
{
public:
    explicit CreateDeleteAlertWindow (const juce::String& presetToDelete = {});

    const juce::String& getPresetName() const noexcept { return presetName; }

private:
    const juce::String presetName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreateDeleteAlertWindow)
};
