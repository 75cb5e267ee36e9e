/*
 * Builds the delete confirmation at a fixed 350 x 210, not opaque, with Delete returning 1 and
 * Cancel 0, keeping the preset name given.
 */
#include "CreateDeleteAlertWindow.h"

CreateDeleteAlertWindow::CreateDeleteAlertWindow (const juce::String& presetToDelete)
    : juce::AlertWindow ("Confrim delete", "Delete", juce::MessageBoxIconType::NoIcon), presetName (presetToDelete)
{
    addButton ("Delete", 1);
    addButton ("Cancel", 0);

    setOpaque (false);
    setSize (350, 210);
}
