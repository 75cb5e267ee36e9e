// The preset bar while the preset folder changes under it (another instance
// saving, a file manager renaming or removing, a pack installed) and while
// the host changes the state: the box, its menu, Next, Previous and Delete
// agree with the folder as it is when the user acts, and act on the entry the
// box shows. A preset picked that can't be loaded leaves the box showing what
// is loaded, and a notice says why. Save asks only when it replaces a file.
#include "CreateDeleteAlertWindow.h"
#include "OrdinaryFileRights.h"
#include "PresetBarRig.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zelk::test
{
namespace
{
namespace fs = std::filesystem;

const juce::String saveDialog { "Save Preset" };
const juce::String overwriteDialog { "overwrite" };
const juce::String deleteDialog { "Confrim delete" };
const juce::String noticeDialog { "notice" };

class PresetFolderChanges : public PresetBarRig
{
protected:
    // Presets A (0.1), B (0.2) and C (0.3); the editor opens on B, loaded
    // through the box.
    void openOnB()
    {
        writePreset ("A.preset", 0.1f);
        writePreset ("B.preset", 0.2f);
        writePreset ("C.preset", 0.3f);
        openEditor();
        box().setSelectedId (2, juce::sendNotificationSync);
        ASSERT_EQ (shown(), "B#2");
        ASSERT_FLOAT_EQ (depth(), 0.2f);
    }

    // As another instance saves, or a file manager copies a file in.
    void addFromOutside (const juce::String& relativePath, float presetDepth)
    {
        writePreset (relativePath, presetDepth);
    }

    // The box as the user sees it when the menu opens: built from the folder.
    std::string menuAsOpened()
    {
        box().showPopup();
        juce::PopupMenu::dismissAllActiveMenus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        return menu();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        PresetBarRig::TearDown();
    }
};

// Another instance saves AA while the editor shows B: Next goes on from B to
// C in the folder as it is now, and Previous back to B and then to AA; the box
// shows each entry loaded.
TEST_F (PresetFolderChanges, NextAndPreviousStepThroughTheFolderAsItIsNow)
{
    openOnB();
    addFromOutside ("AA.preset", 0.15f);

    const std::pair<const char*, std::pair<std::string, float>> steps[] = {
        { "Next Preset Button", { "C#4", 0.3f } },
        { "Previous Preset Button", { "B#3", 0.2f } },
        { "Previous Preset Button", { "AA#2", 0.15f } },
    };

    for (const auto& [button, expected] : steps)
    {
        click (button);
        EXPECT_EQ (shown(), expected.first) << button;
        EXPECT_FLOAT_EQ (depth(), expected.second) << button;
        EXPECT_EQ (presets().getCurrentPreset().toStdString() + "#"
                       + std::to_string (presets().getCurrentPresetIndex() + 1),
                   expected.first)
            << "the box shows the entry loaded";
    }

    EXPECT_EQ (menu(), "A=1 AA=2 B=3 C=4");
}

// The issue as a user met it: from A, another instance saves AA; Next loads
// AA and the box must say so, and Delete then deletes the entry the box
// shows, asked about while the box shows it.
TEST_F (PresetFolderChanges, DeleteRemovesTheEntryTheBoxShows)
{
    writePreset ("A.preset", 0.1f);
    writePreset ("B.preset", 0.2f);
    openEditor();
    click ("Next Preset Button");
    ASSERT_EQ (shown(), "A#1");

    addFromOutside ("AA.preset", 0.15f);
    click ("Next Preset Button");
    EXPECT_EQ (shown(), "AA#2");
    EXPECT_FLOAT_EQ (depth(), 0.15f);

    juce::String shownWhileAsked, askedAbout;
    {
        const DialogScript script ({ { deleteDialog, "Delete" } },
                                   [&] (juce::AlertWindow& dialog)
                                   {
                                       shownWhileAsked = box().getText();
                                       if (auto* question = dynamic_cast<CreateDeleteAlertWindow*> (&dialog))
                                           askedAbout = question->getPresetName();
                                   });
        click ("Delete Button");
        EXPECT_EQ (listed (script.seenNames()), listed ({ deleteDialog }));
    }

    EXPECT_EQ (shownWhileAsked, "AA");
    EXPECT_EQ (askedAbout, "AA") << "the question names the preset it deletes";
    EXPECT_FALSE (presetFolder().getChildFile ("AA.preset").exists());
    EXPECT_TRUE (presetFolder().getChildFile ("A.preset").existsAsFile());
    EXPECT_TRUE (presetFolder().getChildFile ("B.preset").existsAsFile());
    EXPECT_EQ (menu(), "A=1 B=2");
    EXPECT_EQ (shown(), "#0");
}

// Changes made while the box stood still: the menu opens on the folder as it
// is, with the current entry still marked; a renamed current preset is shown
// by the name it was loaded under, and Delete then deletes nothing (it is not
// in the folder under that name) and says so.
TEST_F (PresetFolderChanges, TheMenuOpensOnTheFolderAsItIs)
{
    openOnB();
    addFromOutside ("Pack/Init.preset", 0.5f);
    addFromOutside ("AA.preset", 0.15f);

    EXPECT_EQ (menuAsOpened(), "A=1 AA=2 B=3 C=4 Pack[Init=5]");
    EXPECT_EQ (shown(), "B#3");

    ASSERT_TRUE (presetFolder().getChildFile ("B.preset").moveFileTo (presetFolder().getChildFile ("Bee.preset")));
    EXPECT_EQ (menuAsOpened(), "A=1 AA=2 Bee=3 C=4 Pack[Init=5]");
    EXPECT_EQ (shown(), "B#0");

    {
        const DialogScript script ({ { noticeDialog, "OK" } });
        click ("Delete Button");
        ASSERT_EQ (listed (script.seenNames()), listed ({ noticeDialog }));
        EXPECT_EQ (script.seen().front().noticeReason, "B\nIS NOT IN THE PRESET FOLDER");
    }

    EXPECT_TRUE (presetFolder().getChildFile ("Bee.preset").existsAsFile());
    EXPECT_EQ (presets().getCurrentPreset(), "B");
}

// A host restoring its state while the editor is open: the box marks the
// entry the state now holds, the very file where a name is listed twice.
TEST_F (PresetFolderChanges, TheBoxFollowsAHostRestore)
{
    writePreset ("Drums/Kick.preset", 0.6f);
    writePreset ("Kick.preset", 0.7f);
    openEditor();

    box().setSelectedId (2, juce::sendNotificationSync);
    juce::MemoryBlock topKick;
    plugin().getStateInformation (topKick);
    box().setSelectedId (1, juce::sendNotificationSync);
    ASSERT_EQ (shown(), "Kick#1");

    plugin().setStateInformation (topKick.getData(), (int) topKick.getSize());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (shown(), "Kick#2");
    EXPECT_FLOAT_EQ (depth(), 0.7f);
}

//==============================================================================
// A preset picked from the menu that can't be loaded: the box goes on
// showing the preset loaded before, whose values and name the state keeps,
// and a notice gives RegularFile's reason.
struct BrokenPick
{
    std::string label;
    std::function<void (const juce::File&)> breakIt;
    juce::String reason;
};

void PrintTo (const BrokenPick& c, std::ostream* os) { *os << c.label; }

class PickingABrokenPreset : public PresetFolderChanges, public testing::WithParamInterface<BrokenPick>
{
};

TEST_P (PickingABrokenPreset, KeepsWhatIsLoadedAndSaysWhy)
{
    openOnB();
    GetParam().breakIt (presetFolder().getChildFile ("C.preset"));

    std::vector<SeenDialog> seen;
    {
        // Permissions bind as for an ordinary user (the test may run as root).
        const OrdinaryFileRights asAUser;
        const DialogScript script ({ { noticeDialog, "OK" } });
        box().setSelectedId (3, juce::sendNotificationSync);
        seen = script.seen();
    }

    ASSERT_EQ (seen.size(), 1u);
    EXPECT_EQ (seen[0].name, noticeDialog);
    EXPECT_EQ (seen[0].noticeHeading, "CANNOT LOAD PRESET");
    EXPECT_EQ (seen[0].noticeReason, "C\n" + GetParam().reason);
    EXPECT_TRUE (seen[0].drawnByPresetLookAndFeel);

    EXPECT_EQ (shown(), "B#2");
    EXPECT_FLOAT_EQ (depth(), 0.2f);
    EXPECT_EQ (presets().getCurrentPreset(), "B");
}

INSTANTIATE_TEST_SUITE_P (
    Dialogs, PickingABrokenPreset,
    testing::Values (
        BrokenPick { "CutShort",
                     [] (const juce::File& file) { file.replaceWithText (file.loadFileAsString().substring (0, 30)); },
                     "DAMAGED OR NOT A PRESET" },
        BrokenPick { "Unreadable",
                     [] (const juce::File& file)
                     { fs::permissions (fs::path (file.getFullPathName().toStdString()), fs::perms::none); },
                     "PERMISSION DENIED" },
        BrokenPick { "RemovedAfterTheMenuWasBuilt", [] (const juce::File& file) { file.deleteFile(); }, "NOT FOUND" },
        BrokenPick { "AFolderInItsPlace",
                     [] (const juce::File& file)
                     {
                         file.deleteFile();
                         file.getChildFile ("inner.txt").create();
                     },
                     "NOT A REGULAR FILE" }),
    ByLabel());

//==============================================================================
// Save asks to replace only when it will replace a file, and then replaces
// that file: Factory/Init loaded, Save "Init" makes the user's own Init at
// the top without a question; a Latin-1 name listed with U+FFFD, saved under
// that name, asks and replaces the Latin-1 file, with no UTF-8 twin.
TEST_F (PresetFolderChanges, SavingAPackPresetUnderItsNameMakesTheUsersOwnWithoutAQuestion)
{
    const auto factoryInit = writePreset ("Factory/Init.preset", 0.2f);
    const auto factoryText = factoryInit.loadFileAsString();
    openEditor();
    box().setSelectedId (1, juce::sendNotificationSync);
    setDepth (0.75f);

    {
        const DialogScript script ({ { saveDialog, "Save" } });
        click ("Save Button");
        EXPECT_EQ (listed (script.seenNames()), listed ({ saveDialog }));
        ASSERT_FALSE (script.seen().empty());
        EXPECT_EQ (script.seen().front().nameFieldText, "Init");
    }

    EXPECT_EQ (factoryInit.loadFileAsString(), factoryText);
    EXPECT_FLOAT_EQ (stored ("Init.preset").depth, 0.75f);
    EXPECT_EQ (menu(), "Factory[Init=1] Init=2");
    EXPECT_EQ (shown(), "Init#2");

    // Saved again, the user's own is replaced, after a question.
    {
        const DialogScript script ({ { saveDialog, "Save" }, { overwriteDialog, "Save" } });
        click ("Save Button");
        EXPECT_EQ (listed (script.seenNames()), listed ({ saveDialog, overwriteDialog }));
    }
    EXPECT_EQ (menu(), "Factory[Init=1] Init=2");
}

#if ! JUCE_WINDOWS
TEST_F (PresetFolderChanges, SavingALatinOneNameReplacesItsOwnFile)
{
    const auto latinOne = stdPath (presetFolder()) / "caf\xe9.preset";
    fs::create_directories (latinOne.parent_path());
    std::ofstream (latinOne, std::ios::binary) << presetText (0.2f).toStdString();
    openEditor();
    box().setSelectedId (1, juce::sendNotificationSync);
    ASSERT_FLOAT_EQ (depth(), 0.2f);
    setDepth (0.75f);

    {
        const DialogScript script ({ { saveDialog, "Save" }, { overwriteDialog, "Save" } });
        click ("Save Button");
        EXPECT_EQ (listed (script.seenNames()), listed ({ saveDialog, overwriteDialog }));
    }

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator (stdPath (presetFolder())))
        files.push_back (entry.path().filename().string());
    EXPECT_EQ (files, std::vector<std::string> { "caf\xe9.preset" });

    // Next from the only preset loads it again: what was saved.
    setDepth (0.1f);
    click ("Next Preset Button");
    EXPECT_FLOAT_EQ (depth(), 0.75f);
    EXPECT_EQ (shown(), "caf\xef\xbf\xbd#1");
}
#endif

// The preset folder removed while the editor is open: Save makes it again.
TEST_F (PresetFolderChanges, SaveMakesThePresetFolderAgain)
{
    openOnB();
    ASSERT_TRUE (presetFolder().deleteRecursively());

    {
        const DialogScript script ({ { saveDialog, "Save", juce::String ("Bass") } });
        click ("Save Button");
        EXPECT_EQ (listed (script.seenNames()), listed ({ saveDialog }));
    }

    EXPECT_EQ (stored ("Bass.preset").name, "Bass");
    EXPECT_EQ (menu(), "Bass=1");
    EXPECT_EQ (shown(), "Bass#1");
}
} // namespace
} // namespace zelk::test
