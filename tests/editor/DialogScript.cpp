#include "DialogScript.h"

#include "CreateNoticeWindow.h"
#include "CreatePresetWindow.h"
#include "PresetLookAndFeel.h"

namespace zelk::test
{
DialogScript::DialogScript (std::vector<DialogAnswer> answersToGive,
                            std::function<void (juce::AlertWindow&)> beforeAnswering)
    : answers (std::move (answersToGive)), onDialog (std::move (beforeAnswering))
{
    startTimer (20);
}

DialogScript::~DialogScript() { stopTimer(); }

juce::StringArray DialogScript::seenNames() const
{
    juce::StringArray names;

    for (const auto& dialog : seenDialogs)
        names.add (dialog.name);

    return names;
}

void DialogScript::timerCallback()
{
    auto* dialog = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());

    // A dialog stays modal until the click posted for it has been delivered
    // and its modal loop has ended; when it runs again, it is a new dialog.
    if (dialog == nullptr || (dialog == lastDialog.getComponent() && *lastDialogStillModal))
        return;

    // Answered on the tick after the one that first sees it, as a user would:
    // by then the messages the dialog posted while it was set up (such as
    // the name field's text update) have been delivered.
    if (dialog != arrivingDialog.getComponent())
    {
        arrivingDialog = dialog;
        return;
    }

    arrivingDialog = nullptr;
    lastDialog = dialog;
    lastDialogStillModal = std::make_shared<bool> (true);
    juce::ModalComponentManager::getInstance()->attachCallback (
        dialog,
        juce::ModalCallbackFunction::create ([stillModal = lastDialogStillModal] (int) { *stillModal = false; }));

    const auto* nameField = dialog->getTextEditor ("PresetName");
    const auto* saveWindow = dynamic_cast<const CreatePresetWindow*> (dialog);
    const auto* notice = dynamic_cast<const CreateNoticeWindow*> (dialog);
    seenDialogs.push_back ({ dialog->getName(), nameField != nullptr ? nameField->getText() : juce::String(),
                             dynamic_cast<PresetLookAndFeel*> (&dialog->getLookAndFeel()) != nullptr,
                             saveWindow != nullptr ? saveWindow->getRefusal() : juce::String(),
                             notice != nullptr ? notice->getHeading() : juce::String(),
                             notice != nullptr ? notice->getReason() : juce::String() });

    const auto index = seenDialogs.size() - 1;

    if (index >= answers.size() || answers[index].dialogName != dialog->getName())
    {
        dialog->exitModalState (0);
        return;
    }

    if (onDialog != nullptr)
        onDialog (*dialog);

    answer (*dialog, answers[index]);
}

void DialogScript::answer (juce::AlertWindow& dialog, const DialogAnswer& reply)
{
    if (reply.typedName.has_value())
    {
        if (auto* nameField = dialog.getTextEditor ("PresetName"))
        {
            nameField->selectAll();
            nameField->insertTextAtCaret (*reply.typedName);
        }
    }

    for (auto* child : dialog.getChildren())
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (child);
            button != nullptr && button->getButtonText() == reply.button)
        {
            button->triggerClick();
            return;
        }
    }

    dialog.exitModalState (0);
}
} // namespace zelk::test
