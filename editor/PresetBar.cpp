// The editor's preset bar: the preset box and the Save, Delete, Previous and
// Next buttons, with their dialogs.
#include "CreateAlertWindow.h"
#include "CreateDeleteAlertWindow.h"
#include "CreatePresetWindow.h"
#include "DialogInEditorLook.h"
#include "PluginEditor.h"
#include "PresetManager.h"

namespace
{
// Whether saving `name` would replace something: a listed preset, or an entry
// already at the top of the preset folder under that name that the list
// leaves out. On a file system that ignores letter case "BASS" is the listed
// "Bass"; a link leading out of the folder is not listed either.
bool saveWouldReplace (const PresetManager& presets, const juce::String& name)
{
    if (presets.getAllPresets().contains (name))
        return true;

    const auto file = presets.getTopLevelFile (name);
    return file.existsAsFile() || file.isSymbolicLink();
}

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
} // namespace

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

    if (juce::isPositiveAndBelow (index, (int) listedPresets.size()))
        presetManager->loadPresetFile (listedPresets[(size_t) index].file);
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
            return;
        }

        if (const auto problem = PresetManager::checkPresetName (name, PresetManager::NameUse::saving);
            problem != PresetManager::NameProblem::none)
        {
            saveWindow.showRefusal (whyRefused (problem));
            continue;
        }

        if (saveWouldReplace (*presetManager, name))
        {
            CreateAlertWindow overwriteWindow;
            DialogInEditorLook overwriteDialog (overwriteWindow, presetLookAndFeel, saveButton);

            if (overwriteDialog.run() != 1)
                return;
        }

        if (presetManager->savePreset (name))
        {
            refreshPresetList();
            return;
        }

        saveWindow.showRefusal (writeFailure);
    }
}

void TovricAudioProcessorEditor::onDeleteClicked()
{
    CreateDeleteAlertWindow deleteWindow;
    DialogInEditorLook deleteDialog (deleteWindow, presetLookAndFeel, deleteButton);

    if (deleteDialog.run() != 1)
        return;

    presetManager->deletePreset (presetManager->getCurrentPreset());
    refreshPresetList();
}

void TovricAudioProcessorEditor::onPreviousClicked()
{
    presetBox.setSelectedItemIndex (presetManager->loadPreviousPreset(), juce::dontSendNotification);
}

void TovricAudioProcessorEditor::onNextClicked()
{
    presetBox.setSelectedItemIndex (presetManager->loadNextPreset(), juce::dontSendNotification);
}
