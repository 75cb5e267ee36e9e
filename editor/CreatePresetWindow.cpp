/*
 * Builds the save dialog around one name field and keeps a refusal text for the look-and-feel to
 * read; any edit of the name clears that text, and the destructor detaches whatever look-and-feel
 * was set.
 */
#include "CreatePresetWindow.h"

CreatePresetWindow::CreatePresetWindow()
    : juce::AlertWindow ("Save Preset", "Please choose a name for your preset.", juce::MessageBoxIconType::NoIcon)
{
    addTextEditor ("PresetName", {}, {}, false);

    auto* nameEditor = getTextEditor ("PresetName");
    nameEditor->setBounds (17, 80, 240, 35);
    nameEditor->setColour (juce::TextEditor::textColourId, juce::Colour (0xFFC0B3CB));
    // Any edit clears the refusal, since it applied to the name as it was before.
    nameEditor->onTextChange = [this] { showRefusal ({}); };

    addButton ("Save", 1);
    addButton ("Cancel", 0);

    setOpaque (false);
    setSize (350, 210);
}

CreatePresetWindow::~CreatePresetWindow() { setLookAndFeel (nullptr); }

void CreatePresetWindow::showRefusal (const juce::String& reason)
{
    // An unchanged text skips the repaint, so clearing on every keystroke costs nothing once the
    // refusal is already empty.
    if (reason == refusal)
        return;

    refusal = reason;
    repaint();
}
