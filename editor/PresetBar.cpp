// The editor's preset bar: the preset box and the Save, Delete, Previous and
// Next buttons, with their dialogs.
#include "CreateAlertWindow.h"
#include "CreateDeleteAlertWindow.h"
#include "CreatePresetWindow.h"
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

// The host may close the editor while a dialog's modal loop runs inside a
// click handler. The dialog is then dismissed as if cancelled, and lets go of
// the editor's look-and-feel before that goes: the editor's buttons are
// destroyed before its look-and-feel objects, so the watched button's
// deletion is the signal.
class DialogRun : private juce::ComponentListener
{
public:
    DialogRun (juce::AlertWindow& dialogToRun, juce::Component& editorButton)
        : dialog (dialogToRun), watched (&editorButton)
    {
        watched->addComponentListener (this);
    }

    ~DialogRun() override
    {
        if (watched != nullptr)
            watched->removeComponentListener (this);
    }

    // The dialog's result; 0 (as Cancel) when the editor has been closed.
    int run()
    {
        const auto result = dialog.runModalLoop();
        return watched != nullptr ? result : 0;
    }

private:
    void componentBeingDeleted (juce::Component& component) override
    {
        component.removeComponentListener (this);
        watched = nullptr;

        dialog.setLookAndFeel (nullptr);
        dialog.exitModalState (0);
    }

    juce::AlertWindow& dialog;
    juce::Component* watched;
};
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
    saveWindow.setLookAndFeel (&presetLookAndFeel);

    auto* nameEditor = saveWindow.getTextEditor ("PresetName");
    nameEditor->setText (presetManager->getCurrentPreset(), true);

    if (DialogRun (saveWindow, saveButton).run() != 1)
        return;

    const auto name = nameEditor->getText();

    if (saveWouldReplace (*presetManager, name))
    {
        CreateAlertWindow overwriteWindow;
        overwriteWindow.setLookAndFeel (&presetLookAndFeel);

        if (DialogRun (overwriteWindow, saveButton).run() != 1)
            return;
    }

    presetManager->savePreset (name);
    refreshPresetList();
}

void TovricAudioProcessorEditor::onDeleteClicked()
{
    CreateDeleteAlertWindow deleteWindow;
    deleteWindow.setLookAndFeel (&presetLookAndFeel);

    if (DialogRun (deleteWindow, deleteButton).run() != 1)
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
