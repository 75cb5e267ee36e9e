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
// The preset list's order: by full path, letter case ignored.
struct PresetFileOrder
{
    static int compareElements (const juce::File& first, const juce::File& second)
    {
        return first.getFullPathName().compareIgnoreCase (second.getFullPathName());
    }
};

juce::Array<juce::File> sortedEntries (const juce::File& folder, int whatToLookFor)
{
    juce::Array<juce::File> entries;
    PresetFileOrder order;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", whatToLookFor))
        entries.addSorted (order, entry.getFile());

    return entries;
}

bool isPresetFile (const juce::File& file) { return file.hasFileExtension (PresetManager::extension); }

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
        case Problem::nonCharacter:
            return "NO NONCHARACTERS IN A NAME";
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

    // The manager's list decides which presets the box offers and their IDs:
    // list index + 1, counted across sub-menus, which Previous and Next rely
    // on. The folder decides only which sub-menu each one sits in, so a file
    // the manager leaves out (a link leading out of the preset folder) is
    // left out here as well.
    const auto names = presetManager->getAllPresets();
    auto listed = 0;

    const auto addIfListedNext = [&] (const juce::File& file, juce::PopupMenu& menu)
    {
        if (listed < names.size() && isPresetFile (file) && file.getFileNameWithoutExtension() == names[listed])
        {
            menu.addItem (listed + 1, names[listed]);
            ++listed;
        }
    };

    auto& rootMenu = *presetBox.getRootMenu();

    for (const auto& entry : sortedEntries (PresetManager::defaultDirectory(), juce::File::findFilesAndDirectories))
    {
        if (entry.isDirectory())
        {
            juce::PopupMenu folderMenu;

            for (const auto& file : sortedEntries (entry, juce::File::findFiles))
                addIfListedNext (file, folderMenu);

            rootMenu.addSubMenu (entry.getFileName(), folderMenu, true);
        }
        else
        {
            addIfListedNext (entry, rootMenu);
        }
    }

    // Presets that appeared while the folder was walked still get their IDs.
    for (; listed < names.size(); ++listed)
        rootMenu.addItem (listed + 1, names[listed]);
}

void TovricAudioProcessorEditor::comboBoxChanged (juce::ComboBox* comboBoxThatHasChanged)
{
    presetManager->loadPreset (comboBoxThatHasChanged->getItemText (comboBoxThatHasChanged->getSelectedItemIndex()));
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
