// The preset bar of a real editor over real preset files: the box's items and
// selection, Previous and Next, and Save and Delete through their dialogs.
#include "PresetBarRig.h"

namespace zelk::test
{
namespace
{
// Names of the preset dialogs. Each DialogAnswer below is keyed by one of them, and the
// dialogsSeen lists compare with script.seenNames(). The overwrite dialog is named by a single
// word.
const juce::String saveDialog { "Save Preset" };
const juce::String overwriteDialog { "overwrite" };
const juce::String deleteDialog { "Confrim delete" };

//==============================================================================
struct ListCase
{
    std::string label;
    std::vector<std::string> files; // relative to the preset folder
    // Expected describe() text of the box's root menu. Item text is followed by "=ID", and a
    // sub-menu's items sit in brackets, e.g. "a=1 Drums[x=2] z=3".
    std::string menu;
};

// The rig with a ListCase parameter; the body adds nothing.
class PresetBoxItems : public PresetBarRig, public testing::WithParamInterface<ListCase>
{
};

// Every file gets the same depth, 0.5, so only names and folders decide the result.
TEST_P (PresetBoxItems, MirrorThePresetListWithIdsCountedAcrossSubMenus)
{
    // Files must exist before openEditor, as the editor fills its box when it is built.
    for (const auto& file : GetParam().files)
        writeText (presetFolder().getChildFile (juce::String (file)), presetText (0.5f));

    openEditor();

    // menu() keeps the sub-menu nesting, while getNumItems and getItemText count items across
    // sub-menus. For SubFolderBetween the box holds a, x, z, and index 1 is x inside Drums.
    EXPECT_EQ (menu(), GetParam().menu);
    EXPECT_EQ (box().getNumItems(), presets().getAllPresets().size());

    // Item index i is the list's entry i: what Previous and Next rely on.
    for (int i = 0; i < box().getNumItems(); ++i)
    {
        EXPECT_EQ (box().getItemText (i), presets().getAllPresets()[i]) << i;
        // IDs start at 1 because a ComboBox uses ID 0 for "nothing selected"; entry i therefore
        // has ID i + 1.
        EXPECT_EQ (box().getItemId (i), i + 1) << i;
    }

    // No current name was set, so the box shows empty text and ID 0.
    EXPECT_EQ (shown(), "#0");
    EXPECT_EQ (box().getTextWhenNothingSelected(), "No Preset Selected");
}

// "Loud.PRESET" is listed, so the extension test ignores letter case. Text files and
// "Kit/Deep/hidden.preset" are not listed, so only one folder level is read. Folders and files
// sort together by name ignoring case, e.g. Kit before Loud. An empty folder still shows as a
// sub-menu but takes no ID.
INSTANTIATE_TEST_SUITE_P (
    Folders, PresetBoxItems,
    testing::Values (
        ListCase { "Empty", {}, "" },
        ListCase { "SubFolderBetween", { "a.preset", "Drums/x.preset", "z.preset" }, "a=1 Drums[x=2] z=3" },
        ListCase { "OnlyPresetFilesOneLevelDown",
                   { "notes.txt", "Loud.PRESET", "Kit/snare.preset", "Kit/readme.txt", "Kit/Deep/hidden.preset" },
                   "Kit[snare=1] Loud=2" },
        ListCase { "EmptyFolderStillASubMenu", { "Empty/notes.txt", "b.preset" }, "b=1 Empty[]" },
        ListCase { "LetterCaseIgnoredInOrder", { "b.preset", "A.preset", "c.preset" }, "A=1 b=2 c=3" },
        ListCase { "SameNameTwice", { "Kick.preset", "Drums/Kick.preset" }, "Drums[Kick=1] Kick=2" }),
    ByLabel());

// Links that lead out of the preset folder are not offered, as the preset
// list leaves them out; the IDs keep following the list.
TEST_F (PresetBarRig, LinksLeadingOutOfThePresetFolderAreNotOffered)
{
    namespace fs = std::filesystem;
    // Two presets outside the preset folder. Escape is reachable only through the folder link
    // "Outside", and Real only through the file link "Linked.preset".
    writeText (outside.folder.getChildFile ("Escape.preset"), presetText (0.9f));
    writeText (outside.folder.getChildFile ("Real.preset"), presetText (0.9f));
    writeThreePresets();
    const auto root = stdPath (presetFolder());
    fs::create_directory_symlink (stdPath (outside.folder), root / "Outside");
    fs::create_symlink (stdPath (outside.folder.getChildFile ("Real.preset")), root / "Linked.preset");
    // A relative link target resolves against the link's own directory, so Inner.preset points at
    // root/Drums/x.preset and stays inside the folder.
    fs::create_symlink ("Drums/x.preset", root / "Inner.preset");
    // z is current, so Previous moves to the item just before z.
    setCurrentName ("z");
    openEditor();

    juce::StringArray items;
    for (int i = 0; i < box().getNumItems(); ++i)
    {
        items.add (box().getItemText (i));
        EXPECT_EQ (box().getItemId (i), i + 1) << i;
    }

    // Drums (holding x) sorts before Inner, which puts x second. Outside and Linked are left out
    // entirely.
    EXPECT_EQ (listed (items), "a|x|Inner|z");
    EXPECT_EQ (listed (items), listed (presets().getAllPresets()));

    // Previous from z (ID 4) lands on Inner (ID 3). The depth loaded is 0.2, x's, because Inner is
    // a link to Drums/x.preset.
    click ("Previous Preset Button");
    EXPECT_EQ (shown(), "Inner#3");
    EXPECT_FLOAT_EQ (depth(), 0.2f);
}

//==============================================================================
struct OpenCase
{
    std::string label;
    juce::String currentName;
    // Expected shown() right after opening, "text#ID".
    std::string shown;
};

class PresetBoxOnOpen : public PresetBarRig, public testing::WithParamInterface<OpenCase>
{
};

TEST_P (PresetBoxOnOpen, ShowsTheCurrentNameAndLoadsNothing)
{
    // writeThreePresets gives depths 0.1–0.3. Setting 0.9 makes any load during opening visible in
    // depth().
    writeThreePresets();
    setCurrentName (GetParam().currentName);
    setDepth (0.9f);

    openEditor();

    EXPECT_EQ (shown(), GetParam().shown);
    EXPECT_FLOAT_EQ (depth(), 0.9f);
    // The current name is left exactly as set, even when the box cannot select it.
    EXPECT_EQ (presets().getCurrentPreset(), GetParam().currentName);
}

// NotListed shows its name with ID 0. CaseDiffers shows "A#0": although the list sorts ignoring
// case, "A" does not select the listed "a".
INSTANTIATE_TEST_SUITE_P (Names, PresetBoxOnOpen,
                          testing::Values (OpenCase { "NoName", "", "#0" }, OpenCase { "TopLevel", "z", "z#3" },
                                           OpenCase { "InSubMenu", "x", "x#2" },
                                           OpenCase { "NotListed", "Gone", "Gone#0" },
                                           OpenCase { "CaseDiffers", "A", "A#0" }),
                          ByLabel());

//==============================================================================
TEST_F (PresetBarRig, PickingAnItemLoadsThatPreset)
{
    writeThreePresets();
    openEditor();

    // sendNotificationSync runs the box's change handling before setSelectedId returns, so the
    // load can be checked at once. ID 2 is x in Drums.
    box().setSelectedId (2, juce::sendNotificationSync);

    EXPECT_EQ (presets().getCurrentPreset(), "x");
    EXPECT_FLOAT_EQ (depth(), 0.2f);
    EXPECT_EQ (shown(), "x#2");
}

//==============================================================================
struct StepCase
{
    std::string label;
    juce::String currentName;
    juce::String buttonName;
    std::string shown;
    // Depth expected after the step, i.e. the depth of the preset it loads.
    float depth;
};

class PresetSteps : public PresetBarRig, public testing::WithParamInterface<StepCase>
{
};

// Each case starts from a, x, z with the given current name, clicks one step button, then checks
// the box and the loaded state.
TEST_P (PresetSteps, LoadTheNeighbourAndSelectIt)
{
    writeThreePresets();
    setCurrentName (GetParam().currentName);
    openEditor();

    // The step selects without a change message, so the preset is not loaded
    // a second time through the box.
    struct ChangeCounter : juce::ComboBox::Listener
    {
        // Counts every change message the box sends while the step runs.
        void comboBoxChanged (juce::ComboBox*) override { ++changes; }
        int changes = 0;
    } counter;

    box().addListener (&counter);
    click (GetParam().buttonName);
    // Runs the message loop for 30 ms, so a change message posted asynchronously would still reach
    // the counter before it is removed.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    box().removeListener (&counter);

    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (shown(), GetParam().shown);
    EXPECT_FLOAT_EQ (depth(), GetParam().depth);
    // The current preset is the shown text before '#', e.g. "x#2" gives "x".
    EXPECT_EQ (presets().getCurrentPreset(), juce::String (GetParam().shown).upToFirstOccurrenceOf ("#", false, false));
}

// Steps wrap at both ends: Next from z goes to a, and Previous from a goes to z. An unlisted name
// ("Gone") or no name at all starts Next at the first item and Previous at the last.
INSTANTIATE_TEST_SUITE_P (
    AroundTheList, PresetSteps,
    testing::Values (StepCase { "NextIntoSubMenu", "a", "Next Preset Button", "x#2", 0.2f },
                     StepCase { "NextOutOfSubMenu", "x", "Next Preset Button", "z#3", 0.3f },
                     StepCase { "NextWrapsToFirst", "z", "Next Preset Button", "a#1", 0.1f },
                     StepCase { "NextFromUnlisted", "Gone", "Next Preset Button", "a#1", 0.1f },
                     StepCase { "PreviousIntoSubMenu", "z", "Previous Preset Button", "x#2", 0.2f },
                     StepCase { "PreviousWrapsToLast", "a", "Previous Preset Button", "z#3", 0.3f },
                     StepCase { "PreviousFromUnlisted", "", "Previous Preset Button", "z#3", 0.3f }),
    ByLabel());

// With no preset files, both buttons leave the box at "#0" and the depth at 0.9.
TEST_F (PresetBarRig, StepsWithoutPresetsSelectNothing)
{
    setDepth (0.9f);
    openEditor();

    for (const auto* name : { "Next Preset Button", "Previous Preset Button" })
    {
        click (name);
        EXPECT_EQ (shown(), "#0") << name;
        EXPECT_FLOAT_EQ (depth(), 0.9f) << name;
    }
}

// No current name is set, so the first Next picks a. Four steps over three presets wrap around
// back to a.
TEST_F (PresetBarRig, StepsWalkTheWholeListAndComeBack)
{
    writeThreePresets();
    openEditor();

    juce::StringArray visited;

    for (int i = 0; i < 4; ++i)
    {
        click ("Next Preset Button");
        visited.add (box().getText());
    }

    EXPECT_EQ (listed (visited), "a|x|z|a");
}

//==============================================================================
struct SaveCase
{
    std::string label;
    juce::String currentName;
    // The scripted reply for each dialog: its name, the button to press, and optionally the text
    // to put in the name field.
    std::vector<DialogAnswer> answers;
    // Names of the dialogs expected to appear, in order.
    juce::StringArray dialogsSeen;
    // "Stored" marks a file written by writeThreePresets that must be left untouched; the check
    // below tells it by its depth not being 0.75.
    std::map<std::string, std::string> storedNames; // file -> stored "presetName"; "<no preset file>" if none
    std::string menuAfter;
    // Empty means the box must show what it showed before the click.
    std::string shownAfter;
};

class PresetSave : public PresetBarRig, public testing::WithParamInterface<SaveCase>
{
};

TEST_P (PresetSave, WritesOnlyWhatTheDialogsConfirm)
{
    writeThreePresets();
    setCurrentName (GetParam().currentName);
    openEditor();
    // Set after opening so the live depth, 0.75, differs from every file's depth. A file the save
    // writes can then be told by its 0.75.
    setDepth (0.75f);
    // Kept for the cases whose shownAfter is empty.
    const auto shownBefore = shown();

    {
        // The script exists only for this block: the click and the checks on the dialogs it met.
        const DialogScript script (GetParam().answers);
        click ("Save Button");

        EXPECT_EQ (listed (script.seenNames()), listed (GetParam().dialogsSeen));
        ASSERT_FALSE (script.seen().empty());
        // The save dialog opens with the current name in its field, or empty when there is none.
        EXPECT_EQ (script.seen().front().nameFieldText, GetParam().currentName);

        for (const auto& dialog : script.seen())
            EXPECT_TRUE (dialog.drawnByPresetLookAndFeel) << dialog.name;
    }

    for (const auto& [file, name] : GetParam().storedNames)
    {
        const auto preset = stored (juce::String (file));
        EXPECT_EQ (preset.name, name) << file;

        // A file written now holds the live state; an untouched one its own.
        if (name == "Stored")
        {
            // An untouched file keeps its own depth, 0.1–0.3, so it can never read 0.75.
            EXPECT_NE (preset.depth, 0.75f) << file;
        }
        else if (name != "<no preset file>")
        {
            EXPECT_FLOAT_EQ (preset.depth, 0.75f) << file;
        }
    }

    EXPECT_EQ (menu(), GetParam().menuAfter);
    EXPECT_EQ (shown(), GetParam().shownAfter.empty() ? shownBefore : GetParam().shownAfter);
}

// NewName: Bass sorts between a and Drums, so x becomes ID 3 and z becomes ID 4. A listed name
// asks to overwrite first, and so does keeping the current name. "x" exists only in Drums, yet
// still asks, and the save writes a top-level x.preset. "Z" differs from z in case, so it is new
// and asks nothing. An empty name writes no ".preset" file.
INSTANTIATE_TEST_SUITE_P (
    Dialogs, PresetSave,
    testing::Values (SaveCase { "NewName",
                                "a",
                                { { saveDialog, "Save", juce::String ("Bass") } },
                                { saveDialog },
                                { { "Bass.preset", "Bass" }, { "a.preset", "Stored" } },
                                "a=1 Bass=2 Drums[x=3] z=4",
                                "#0" },
                     SaveCase { "CancelledNameDialog",
                                "z",
                                { { saveDialog, "Cancel", juce::String ("Bass") } },
                                { saveDialog },
                                { { "Bass.preset", "<no preset file>" }, { "z.preset", "Stored" } },
                                "a=1 Drums[x=2] z=3",
                                "" },
                     SaveCase { "ListedNameConfirmed",
                                "a",
                                { { saveDialog, "Save", juce::String ("z") }, { overwriteDialog, "Save" } },
                                { saveDialog, overwriteDialog },
                                { { "z.preset", "z" }, { "a.preset", "Stored" } },
                                "a=1 Drums[x=2] z=3",
                                "#0" },
                     SaveCase { "ListedNameCancelled",
                                "a",
                                { { saveDialog, "Save", juce::String ("z") }, { overwriteDialog, "Cancel" } },
                                { saveDialog, overwriteDialog },
                                { { "z.preset", "Stored" } },
                                "a=1 Drums[x=2] z=3",
                                "" },
                     SaveCase { "CurrentNameKept",
                                "a",
                                { { saveDialog, "Save" }, { overwriteDialog, "Save" } },
                                { saveDialog, overwriteDialog },
                                { { "a.preset", "a" } },
                                "a=1 Drums[x=2] z=3",
                                "#0" },
                     SaveCase { "NameOnlyInSubFolder",
                                "",
                                { { saveDialog, "Save", juce::String ("x") }, { overwriteDialog, "Save" } },
                                { saveDialog, overwriteDialog },
                                { { "x.preset", "x" }, { "Drums/x.preset", "Stored" } },
                                "a=1 Drums[x=2] x=3 z=4",
                                "#0" },
                     SaveCase { "ListedNameInOtherCaseIsNew",
                                "",
                                { { saveDialog, "Save", juce::String ("Z") } },
                                { saveDialog },
                                { { "Z.preset", "Z" }, { "z.preset", "Stored" } },
                                "a=1 Drums[x=2] z=3 Z=4",
                                "#0" },
                     SaveCase { "EmptyNameSavesNothing",
                                "",
                                { { saveDialog, "Save", juce::String() } },
                                { saveDialog },
                                { { ".preset", "<no preset file>" } },
                                "a=1 Drums[x=2] z=3",
                                "#0" }),
    ByLabel());

// With no presets and no current name, the saved preset becomes current and is the only one
// listed.
TEST_F (PresetBarRig, SavedPresetIsTheCurrentOne)
{
    openEditor();

    const DialogScript script ({ { saveDialog, "Save", juce::String ("Bass") } });
    click ("Save Button");

    EXPECT_EQ (presets().getCurrentPreset(), "Bass");
    EXPECT_EQ (listed (presets().getAllPresets()), "Bass");
}

//==============================================================================
struct DeleteCase
{
    std::string label;
    juce::String currentName;
    // Button pressed in the delete dialog.
    juce::String button;
    // For each file, whether it must exist after the click.
    std::map<std::string, bool> filesAfter;
    juce::String currentAfter;
    std::string menuAfter;
    std::string shownAfter;
};

class PresetDelete : public PresetBarRig, public testing::WithParamInterface<DeleteCase>
{
};

TEST_P (PresetDelete, RemovesTheCurrentTopLevelFileOnlyWhenConfirmed)
{
    writeThreePresets();
    setCurrentName (GetParam().currentName);
    openEditor();

    {
        const DialogScript script ({ { deleteDialog, GetParam().button } });
        click ("Delete Button");

        EXPECT_EQ (listed (script.seenNames()), listed ({ deleteDialog }));
        // Emptiness is checked first, so front() is never called on an empty list.
        EXPECT_TRUE (! script.seen().empty() && script.seen().front().drawnByPresetLookAndFeel);
    }

    for (const auto& [file, exists] : GetParam().filesAfter)
        EXPECT_EQ (presetFolder().getChildFile (juce::String (file)).existsAsFile(), exists) << file;

    EXPECT_EQ (presets().getCurrentPreset(), GetParam().currentAfter);
    EXPECT_EQ (menu(), GetParam().menuAfter);
    EXPECT_EQ (shown(), GetParam().shownAfter);
}

// Confirmed deletes z, clears the current name and leaves the box at "#0". Cancelled changes
// nothing and keeps "z#3". With x current, Drums/x.preset survives and the name stays "x", but the
// box shows "#0". With no current preset, no file is removed. In every case the delete dialog
// appears.
INSTANTIATE_TEST_SUITE_P (
    Dialogs, PresetDelete,
    testing::Values (
        DeleteCase { "Confirmed",
                     "z",
                     "Delete",
                     { { "z.preset", false }, { "a.preset", true } },
                     "",
                     "a=1 Drums[x=2]",
                     "#0" },
        DeleteCase { "Cancelled", "z", "Cancel", { { "z.preset", true } }, "z", "a=1 Drums[x=2] z=3", "z#3" },
        DeleteCase { "OnlyInSubFolder",
                     "x",
                     "Delete",
                     { { "Drums/x.preset", true } },
                     "x",
                     "a=1 Drums[x=2] z=3",
                     "#0" },
        DeleteCase { "NoCurrentPreset",
                     "",
                     "Delete",
                     { { "a.preset", true }, { "Drums/x.preset", true }, { "z.preset", true } },
                     "",
                     "a=1 Drums[x=2] z=3",
                     "#0" }),
    ByLabel());

//==============================================================================
// The host may close the editor while a dialog's modal loop runs inside the
// click: the dialog goes as if cancelled, lets go of the editor's
// look-and-feel before that is destroyed, and nothing is saved or deleted.
struct ClosingCase
{
    std::string label;
    juce::String buttonName;
    // The answer the dialog would act on if it ran to its end.
    DialogAnswer answer;
};

class EditorClosedDuringDialog : public PresetBarRig, public testing::WithParamInterface<ClosingCase>
{
};

TEST_P (EditorClosedDuringDialog, EndsTheDialogAndChangesNothing)
{
    writeThreePresets();
    setCurrentName ("z");
    openEditor();
    // Taken before the click; compared afterwards to prove no file was added, removed or changed.
    const auto filesBefore = snapshot (presetFolder());

    auto dialogEnded = false;
    auto lookAndFeelReleased = false;

    // The callback receives the dialog while it runs. It destroys the editor first, then records
    // whether the dialog's modal state ended and whether its look-and-feel is still a
    // PresetLookAndFeel.
    const DialogScript script ({ GetParam().answer },
                               [&] (juce::AlertWindow& dialog)
                               {
                                   editor.reset();
                                   // isCurrentlyModal(false) returning false means destroying the
                                   // editor ended the dialog's modal state.
                                   dialogEnded = ! dialog.isCurrentlyModal (false);
                                   lookAndFeelReleased =
                                       dynamic_cast<PresetLookAndFeel*> (&dialog.getLookAndFeel()) == nullptr;
                               });

    button (GetParam().buttonName).onClick();

    // The callback reset the editor inside the click.
    EXPECT_EQ (editor, nullptr);
    EXPECT_TRUE (dialogEnded);
    EXPECT_TRUE (lookAndFeelReleased);
    EXPECT_EQ (snapshot (presetFolder()), filesBefore);
    // The current name is untouched, even in the Save case, whose scripted answer names Bass.
    EXPECT_EQ (presets().getCurrentPreset(), "z");
}

INSTANTIATE_TEST_SUITE_P (
    Dialogs, EditorClosedDuringDialog,
    testing::Values (ClosingCase { "Save", "Save Button", { saveDialog, "Save", juce::String ("Bass") } },
                     ClosingCase { "Delete", "Delete Button", { deleteDialog, "Delete" } }),
    ByLabel());
} // namespace
} // namespace zelk::test
