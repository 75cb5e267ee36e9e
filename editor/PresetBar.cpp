// The editor's preset bar: the preset box and the Save, Delete, Previous and
// Next buttons, with their dialogs.
#include "CreateAlertWindow.h"
#include "CreateDeleteAlertWindow.h"
#include "CreateNoticeWindow.h"
#include "CreatePresetWindow.h"
#include "DialogInEditorLook.h"
#include "PluginEditor.h"
#include "PresetManager.h"

namespace
{
// Why a name can't be saved, as the save dialog says it.
juce::String whyRefused (PresetManager::NameProblem problem)
{
    using Problem = PresetManager::NameProblem;

    switch (problem)
    {
        case Problem::none:
            break;
        case Problem::empty:
            return "ENTER A NAME";
        case Problem::dotName:
            return "NOT A NAME: . OR ..";
        case Problem::pathCharacter:
            return "NO / \\ OR : IN A NAME";
        case Problem::windowsCharacter:
            return "NO * ? \" < > | IN A NAME";
        case Problem::controlCharacter:
            return "NO TABS OR LINE BREAKS";
        case Problem::unstorableCharacter:
            return "CHARACTER A PRESET CAN'T STORE";
        case Problem::homeFolder:
            return "NO ~ AT THE START";
        case Problem::deviceName:
            return "NAME RESERVED BY WINDOWS";
        case Problem::tooLong:
            return "NAME TOO LONG";
    }

    return {};
}

const juce::String writeFailure { "COULD NOT WRITE THE FILE" };

const juce::String notLoaded { "CANNOT LOAD PRESET" };
const juce::String notDeleted { "NOT DELETED" };

// Why Delete deletes nothing for the current preset, as its notice says it.
juce::String whyNotDeleted (PresetManager::DeleteCheck check, const juce::String& name)
{
    using Check = PresetManager::DeleteCheck;

    switch (check)
    {
        case Check::deletes:
            break;
        case Check::noCurrentPreset:
            return name.isEmpty() ? juce::String ("NO PRESET IS LOADED") : name + "\nIS NOT IN THE PRESET FOLDER";
        case Check::inSubFolder:
            return name + "\nPRESETS IN SUB-FOLDERS\nAREN'T DELETED HERE";
        case Check::unknownFile:
            return name + "\nIS LISTED MORE THAN ONCE:\nCHOOSE IT FROM THE LIST FIRST";
    }

    return {};
}

juce::String whyNotDeleted (PresetManager::DeleteResult result, const juce::String& name)
{
    using Result = PresetManager::DeleteResult;

    switch (result)
    {
        case Result::deleted:
            break;
        case Result::notPlanned:
            return name + "\nCHANGED WHILE YOU CONFIRMED";
        case Result::missing:
            return name + "\nNOT FOUND";
        case Result::noPermission:
            return name + "\nPERMISSION DENIED";
        case Result::failed:
            return name + "\nCOULD NOT DELETE THE FILE";
    }

    return {};
}
} // namespace

void TovricAudioProcessorEditor::PresetBox::showPopup()
{
    if (onMenuOpening != nullptr)
        onMenuOpening();

    juce::ComboBox::showPopup();
}

TovricAudioProcessorEditor::CurrentPresetWatch::CurrentPresetWatch (juce::ValueTree& stateToWatch,
                                                                    std::function<void()> onChange)
    : state (stateToWatch), changed (std::move (onChange))
{
    state.addListener (this);
}

TovricAudioProcessorEditor::CurrentPresetWatch::~CurrentPresetWatch()
{
    state.removeListener (this);
    cancelPendingUpdate();
}

void TovricAudioProcessorEditor::CurrentPresetWatch::valueTreePropertyChanged (juce::ValueTree& tree,
                                                                               const juce::Identifier& property)
{
    if (tree == state
        && (property.toString() == PresetManager::presetNameProperty
            || property.toString() == PresetManager::presetFileProperty))
        triggerAsyncUpdate();
}

// A host may restore its state on a thread of its own: the bar follows on
// the message thread.
void TovricAudioProcessorEditor::CurrentPresetWatch::valueTreeRedirected (juce::ValueTree&) { triggerAsyncUpdate(); }

void TovricAudioProcessorEditor::CurrentPresetWatch::handleAsyncUpdate() { changed(); }

void TovricAudioProcessorEditor::showPresetNotice (const juce::String& heading, const juce::String& reason)
{
    CreateNoticeWindow noticeWindow (heading, reason);
    DialogInEditorLook notice (noticeWindow, presetLookAndFeel, saveButton);
    notice.run();
}

void TovricAudioProcessorEditor::refreshPresetList()
{
    presetBox.clear (juce::dontSendNotification);
    listedPresets.clear();

    // Item IDs are list index + 1, counted across sub-menus, which Previous
    // and Next rely on; each item keeps its own file, so that choosing it
    // loads that file even where another preset has the same name.
    auto& rootMenu = *presetBox.getRootMenu();

    const auto addItems = [this] (const PresetManager::FolderEntry& entry, juce::PopupMenu& menu)
    {
        for (const auto& preset : entry.presets)
        {
            listedPresets.push_back (preset);
            menu.addItem ((int) listedPresets.size(), preset.name);
        }
    };

    for (const auto& entry : presetManager->getFolderEntries())
    {
        if (! entry.isFolder)
        {
            addItems (entry, rootMenu);
            continue;
        }

        juce::PopupMenu folderMenu;
        addItems (entry, folderMenu);
        rootMenu.addSubMenu (entry.name, folderMenu, true);
    }
}

void TovricAudioProcessorEditor::showCurrentPreset()
{
    // The current entry itself where it is listed, so that of two presets of
    // one name the one loaded is the one shown; otherwise the name as text.
    const auto index = presetManager->getCurrentPresetIndex (listedPresets);

    if (juce::isPositiveAndBelow (index, presetBox.getNumItems()))
        presetBox.setSelectedItemIndex (index, juce::dontSendNotification);
    else
        presetBox.setText (presetManager->getCurrentPreset(), juce::dontSendNotification);
}

void TovricAudioProcessorEditor::comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged)
{
    const auto index = comboBoxThatHasChanged->getSelectedItemIndex();

    if (! juce::isPositiveAndBelow (index, (int) listedPresets.size()))
        return;

    const auto preset = listedPresets[(size_t) index];
    const auto result = presetManager->loadPresetEntry (preset.file);

    // The box goes on showing what is loaded: the entry picked, or what was
    // there before when it couldn't be loaded, and then the user is told why.
    showCurrentPreset();

    if (result.loaded())
        return;

    showPresetNotice (notLoaded, preset.name + "\n" + result.describe().toUpperCase());
}

void TovricAudioProcessorEditor::onSaveClicked()
{
    CreatePresetWindow saveWindow;
    DialogInEditorLook saveDialog (saveWindow, presetLookAndFeel, saveButton);

    auto* nameEditor = saveWindow.getTextEditor ("PresetName");
    nameEditor->setText (presetManager->getCurrentPreset(), true);

    // The dialog stays up until a preset has been written or the user gives
    // up, saying why the name it was given last didn't do.
    while (saveDialog.run() == 1)
    {
        const auto name = nameEditor->getText();

        // Save with no name at all saves nothing and ends, as it always has.
        if (name.isEmpty())
        {
            refreshPresetList();
            showCurrentPreset();
            return;
        }

        if (const auto problem = PresetManager::checkPresetName (name, PresetManager::NameUse::saving);
            problem != PresetManager::NameProblem::none)
        {
            saveWindow.showRefusal (whyRefused (problem));
            continue;
        }

        // Asks only when the save replaces a file, and then writes exactly
        // that file; should the folder change while the question is up, it
        // is asked again for what the save would do then.
        for (;;)
        {
            const auto plan = presetManager->planSave (name);

            if (plan.replaces)
            {
                CreateAlertWindow overwriteWindow;
                DialogInEditorLook overwriteDialog (overwriteWindow, presetLookAndFeel, saveButton);

                if (overwriteDialog.run() != 1)
                    return;
            }

            const auto result = presetManager->savePreset (name, plan);

            if (result == PresetManager::SaveResult::folderChanged)
                continue;

            if (result == PresetManager::SaveResult::saved)
            {
                refreshPresetList();
                showCurrentPreset();
                return;
            }

            break;
        }

        saveWindow.showRefusal (writeFailure);
    }
}

void TovricAudioProcessorEditor::onDeleteClicked()
{
    // What the box shows is what Delete acts on: the folder as it is now.
    refreshPresetList();
    showCurrentPreset();

    const auto name = presetManager->getCurrentPreset();
    const auto plan = presetManager->planDelete (listedPresets);

    if (plan.check != PresetManager::DeleteCheck::deletes)
    {
        showPresetNotice (notDeleted, whyNotDeleted (plan.check, name));
        return;
    }

    CreateDeleteAlertWindow deleteWindow (name);
    DialogInEditorLook deleteDialog (deleteWindow, presetLookAndFeel, deleteButton);

    if (deleteDialog.run() != 1)
        return;

    const auto result = presetManager->deleteCurrentPreset (plan.file);

    refreshPresetList();
    showCurrentPreset();

    if (result != PresetManager::DeleteResult::deleted)
        showPresetNotice (notDeleted, whyNotDeleted (result, name));
}

void TovricAudioProcessorEditor::onPreviousClicked()
{
    refreshPresetList();
    const auto index = presetManager->loadPreviousPreset (listedPresets);

    if (index >= 0)
        presetBox.setSelectedItemIndex (index, juce::dontSendNotification);
    else
        showCurrentPreset();
}

void TovricAudioProcessorEditor::onNextClicked()
{
    refreshPresetList();
    const auto index = presetManager->loadNextPreset (listedPresets);

    if (index >= 0)
        presetBox.setSelectedItemIndex (index, juce::dontSendNotification);
    else
        showCurrentPreset();
}
