// Save and Delete of a real editor over real preset files, with their
// dialogs answered inside the modal loops, and the host closing the editor
// while a dialog is up.
#include "PresetBarRig.h"

#include <filesystem>

namespace zelk::test
{
namespace
{
// These names must match, character for character, the names the dialogs carry, because
// DialogScript finds its answers by them.
const juce::String saveDialog { "Save Preset" };
const juce::String overwriteDialog { "overwrite" };
const juce::String deleteDialog { "Confrim delete" };
const juce::String noticeDialog { "notice" };

//==============================================================================
struct SaveCase
{
    std::string label;
    juce::String currentName;
    // One answer per dialog expected, giving the dialog name, the button to press and, for the
    // save dialog, the text to type.
    std::vector<DialogAnswer> answers;
    juce::StringArray dialogsSeen;
    // A file that reads back named "Stored" is one the test setup wrote and the click left
    // untouched.
    std::map<std::string, std::string> storedNames; // file -> stored "presetName"; "<no preset file>" if none
    // The menu as its items and their IDs; brackets hold a sub-folder's entries, and IDs are
    // renumbered in list order.
    std::string menuAfter;
    // The box's text and its selected ID; empty means it must be unchanged from before the click.
    std::string shownAfter;
};

// gtest calls this to print a failing row by label and answer count instead of its raw bytes.
void PrintTo (const SaveCase& c, std::ostream* os)
{
    *os << c.label << " from '" << c.currentName << "', " << c.answers.size() << " dialog answers";
}

class PresetSave : public PresetBarRig, public testing::WithParamInterface<SaveCase>
{
};

TEST_P (PresetSave, WritesOnlyWhatTheDialogsConfirm)
{
    writeThreePresets();
    setCurrentName (GetParam().currentName);
    openEditor();
    // A depth that differs from the stored presets makes any file the save writes recognisable by
    // its 0.75.
    setDepth (0.75f);
    const auto shownBefore = shown();

    {
        // The script answers dialogs inside the modal loops the click runs; its block ends before
        // the files are inspected.
        const DialogScript script (GetParam().answers);
        click ("Save Button");

        EXPECT_EQ (listed (script.seenNames()), listed (GetParam().dialogsSeen));
        ASSERT_FALSE (script.seen().empty());
        // The name field opens holding the current preset name, or empty when no preset is
        // current.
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
            // An untouched file keeps its own depth, not the live 0.75.
            EXPECT_NE (preset.depth, 0.75f) << file;
        }
        else if (name != "<no preset file>")
        {
            // A file written now holds the live depth.
            EXPECT_FLOAT_EQ (preset.depth, 0.75f) << file;
        }
    }

    EXPECT_EQ (menu(), GetParam().menuAfter);
    // With no expected text given, the box must show what it showed before the click.
    EXPECT_EQ (shown(), GetParam().shownAfter.empty() ? shownBefore : GetParam().shownAfter);
}

// In NewName, Bass sorts between a and Drums, so the IDs shift to a=1, Bass=2, x=3, z=4 and the
// box shows "Bass#2".
INSTANTIATE_TEST_SUITE_P (
    Dialogs, PresetSave,
    testing::Values (SaveCase { "NewName",
                                "a",
                                { { saveDialog, "Save", juce::String ("Bass") } },
                                { saveDialog },
                                { { "Bass.preset", "Bass" }, { "a.preset", "Stored" } },
                                "a=1 Bass=2 Drums[x=3] z=4",
                                "Bass#2" },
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
                                "z#3" },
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
                                "a#1" },
                     // Nothing at the top is replaced: no question.
                     SaveCase { "NameOnlyInSubFolder",
                                "",
                                { { saveDialog, "Save", juce::String ("x") } },
                                { saveDialog },
                                { { "x.preset", "x" }, { "Drums/x.preset", "Stored" } },
                                "a=1 Drums[x=2] x=3 z=4",
                                "x#3" },
                     SaveCase { "CurrentInSubFolderSavedUnderItsName",
                                "x",
                                { { saveDialog, "Save" } },
                                { saveDialog },
                                { { "x.preset", "x" }, { "Drums/x.preset", "Stored" } },
                                "a=1 Drums[x=2] x=3 z=4",
                                "x#3" },
                     SaveCase { "ListedNameInOtherCaseIsNew",
                                "",
                                { { saveDialog, "Save", juce::String ("Z") } },
                                { saveDialog },
                                { { "Z.preset", "Z" }, { "z.preset", "Stored" } },
                                // Names differing in letter case only: by their bytes.
                                "a=1 Drums[x=2] Z=3 z=4",
                                "Z#3" },
                     SaveCase { "EmptyNameSavesNothing",
                                "",
                                { { saveDialog, "Save", juce::String() } },
                                { saveDialog },
                                { { ".preset", "<no preset file>" } },
                                "a=1 Drums[x=2] z=3",
                                "#0" }),
    ByLabel());

// Starting with no presets, a save of Bass makes Bass both the current preset and the only one
// listed.
TEST_F (PresetBarRig, SavedPresetIsTheCurrentOne)
{
    openEditor();

    const DialogScript script ({ { saveDialog, "Save", juce::String ("Bass") } });
    click ("Save Button");

    EXPECT_EQ (presets().getCurrentPreset(), "Bass");
    EXPECT_EQ (listed (presets().getAllPresets()), "Bass");
}

// A save replaces whatever sits at the top of the preset folder under the
// typed name, listed or not: on a file system that ignores letter case
// "BASS" is the listed "Bass", and here a link leading out of the folder
// (which the list leaves out) is such an entry. Saving over it asks first.
TEST_F (PresetBarRig, SavingOverAnUnlistedTopLevelEntryAsksFirst)
{
    // A preset outside the folder, with depth 0.9, is the link's target and must never be
    // overwritten.
    const auto outsidePreset = writeText (outside.folder.getChildFile ("Real.preset"), presetText (0.9f));
    writeThreePresets();
    const auto link = presetFolder().getChildFile ("Linked.preset");
    std::filesystem::create_symlink (stdPath (outsidePreset), stdPath (link));
    // The list leaves the link out, so the overwrite question comes only from what sits in the
    // folder under that name.
    ASSERT_FALSE (presets().getAllPresets().contains ("Linked"));
    openEditor();

    // Cancel runs first and must leave the link in place; Save then replaces the link itself with
    // a regular file.
    for (const juce::String answer : { "Cancel", "Save" })
    {
        const DialogScript script ({ { saveDialog, "Save", juce::String ("Linked") }, { overwriteDialog, answer } });
        click ("Save Button");

        EXPECT_EQ (listed (script.seenNames()), listed ({ saveDialog, overwriteDialog })) << answer;
        EXPECT_EQ (link.isSymbolicLink(), answer == "Cancel") << answer;
    }

    // The replaced entry now holds the editor's live depth.
    EXPECT_FLOAT_EQ (stored ("Linked.preset").depth, depth()) << "confirmed: the live state is written";
    EXPECT_EQ (outsidePreset.loadFileAsString(), presetText (0.9f)) << "the link's target is never written";
}

//==============================================================================
// Delete asks only when it will delete the current entry's own file, at the
// top of the preset folder; otherwise a notice says why nothing is deleted.
struct DeleteCase
{
    std::string label;
    juce::String currentName;
    // Extra files written at depth 0.5 beside the three the setup writes.
    std::vector<std::string> moreFiles; // beside a, Drums/x and z
    DialogAnswer answer;
    // The reason text a notice shows; empty when the delete question comes instead of a notice.
    juce::String noticeReason; // what a notice says; "" where the question comes
    // Path relative to the preset folder, mapped to whether that file must still exist after the
    // click.
    std::map<std::string, bool> filesAfter;
    juce::String currentAfter;
    std::string menuAfter;
    std::string shownAfter;
};

// Prints a failing row as its label, the current name and the button pressed.
void PrintTo (const DeleteCase& c, std::ostream* os)
{
    *os << c.label << ": '" << c.currentName << "', " << c.answer.button;
}

class PresetDelete : public PresetBarRig, public testing::WithParamInterface<DeleteCase>
{
};

TEST_P (PresetDelete, RemovesTheCurrentTopLevelFileOnlyWhenConfirmed)
{
    writeThreePresets();
    for (const auto& file : GetParam().moreFiles)
        writePreset (juce::String (file), 0.5f);
    setCurrentName (GetParam().currentName);
    openEditor();

    {
        const DialogScript script ({ GetParam().answer });
        click ("Delete Button");

        // Exactly one dialog appears: the delete question or the notice, never both.
        EXPECT_EQ (listed (script.seenNames()), listed ({ GetParam().answer.dialogName }));
        ASSERT_FALSE (script.seen().empty());
        EXPECT_TRUE (script.seen().front().drawnByPresetLookAndFeel);
        EXPECT_EQ (script.seen().front().noticeReason, GetParam().noticeReason);
        // The "NOT DELETED" heading goes with a notice only; the question has an empty heading.
        EXPECT_EQ (script.seen().front().noticeHeading, GetParam().noticeReason.isEmpty() ? "" : "NOT DELETED");
    }

    for (const auto& [file, exists] : GetParam().filesAfter)
        EXPECT_EQ (presetFolder().getChildFile (juce::String (file)).existsAsFile(), exists) << file;

    EXPECT_EQ (presets().getCurrentPreset(), GetParam().currentAfter);
    EXPECT_EQ (menu(), GetParam().menuAfter);
    EXPECT_EQ (shown(), GetParam().shownAfter);
}

// Confirming names the delete question; acknowledging names the notice, whose only button is OK.
const DialogAnswer confirmDelete { deleteDialog, "Delete" };
const DialogAnswer acknowledge { noticeDialog, "OK" };

// Confirmed clears the current name and renumbers the menu, so the box shows "#0";
// CurrentNameNotListed keeps "Gone" but with ID 0.
INSTANTIATE_TEST_SUITE_P (
    Dialogs, PresetDelete,
    testing::Values (DeleteCase { "Confirmed",
                                  "z",
                                  {},
                                  confirmDelete,
                                  "",
                                  { { "z.preset", false }, { "a.preset", true } },
                                  "",
                                  "a=1 Drums[x=2]",
                                  "#0" },
                     DeleteCase { "Cancelled",
                                  "z",
                                  {},
                                  { deleteDialog, "Cancel" },
                                  "",
                                  { { "z.preset", true } },
                                  "z",
                                  "a=1 Drums[x=2] z=3",
                                  "z#3" },
                     DeleteCase { "OnlyInSubFolder",
                                  "x",
                                  {},
                                  acknowledge,
                                  "x\nPRESETS IN SUB-FOLDERS\nAREN'T DELETED HERE",
                                  { { "Drums/x.preset", true } },
                                  "x",
                                  "a=1 Drums[x=2] z=3",
                                  "x#2" },
                     DeleteCase { "NoCurrentPreset",
                                  "",
                                  {},
                                  acknowledge,
                                  "NO PRESET IS LOADED",
                                  { { "a.preset", true }, { "Drums/x.preset", true }, { "z.preset", true } },
                                  "",
                                  "a=1 Drums[x=2] z=3",
                                  "#0" },
                     DeleteCase { "CurrentNameNotListed",
                                  "Gone",
                                  {},
                                  acknowledge,
                                  "Gone\nIS NOT IN THE PRESET FOLDER",
                                  { { "a.preset", true }, { "Drums/x.preset", true }, { "z.preset", true } },
                                  "Gone",
                                  "a=1 Drums[x=2] z=3",
                                  "Gone#0" },
                     // A state that names a preset listed twice but not which file: which
                     // one the user means is unknown, so neither is deleted.
                     DeleteCase { "NameListedTwiceWithoutItsFile",
                                  "x",
                                  { "x.preset" },
                                  acknowledge,
                                  "x\nIS LISTED MORE THAN ONCE:\nCHOOSE IT FROM THE LIST FIRST",
                                  { { "x.preset", true }, { "Drums/x.preset", true } },
                                  "x",
                                  "a=1 Drums[x=2] x=3 z=4",
                                  "x#2" }),
    ByLabel());

//==============================================================================
// The host may close the editor while a dialog's modal loop runs inside the
// click: the dialog goes as if cancelled, every dialog of the click lets go
// of the editor's look-and-feel before that is destroyed (and is told so),
// and nothing is saved or deleted.
struct ClosingCase
{
    std::string label;
    juce::String buttonName;
    // The callback closes the editor when the dialog of the last answer appears, so every row
    // needs at least one answer, as PrintTo also assumes.
    std::vector<DialogAnswer> answers; // the editor closes while the last one is up
    // z by default; the notice case uses x, which lives only in a sub-folder, so that Delete
    // brings up the notice.
    juce::String currentName = "z";
};

void PrintTo (const ClosingCase& c, std::ostream* os)
{
    *os << c.label << ": " << c.answers.back().dialogName << " dialog from " << c.buttonName;
}

// A child put into a dialog that remembers whether the look it was last told
// of is the preset look. A dialog whose look-and-feel object is destroyed
// while it still holds it is never told, and keeps what it took from a look
// that is gone (JUCE asserts in the look's destructor in debug builds).
class LookWatcher : public juce::Component
{
public:
    // The watcher joins the dialog as a hidden child and records at once which look it inherits
    // from it.
    explicit LookWatcher (juce::AlertWindow& dialogToWatch) : dialogName (dialogToWatch.getName())
    {
        dialogToWatch.addChildComponent (this);
        update();
    }

    // JUCE calls this when the look reaching the component changes, including a change passed down
    // from its parent dialog.
    void lookAndFeelChanged() override { update(); }

    const juce::String dialogName;
    bool toldPresetLook = false;

private:
    // True only while the look this component resolves to is a PresetLookAndFeel.
    void update() { toldPresetLook = dynamic_cast<PresetLookAndFeel*> (&getLookAndFeel()) != nullptr; }
};

class EditorClosedDuringDialog : public PresetBarRig, public testing::WithParamInterface<ClosingCase>
{
};

// The callback runs for every dialog the click shows; only at the last one does it destroy the
// editor and record how that dialog was left.
TEST_P (EditorClosedDuringDialog, EndsTheDialogAndChangesNothing)
{
    writeThreePresets();
    setCurrentName (GetParam().currentName);
    openEditor();
    const auto filesBefore = snapshot (presetFolder());

    // These flags are set inside the callback and checked once the click has returned.
    auto dialogEnded = false;
    auto lookAndFeelReleased = false;
    // The watchers outlive the script and every dialog, so their flags can still be read
    // afterwards.
    std::vector<std::unique_ptr<LookWatcher>> watchers;

    const DialogScript script (GetParam().answers,
                               [&] (juce::AlertWindow& dialog)
                               {
                                   watchers.push_back (std::make_unique<LookWatcher> (dialog));
                                   // An ASSERT inside the lambda returns only from the lambda, not
                                   // from the test.
                                   ASSERT_TRUE (watchers.back()->toldPresetLook) << dialog.getName();

                                   // Earlier dialogs are only watched; the editor is closed while
                                   // the last expected dialog is modal.
                                   if (watchers.size() < GetParam().answers.size())
                                       return;

                                   // The editor is destroyed while its dialog is still modal; the
                                   // dialog must then have left its modal state and given up the
                                   // preset look.
                                   editor.reset();
                                   dialogEnded = ! dialog.isCurrentlyModal (false);
                                   lookAndFeelReleased =
                                       dynamic_cast<PresetLookAndFeel*> (&dialog.getLookAndFeel()) == nullptr;
                               });

    // The button's handler is called directly and returns only after every modal loop of the click
    // has ended.
    button (GetParam().buttonName).onClick();

    EXPECT_EQ (editor, nullptr);
    EXPECT_EQ (script.seen().size(), GetParam().answers.size());
    EXPECT_TRUE (dialogEnded);
    EXPECT_TRUE (lookAndFeelReleased);

    for (const auto& watcher : watchers)
        EXPECT_FALSE (watcher->toldPresetLook) << watcher->dialogName << " still holds the editor's look";

    // The folder's snapshot and the current preset name must match what they were before the
    // click.
    EXPECT_EQ (snapshot (presetFolder()), filesBefore);
    EXPECT_EQ (presets().getCurrentPreset(), GetParam().currentName);
}

// In the last case the name "a/b" is refused, so a second save dialog appears and the editor is
// closed while it is up.
INSTANTIATE_TEST_SUITE_P (
    Dialogs, EditorClosedDuringDialog,
    testing::Values (ClosingCase { "Save", "Save Button", { { saveDialog, "Save", juce::String ("Bass") } } },
                     ClosingCase { "Delete", "Delete Button", { { deleteDialog, "Delete" } } },
                     ClosingCase { "NoticeOfDelete", "Delete Button", { { noticeDialog, "OK" } }, "x" },
                     ClosingCase { "OverwriteOverSave",
                                   "Save Button",
                                   { { saveDialog, "Save", juce::String ("z") }, { overwriteDialog, "Save" } } },
                     ClosingCase { "SaveSayingWhyANameWasRefused",
                                   "Save Button",
                                   { { saveDialog, "Save", juce::String ("a/b") },
                                     { saveDialog, "Save", juce::String ("Bass") } } }),
    ByLabel());
} // namespace
} // namespace zelk::test
