#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Shows one of the editor's dialogs in the editor's look for as long as the
// dialog lives; declared right after the dialog, so it goes first.
//
// Dialogs live on the stack of a click handler, and the host may close the
// editor while one of their modal loops runs there: a dialog waiting under
// another one holds the editor's look-and-feel too. Every dialog alive then
// is dismissed as if cancelled and lets go of the look-and-feel before that
// goes. The editor's buttons are destroyed before its look-and-feel objects,
// so the watched button's deletion is the signal.
class DialogInEditorLook : private juce::ComponentListener
{
public:
    DialogInEditorLook (juce::AlertWindow& dialogToShow, juce::LookAndFeel& editorLook, juce::Component& editorButton);
    ~DialogInEditorLook() override;

    // Runs the dialog's modal loop (again, when it has run before) and
    // returns its result; 0, as Cancel, once the editor has been closed.
    int run();

private:
    void componentBeingDeleted (juce::Component& component) override;
    void letGo();

    juce::AlertWindow& dialog;
    juce::Component* watched;

    JUCE_DECLARE_NON_COPYABLE (DialogInEditorLook)
};
