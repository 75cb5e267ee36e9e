// The preset box of a real editor over real preset files: its items and IDs,
// what it shows on opening, picking an item, and Previous and Next.
#include "PresetBarRig.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zelk::test
{
namespace
{
//==============================================================================
struct ListCase
{
    std::string label;
    std::vector<std::string> files; // relative to the preset folder
    std::string menu;
};

// GoogleTest finds this PrintTo by argument-dependent lookup and uses it to print the parameter,
// e.g. "Empty, 0 files".
void PrintTo (const ListCase& c, std::ostream* os) { *os << c.label << ", " << c.files.size() << " files"; }

class PresetBoxItems : public PresetBarRig, public testing::WithParamInterface<ListCase>
{
};

TEST_P (PresetBoxItems, MirrorThePresetListWithIdsCountedAcrossSubMenus)
{
    // Every file holds depth 0.5, so only names and folders can change the outcome.
    for (const auto& file : GetParam().files)
        writeText (presetFolder().getChildFile (juce::String (file)), presetText (0.5f));

    openEditor();

    EXPECT_EQ (menu(), GetParam().menu);
    // The item count equals the preset list's length, so every item, including those inside
    // sub-menus, maps to one list entry.
    EXPECT_EQ (box().getNumItems(), presets().getAllPresets().size());

    // Item index i is the list's entry i: what Previous and Next rely on.
    for (int i = 0; i < box().getNumItems(); ++i)
    {
        EXPECT_EQ (box().getItemText (i), presets().getAllPresets()[i]) << i;
        EXPECT_EQ (box().getItemId (i), i + 1) << i;
    }

    EXPECT_EQ (shown(), "#0");
    EXPECT_EQ (box().getTextWhenNothingSelected(), "No Preset Selected");
}

// An empty folder still appears as a sub-menu but takes no ID. Folders and files sort together by
// name ignoring case.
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
    writeText (outside.folder.getChildFile ("Escape.preset"), presetText (0.9f));
    writeText (outside.folder.getChildFile ("Real.preset"), presetText (0.9f));
    writeThreePresets();
    const auto root = stdPath (presetFolder());
    fs::create_directory_symlink (stdPath (outside.folder), root / "Outside");
    fs::create_symlink (stdPath (outside.folder.getChildFile ("Real.preset")), root / "Linked.preset");
    // The relative target resolves from the link's directory, so Inner.preset is Drums/x.preset,
    // inside the folder and listed.
    fs::create_symlink ("Drums/x.preset", root / "Inner.preset");
    setCurrentName ("z");
    openEditor();

    juce::StringArray items;
    for (int i = 0; i < box().getNumItems(); ++i)
    {
        items.add (box().getItemText (i));
        EXPECT_EQ (box().getItemId (i), i + 1) << i;
    }

    EXPECT_EQ (listed (items), "a|x|Inner|z");
    EXPECT_EQ (listed (items), listed (presets().getAllPresets()));

    // From z (ID 4), Previous selects Inner (ID 3) and loads x's depth, 0.2, through the link.
    click ("Previous Preset Button");
    EXPECT_EQ (shown(), "Inner#3");
    EXPECT_FLOAT_EQ (depth(), 0.2f);
}

//==============================================================================
struct OpenCase
{
    std::string label;
    juce::String currentName;
    std::string shown;
};

// Prints the name set and the expected box state, e.g. "'x' shows 'x#2'".
void PrintTo (const OpenCase& c, std::ostream* os) { *os << "'" << c.currentName << "' shows '" << c.shown << "'"; }

class PresetBoxOnOpen : public PresetBarRig, public testing::WithParamInterface<OpenCase>
{
};

TEST_P (PresetBoxOnOpen, ShowsTheCurrentNameAndLoadsNothing)
{
    writeThreePresets();
    setCurrentName (GetParam().currentName);
    // 0.9 matches no preset, so a load during opening would show in depth().
    setDepth (0.9f);

    openEditor();

    EXPECT_EQ (shown(), GetParam().shown);
    EXPECT_FLOAT_EQ (depth(), 0.9f);
    EXPECT_EQ (presets().getCurrentPreset(), GetParam().currentName);
}

// "A" is not the listed "a": the box leaves it unselected and shows "A#0".
INSTANTIATE_TEST_SUITE_P (Names, PresetBoxOnOpen,
                          testing::Values (OpenCase { "NoName", "", "#0" }, OpenCase { "TopLevel", "z", "z#3" },
                                           OpenCase { "InSubMenu", "x", "x#2" },
                                           OpenCase { "NotListed", "Gone", "Gone#0" },
                                           OpenCase { "CaseDiffers", "A", "A#0" }),
                          ByLabel());

// A name changed elsewhere while the editor is open (a host restoring its
// state) shows at once: the box marks the current preset at all times.
TEST_F (PresetBarRig, BoxFollowsTheNameWhenItChangesElsewhere)
{
    writeThreePresets();
    setCurrentName ("z");
    openEditor();

    // The name changes while the editor is open. Running the message loop for 50 ms lets any
    // message-borne update reach the box before the check.
    setCurrentName ("a");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (shown(), "a#1");

    // An unlisted name still shows, with ID 0.
    setCurrentName ("Gone");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (shown(), "Gone#0");

    // openEditor destroys the old editor and builds a new one, which must also show "Gone#0".
    openEditor();
    EXPECT_EQ (shown(), "Gone#0");
}

//==============================================================================
TEST_F (PresetBarRig, PickingAnItemLoadsThatPreset)
{
    writeThreePresets();
    openEditor();

    // Synchronous notification loads x before setSelectedId returns.
    box().setSelectedId (2, juce::sendNotificationSync);

    EXPECT_EQ (presets().getCurrentPreset(), "x");
    EXPECT_FLOAT_EQ (depth(), 0.2f);
    EXPECT_EQ (shown(), "x#2");
}

//==============================================================================
// A pack whose sub-folders hold presets of one name: every item is its own
// preset, for Next and Previous, for a pick from the menu and on opening.
class PresetBoxWithNamesTwice : public PresetBarRig
{
protected:
    // Two presets named Init in different sub-folders. The five depths are distinct, so depth()
    // tells which file was loaded.
    void SetUp() override
    {
        writePreset ("A.preset", 0.1f);
        writePreset ("Factory/Init.preset", 0.2f);
        writePreset ("Factory/Pad.preset", 0.3f);
        writePreset ("User/Init.preset", 0.4f);
        writePreset ("Z.preset", 0.5f);
    }

    struct Item
    {
        std::string shown;
        float depth;
    };

    // Expected state per ID 1–5, in list order: A, Factory's Init and Pad, User's Init, Z. Init
    // shows as both ID 2 and ID 4.
    const std::vector<Item> items { { "A#1", 0.1f },
                                    { "Init#2", 0.2f },
                                    { "Pad#3", 0.3f },
                                    { "Init#4", 0.4f },
                                    { "Z#5", 0.5f } };
};

TEST_F (PresetBoxWithNamesTwice, NextAndPreviousVisitEveryItemInTurn)
{
    openEditor();
    const auto count = (int) items.size();

    // count + 1 steps starting from no selection. Step 0 picks A, and step 5 wraps back to A
    // because 5 % 5 = 0.
    for (int stepNumber = 0; stepNumber <= count; ++stepNumber)
    {
        click ("Next Preset Button");
        const auto& expected = items[(size_t) (stepNumber % count)];
        EXPECT_EQ (shown(), expected.shown) << "next, step " << stepNumber;
        EXPECT_FLOAT_EQ (depth(), expected.depth) << "next, step " << stepNumber;
    }

    // Now on the first item: Previous wraps to the last and walks back.
    for (int stepNumber = 0; stepNumber <= count; ++stepNumber)
    {
        click ("Previous Preset Button");
        // Index count − 1 − step % count: step 0 gives 4 (Z), step 4 gives 0 (A), and step 5 gives
        // 4 again.
        const auto& expected = items[(size_t) (count - 1 - stepNumber % count)];
        EXPECT_EQ (shown(), expected.shown) << "previous, step " << stepNumber;
        EXPECT_FLOAT_EQ (depth(), expected.depth) << "previous, step " << stepNumber;
    }
}

TEST_F (PresetBoxWithNamesTwice, PickingAnItemLoadsItsOwnFile)
{
    openEditor();

    // Going down from 5 to 1, ID 4 must load 0.4, User's Init, not the first file named Init.
    for (int id = (int) items.size(); id >= 1; --id)
    {
        box().setSelectedId (id, juce::sendNotificationSync);
        EXPECT_EQ (shown(), items[(size_t) id - 1].shown);
        EXPECT_FLOAT_EQ (depth(), items[(size_t) id - 1].depth) << "item " << id;
    }
}

TEST_F (PresetBoxWithNamesTwice, OpeningShowsTheItemLoadedNotTheFirstOfItsName)
{
    openEditor();
    box().setSelectedId (4, juce::sendNotificationSync);
    ASSERT_FLOAT_EQ (depth(), 0.4f);

    // The reopened editor selects ID 4, not ID 2. Next from there reaching Z shows that the
    // position kept is the item, not just the name.
    openEditor();
    EXPECT_EQ (shown(), "Init#4");

    click ("Next Preset Button");
    EXPECT_EQ (shown(), "Z#5");
    EXPECT_FLOAT_EQ (depth(), 0.5f);
}

//==============================================================================
struct StepCase
{
    std::string label;
    juce::String currentName;
    juce::String buttonName;
    std::string shown;
    float depth;
};

// Prints the button, the starting name and the expected box state.
void PrintTo (const StepCase& c, std::ostream* os)
{
    *os << c.buttonName << " from '" << c.currentName << "' shows '" << c.shown << "'";
}

class PresetSteps : public PresetBarRig, public testing::WithParamInterface<StepCase>
{
};

TEST_P (PresetSteps, LoadTheNeighbourAndSelectIt)
{
    writeThreePresets();
    setCurrentName (GetParam().currentName);
    openEditor();

    // The step selects without a change message, so the preset is not loaded
    // a second time through the box.
    struct ChangeCounter : juce::ComboBox::Listener
    {
        void comboBoxChanged (juce::ComboBox*) override { ++changes; }
        int changes = 0;
    } counter;

    box().addListener (&counter);
    click (GetParam().buttonName);
    // Waits 30 ms so an asynchronous change message would still be counted.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    box().removeListener (&counter);

    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (shown(), GetParam().shown);
    EXPECT_FLOAT_EQ (depth(), GetParam().depth);
    // The current preset is the shown text before '#', e.g. "z#3" gives "z".
    EXPECT_EQ (presets().getCurrentPreset(), juce::String (GetParam().shown).upToFirstOccurrenceOf ("#", false, false));
}

// Both ends wrap. An unlisted or empty name starts Next at a and Previous at z.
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

TEST_F (PresetBarRig, StepsWithoutPresetsSelectNothing)
{
    // No preset files exist, so neither step can select or load anything; the depth must stay 0.9.
    setDepth (0.9f);
    openEditor();

    for (const auto* name : { "Next Preset Button", "Previous Preset Button" })
    {
        click (name);
        EXPECT_EQ (shown(), "#0") << name;
        EXPECT_FLOAT_EQ (depth(), 0.9f) << name;
    }
}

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

    // Three presets and four Next clicks from no selection, so the walk ends back on a.
    EXPECT_EQ (listed (visited), "a|x|z|a");
}
} // namespace
} // namespace zelk::test
