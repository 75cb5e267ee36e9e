#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelk::test
{
// How to answer one modal dialog: which dialog is expected (its component
// name), the name to type into its "PresetName" field, if any, and the text
// of the button to press.
struct DialogAnswer
{
    juce::String dialogName;
    juce::String button;
    std::optional<juce::String> typedName {};
};

// What a dialog looked like when it came up.
struct SeenDialog
{
    juce::String name;
    juce::String nameFieldText; // the "PresetName" field's text as the dialog opened
    bool drawnByPresetLookAndFeel = false;
    juce::String refusal; // why the save dialog refused the name it was given before
    juce::String noticeHeading, noticeReason; // what a notice says
};

// Answers the modal dialogs that a click handler runs, in order, from a timer
// on the message thread (the modal loop keeps dispatching it): it types into
// the "PresetName" field like a user and clicks the button. A dialog that
// runs its modal loop again is answered again, as the next dialog. A dialog
// that comes when no answer is left, or that isn't the expected one, is
// dismissed with 0 (as Cancel), so a wrong handler fails its test instead of
// hanging.
class DialogScript : private juce::Timer
{
public:
    explicit DialogScript (std::vector<DialogAnswer> answersToGive,
                           std::function<void (juce::AlertWindow&)> beforeAnswering = {});
    ~DialogScript() override;

    const std::vector<SeenDialog>& seen() const noexcept { return seenDialogs; }
    juce::StringArray seenNames() const;

private:
    void timerCallback() override;
    void answer (juce::AlertWindow& dialog, const DialogAnswer& reply);

    std::vector<DialogAnswer> answers;
    std::function<void (juce::AlertWindow&)> onDialog;
    std::vector<SeenDialog> seenDialogs;
    juce::Component::SafePointer<juce::Component> arrivingDialog;
    juce::Component::SafePointer<juce::Component> lastDialog;
    std::shared_ptr<bool> lastDialogStillModal = std::make_shared<bool> (false);
};
} // namespace zelk::test
