/*
 * Gives a dialog the editor's look-and-feel and listens for the watched button's deletion. Either
 * that deletion or this object's destruction detaches the look-and-feel exactly once, and a
 * deletion also ends a running modal loop with 0.
 */
#include "DialogInEditorLook.h"

DialogInEditorLook::DialogInEditorLook (juce::AlertWindow& dialogToShow, juce::LookAndFeel& editorLook,
                                        juce::Component& editorButton)
    : dialog (dialogToShow), watched (&editorButton)
{
    dialog.setLookAndFeel (&editorLook);
    watched->addComponentListener (this);
}

DialogInEditorLook::~DialogInEditorLook() { letGo(); }

int DialogInEditorLook::run()
{
    if (watched == nullptr)
        return 0;

    const auto result = dialog.runModalLoop();
    // Checked again after the loop, because the button may have been deleted while it ran; the 0
    // passed to exitModalState is then reported as Cancel as well.
    return watched != nullptr ? result : 0;
}

void DialogInEditorLook::componentBeingDeleted (juce::Component&)
{
    letGo();
    dialog.exitModalState (0);
}

void DialogInEditorLook::letGo()
{
    if (watched == nullptr)
        return;

    watched->removeComponentListener (this);
    watched = nullptr;
    dialog.setLookAndFeel (nullptr);
}
