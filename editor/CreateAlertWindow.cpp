/*
 * Builds the overwrite confirmation at a fixed 350 x 210, not opaque, with Save returning 1 and
 * Cancel 0.
 */
#include "CreateAlertWindow.h"

CreateAlertWindow::CreateAlertWindow()
    : juce::AlertWindow ("Confrim overwrite", "Overwrite", juce::MessageBoxIconType::WarningIcon)
{
    setName ("overwrite");

    addButton ("Save", 1);
    addButton ("Cancel", 0);

    setOpaque (false);
    setSize (350, 210);
}
