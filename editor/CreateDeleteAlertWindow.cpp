#include "CreateDeleteAlertWindow.h"

CreateDeleteAlertWindow::CreateDeleteAlertWindow()
    : juce::AlertWindow ("Confrim delete", "Delete", juce::MessageBoxIconType::NoIcon)
{
    addButton ("Delete", 1);
    addButton ("Cancel", 0);

    setOpaque (false);
    setSize (350, 210);
}
