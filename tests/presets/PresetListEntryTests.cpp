// Each entry of the preset list is its own file: stepping visits every entry
// in list order and choosing one loads that file, whatever names repeat in
// the list, differ only in letter case or aren't UTF-8.
#include "PresetRig.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zelk::test
{
namespace
{
struct Layout
{
    std::string label;
    std::vector<PresetFile> inListOrder;
    std::string listedNames;
};

void PrintTo (const Layout& layout, std::ostream* os) { *os << layout.label; }

std::vector<Layout> layouts()
{
    std::vector<Layout> rows {
        { "DuplicatesAcrossSubFolders",
          { { "A.preset", 0.1f },
            { "Factory/Init.preset", 0.2f },
            { "Factory/Pad.preset", 0.3f },
            { "User/Init.preset", 0.4f },
            { "Z.preset", 0.5f } },
          "A|Init|Pad|Init|Z" },
        { "DuplicateAtTheTopAndInAFolder",
          { { "Drums/Kick.preset", 0.6f }, { "Kick.preset", 0.7f }, { "Snare.preset", 0.8f } },
          "Kick|Kick|Snare" },
        { "OneNameThreeTimes",
          { { "Bank1/Lead.preset", 0.1f }, { "Bank2/Lead.preset", 0.2f }, { "Lead.preset", 0.3f } },
          "Lead|Lead|Lead" },
        { "SingleEntry", { { "Only.preset", 0.9f } }, "Only" },
        { "EmptyList", {}, "" },
    };

#if ! JUCE_WINDOWS
    // Names that differ in letter case only: two files where the file system
    // tells them apart.
    rows.push_back ({ "NamesDifferingInLetterCase",
                      { { "CaSe.preset", 0.2f }, { "case.preset", 0.7f }, { "Sub/CASE.preset", 0.4f } },
                      "CaSe|case|CASE" });
    // A Latin-1 file name, which isn't UTF-8: the byte that begins no
    // character reads as U+FFFD, which sorts after the letters.
    rows.push_back (
        { "NameThatIsNotUtf8", { { "cafe.preset", 0.6f }, { "caf\xe9.preset", 0.3f } }, "cafe|caf\xef\xbf\xbd" });
    // Latin-1 names whose bytes JUCE's own text reading miscounts (a lead
    // byte it reads as the end of the text), in a file and a folder name.
    rows.push_back ({ "LatinOneNamesInFilesAndFolders",
                      { { "D\xe9mo/Kick.preset", 0.4f },
                        { "Voil\xe0.preset", 0.2f },
                        { "x\xf0.preset", 0.5f },
                        { "\xc0 la carte.preset", 0.3f } },
                      "Kick|Voil\xef\xbf\xbd|x\xef\xbf\xbd|\xef\xbf\xbd la carte" });
#endif
    return rows;
}

enum class Step
{
    next,
    previous
};

class PresetListEntries : public PresetRig, public testing::WithParamInterface<Layout>
{
protected:
    void SetUp() override
    {
        for (const auto& file : GetParam().inListOrder)
            writeRaw (file);
    }

    int count() const { return (int) GetParam().inListOrder.size(); }

    float depthAt (int index) const { return GetParam().inListOrder[(size_t) index].depth; }

    int step (Step direction)
    {
        return direction == Step::next ? presets().loadNextPreset() : presets().loadPreviousPreset();
    }

    // From a new instance, one step more than the list holds, so every entry
    // is visited once and the step past the end wraps.
    void expectEveryEntryInTurn (Step direction)
    {
        SCOPED_TRACE (direction == Step::next ? "next" : "previous");
        processor.reset();
        const auto names = presets().getAllPresets();

        for (int stepNumber = 0; stepNumber <= count(); ++stepNumber)
        {
            const auto expected = direction == Step::next ? stepNumber % count() : count() - 1 - stepNumber % count();

            ASSERT_EQ (step (direction), expected) << "step " << stepNumber;
            EXPECT_FLOAT_EQ (depth(), depthAt (expected)) << "step " << stepNumber << " loads entry " << expected;
            EXPECT_EQ (presets().getCurrentPreset(), names[expected]);
            EXPECT_EQ (presets().getCurrentPresetIndex(), expected);
        }
    }
};

TEST_P (PresetListEntries, AreListedInTheirOrder)
{
    EXPECT_EQ (listed (presets().getAllPresets()), GetParam().listedNames);
    EXPECT_EQ ((int) presets().getListedPresets().size(), count());
}

TEST_P (PresetListEntries, NextAndPreviousVisitEveryEntryAndLoadItsOwnFile)
{
    if (count() == 0)
    {
        setDepth (0.33f);
        EXPECT_EQ (step (Step::next), -1);
        EXPECT_EQ (step (Step::previous), -1);
        EXPECT_FLOAT_EQ (depth(), 0.33f);
        return;
    }

    expectEveryEntryInTurn (Step::next);
    expectEveryEntryInTurn (Step::previous);
}

TEST_P (PresetListEntries, ChoosingAnEntryLoadsItsOwnFileAndSteppingGoesOnFromIt)
{
    const auto listedPresets = presets().getListedPresets();
    ASSERT_EQ ((int) listedPresets.size(), count());

    for (int index = 0; index < count(); ++index)
    {
        const auto& file = listedPresets[(size_t) index].file;
        ASSERT_TRUE (presets().loadPresetFile (file)) << index;
        EXPECT_FLOAT_EQ (depth(), depthAt (index)) << "entry " << index;

        const auto after = (index + 1) % count();
        EXPECT_EQ (presets().loadNextPreset(), after) << "next after entry " << index;
        EXPECT_FLOAT_EQ (depth(), depthAt (after));

        ASSERT_TRUE (presets().loadPresetFile (file));
        const auto before = (index + count() - 1) % count();
        EXPECT_EQ (presets().loadPreviousPreset(), before) << "previous before entry " << index;
        EXPECT_FLOAT_EQ (depth(), depthAt (before));
    }
}

INSTANTIATE_TEST_SUITE_P (Presets, PresetListEntries, testing::ValuesIn (layouts()), ByLabel());

//==============================================================================
// Deleting removes the top-level file of the current name, never another
// file of that name the user is looking at.
TEST_F (PresetRig, DeleteRemovesTheTopLevelFileOnlyWhenItIsTheCurrentEntry)
{
    const auto inFolder = writePreset ("Drums/Kick.preset", 0.6f);
    const auto atTop = writePreset ("Kick.preset", 0.7f);

    ASSERT_TRUE (presets().loadPresetFile (stdPath (inFolder)));
    presets().deletePreset (presets().getCurrentPreset());

    EXPECT_TRUE (inFolder.existsAsFile());
    EXPECT_TRUE (atTop.existsAsFile()) << "the preset shown lives in a sub-folder: nothing is deleted";
    EXPECT_EQ (presets().getCurrentPreset(), "Kick");

    ASSERT_TRUE (presets().loadPresetFile (stdPath (atTop)));
    presets().deletePreset (presets().getCurrentPreset());

    EXPECT_FALSE (atTop.existsAsFile());
    EXPECT_TRUE (inFolder.existsAsFile());
    EXPECT_EQ (presets().getCurrentPreset(), "");
}

// Delete removes the current entry's own file, also one whose name no file
// could be found by: a device name, a name that isn't UTF-8, a name longer
// than a save allows.
TEST_F (PresetRig, DeleteRemovesTheCurrentEntrysOwnFileWhateverItsName)
{
    std::vector<std::string> names { "Plain", std::string (240, 'n') };
#if ! JUCE_WINDOWS
    names.push_back ("CON");
    names.push_back ("caf\xe9");
#endif

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.size() > 20 ? "a long name" : name);
        const auto path = stdPath (presetFolder()) / (name + ".preset");
        std::filesystem::create_directories (path.parent_path());
        std::ofstream (path, std::ios::binary) << presetText (0.7f).toStdString();

        ASSERT_EQ (presets().loadNextPreset(), 0);
        ASSERT_FLOAT_EQ (depth(), 0.7f);
        presets().deletePreset (presets().getCurrentPreset());

        EXPECT_FALSE (std::filesystem::exists (path));
        EXPECT_EQ (presets().getCurrentPreset(), "");
        EXPECT_TRUE (presets().getListedPresets().empty());
    }
}

// A file outside the preset folder, or not a preset file, is never loaded
// as an entry.
TEST_F (PresetRig, OnlyPresetFilesInsideThePresetFolderLoadAsEntries)
{
    const auto outsideFile = writeText (outside.folder.getChildFile ("Elsewhere.preset"), presetText (0.9f));
    const auto notAPreset = writeText (presetFolder().getChildFile ("notes.txt"), presetText (0.9f));
    setDepth (0.33f);

    for (const auto& file : { stdPath (outsideFile), stdPath (notAPreset),
                              stdPath (presetFolder().getChildFile ("Missing.preset")), std::filesystem::path() })
        EXPECT_FALSE (presets().loadPresetFile (file)) << file;

    EXPECT_FLOAT_EQ (depth(), 0.33f);
}

#if ! JUCE_WINDOWS
//==============================================================================
// Finding a file by name: a file of exactly that name wins over one that
// differs in letter case only.
TEST_F (PresetRig, LoadingByNamePrefersTheFileOfExactlyThatName)
{
    writePreset ("CaSe.preset", 0.2f);
    writePreset ("case.preset", 0.7f);
    writePreset ("Sub/CASE.preset", 0.4f);

    const std::pair<const char*, float> requests[] = { { "case", 0.7f }, { "CaSe", 0.2f }, { "CASE", 0.4f } };

    for (const auto& [name, expectedDepth] : requests)
    {
        presets().loadPreset (name);
        EXPECT_FLOAT_EQ (depth(), expectedDepth) << name;
        EXPECT_EQ (presets().getCurrentPreset(), name);
    }
}

// Saving "case" beside "CaSe.preset" writes a preset of its own that loads
// back, by name and from the list.
TEST_F (PresetRig, APresetSavedBesideANameDifferingInLetterCaseLoadsBack)
{
    writePreset ("CaSe.preset", 0.2f);
    setDepth (0.7f);
    ASSERT_TRUE (presets().savePreset ("case"));
    EXPECT_EQ (listed (presets().getAllPresets()), "CaSe|case");

    setDepth (0.1f);
    presets().loadPreset ("case");
    EXPECT_FLOAT_EQ (depth(), 0.7f);

    presets().loadPreset ("CaSe");
    EXPECT_FLOAT_EQ (depth(), 0.2f);

    EXPECT_EQ (presets().loadNextPreset(), 1);
    EXPECT_FLOAT_EQ (depth(), 0.7f);
    EXPECT_EQ (presets().getCurrentPreset(), "case");
}
#endif
} // namespace
} // namespace zelk::test
