// Save with a name that can't be saved, through a real editor over real
// preset files: the save dialog stays up and says why, in its own look, with
// the name still in the field to be mended; nothing is written until a name
// that can be saved is given.
#include "PresetBarRig.h"
#include "RenderedPixels.h"

#include <vector>

namespace zelk::test
{
namespace
{
const juce::String saveDialog { "Save Preset" };
const juce::Colour dialogBox { 0xFF3E1B5E };
const juce::Colour refusalInk { 0xFFF2A0AE };
const juce::Rectangle<int> refusalRow { 0, 50, 350, 24 };
const juce::Rectangle<int> aboveTheField { 0, 0, 350, 88 };

bool isRefusalInk (juce::Colour pixel)
{
    return isBlendOf (pixel, dialogBox, refusalInk) && ! near (pixel, dialogBox, 60);
}

struct RefusedCase
{
    std::string label;
    juce::String name;
    juce::String reason;
    bool folderInTheWay = false; // a folder of that name at the top of the preset folder
};

void PrintTo (const RefusedCase& c, std::ostream* os) { *os << c.label << ": '" << c.name << "'"; }

class PresetSaveRefused : public PresetBarRig, public testing::WithParamInterface<RefusedCase>
{
protected:
    void SetUp() override
    {
        writeThreePresets();

        if (GetParam().folderInTheWay)
        {
            ASSERT_TRUE (presetFolder().getChildFile (GetParam().name + ".preset").createDirectory());
        }
    }
};

TEST_P (PresetSaveRefused, KeepsTheDialogUpAndSaysWhy)
{
    setCurrentName ("a");
    openEditor();
    setDepth (0.75f);
    const auto filesBefore = snapshot (presetFolder());
    std::vector<juce::Image> pictures;

    {
        const DialogScript script ({ { saveDialog, "Save", GetParam().name }, { saveDialog, "Cancel" } },
                                   [&] (juce::AlertWindow& dialog) { pictures.push_back (render (dialog)); });
        click ("Save Button");

        ASSERT_EQ (listed (script.seenNames()), listed ({ saveDialog, saveDialog }));
        const auto& again = script.seen()[1];
        EXPECT_EQ (again.refusal, GetParam().reason);
        EXPECT_EQ (again.nameFieldText, GetParam().name) << "the refused name stays to be mended";
        EXPECT_TRUE (again.drawnByPresetLookAndFeel);
    }

    EXPECT_EQ (snapshot (presetFolder()), filesBefore);
    EXPECT_EQ (presets().getCurrentPreset(), "a");
    EXPECT_EQ (shown(), "a#1");

    // Said in the dialog's own look: in the refusal colour, on the dialog's
    // box, where the request for a name was, and nowhere else above the field.
    ASSERT_EQ (pictures.size(), 2u);
    EXPECT_EQ (countOf (pictures[0], aboveTheField, isRefusalInk), 0);
    EXPECT_GT (countOf (pictures[1], refusalRow, isRefusalInk), 40);
    EXPECT_TRUE (refusalRow.contains (boundsOf (pictures[1], aboveTheField, isRefusalInk)));
}

TEST_P (PresetSaveRefused, AMendedNameIsThenSaved)
{
    openEditor();
    setDepth (0.75f);

    {
        const DialogScript script (
            { { saveDialog, "Save", GetParam().name }, { saveDialog, "Save", juce::String ("Mended") } });
        click ("Save Button");

        EXPECT_EQ (listed (script.seenNames()), listed ({ saveDialog, saveDialog }));
    }

    EXPECT_EQ (stored ("Mended.preset").name, "Mended");
    EXPECT_FLOAT_EQ (stored ("Mended.preset").depth, 0.75f);
    EXPECT_EQ (presets().getCurrentPreset(), "Mended");
    EXPECT_EQ (listed (presets().getAllPresets()), "a|x|Mended|z");
    EXPECT_NE (menu().find ("Mended=3"), std::string::npos) << menu();
}

std::vector<RefusedCase> refusedNames()
{
    std::vector<RefusedCase> rows {
        { "Slash", "a/b", "NO / \\ OR : IN A NAME" },
        { "Backslash", "a\\b", "NO / \\ OR : IN A NAME" },
        { "DotDot", "..", "NOT A NAME: . OR .." },
        { "Tab", "a\tb", "NO TABS OR LINE BREAKS" },
        { "Device", "CON", "NAME RESERVED BY WINDOWS" },
        { "ConsoleDevice", "conout$", "NAME RESERVED BY WINDOWS" },
        { "NonCharacter", "Pump" + juce::String::charToString (0xffff), "CHARACTER A PRESET CAN'T STORE" },
        { "LoneSurrogate", juce::String (juce::CharPointer_UTF8 ("Pump\xed\xa0\x80")),
          "CHARACTER A PRESET CAN'T STORE" },
        { "TooLong", juce::String::repeatedString ("a", 236), "NAME TOO LONG" },
        { "FolderInTheWay", "Blocked", "COULD NOT WRITE THE FILE", true },
    };

#if ! JUCE_WINDOWS
    rows.push_back ({ "HomePrefix", "~Pad", "NO ~ AT THE START" });
#endif

    return rows;
}

INSTANTIATE_TEST_SUITE_P (Dialogs, PresetSaveRefused, testing::ValuesIn (refusedNames()), ByLabel());
} // namespace
} // namespace zelk::test
