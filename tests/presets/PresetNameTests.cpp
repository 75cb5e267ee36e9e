// Preset names are file names: a name that would reach another folder does
// nothing at all, and ordinary names (spaces, non-ASCII letters) work. The
// search for a preset stays inside the preset folder and ends on link loops.
#include "PresetRig.h"

#include <vector>

namespace zelk::test
{
// Where a name would put its file if it were taken as a path: `naive` is the
// preset folder's child of that name (what a careless save would write),
// `literal` the file of exactly that name inside the preset folder.
enum class Bait
{
    none,
    naive,
    literal
};

struct UnsafeName
{
    const char* label;
    juce::String name; // "<outside>" stands for a temporary folder outside HOME
    Bait bait;
};

void PrintTo (const UnsafeName& c, std::ostream* os)
{
    static const char* const baits[] = { "no bait", "naive bait", "literal bait" };
    *os << c.label << ", " << baits[(int) c.bait];
}

class UnsafePresetName : public PresetRig, public testing::WithParamInterface<UnsafeName>
{
protected:
    juce::String name() const { return GetParam().name.replace ("<outside>", outside.folder.getFullPathName()); }

    // Where the name points outside the watched folders (Windows takes drive
    // and share names as absolute paths): no file may appear there.
    juce::File unwatchedTarget;

    // A preset file where the name points, so that a load or delete that
    // follows the name would show.
    void placeBait()
    {
        const auto fileName = name() + PresetManager::extension;
        juce::File bait;

        if (GetParam().bait == Bait::naive)
            bait = presetFolder().getChildFile (fileName);
        else if (GetParam().bait == Bait::literal)
            bait = juce::File (presetFolder().getFullPathName() + juce::File::getSeparatorString() + fileName);
        else
            return;

#if JUCE_WINDOWS
        if (! (bait.isAChildOf (homeFolder()) || bait.isAChildOf (outside.folder)))
        {
            ASSERT_FALSE (bait.exists()) << bait.getFullPathName();
            unwatchedTarget = bait;
            return;
        }

        // Windows holds no file named with a control character or after a
        // device; where none can exist there is nothing to bait with.
        ASSERT_TRUE (bait.getParentDirectory().createDirectory());
        if (! bait.replaceWithText (presetText (0.9f)) || ! bait.existsAsFile())
            return;
#else
        ASSERT_TRUE (bait.isAChildOf (homeFolder()) || bait.isAChildOf (outside.folder)) << bait.getFullPathName();
        writeText (bait, presetText (0.9f));
#endif
    }

    void expectNothingAtTheUnwatchedTarget (const char* step) const
    {
        if (unwatchedTarget != juce::File())
        {
            EXPECT_FALSE (unwatchedTarget.exists()) << step << ": " << unwatchedTarget.getFullPathName();
        }
    }
};

TEST_P (UnsafePresetName, SavesLoadsAndDeletesNothing)
{
    writePreset ("Safe.preset", 0.2f);
    presets().loadPreset ("Safe");
    setDepth (0.33f);
    placeBait();
    const auto before = snapshotOfHomeAndOutside();

    EXPECT_FALSE (PresetManager::isValidPresetName (name()));

    presets().savePreset (name());
    EXPECT_EQ (snapshotOfHomeAndOutside(), before) << "save";
    expectNothingAtTheUnwatchedTarget ("save");
    EXPECT_EQ (presets().getCurrentPreset(), "Safe") << "save";

    presets().loadPreset (name());
    EXPECT_FLOAT_EQ (depth(), 0.33f) << "load";
    EXPECT_EQ (presets().getCurrentPreset(), "Safe") << "load";

    presets().deletePreset (name());
    EXPECT_EQ (snapshotOfHomeAndOutside(), before) << "delete";
    expectNothingAtTheUnwatchedTarget ("delete");
    EXPECT_EQ (presets().getCurrentPreset(), "Safe") << "delete";
}

std::vector<UnsafeName> unsafeNames()
{
    std::vector<UnsafeName> rows {
        { "Empty", "", Bait::literal },
        { "ParentFolder", "../Escape", Bait::naive },
        { "FarUp", "../../../../Escape", Bait::naive },
        { "DotDot", "..", Bait::naive },
        { "Dot", ".", Bait::naive },
        { "IntoSubFolder", "Drums/Kick", Bait::naive },
        { "Backslash", "Drums\\Kick", Bait::naive },
        { "BackslashParent", "..\\Escape", Bait::naive },
        { "AbsolutePath", "<outside>/Escape", Bait::naive },
        { "HomePrefix", "~/Escape", Bait::naive },
        { "DriveRelative", "C:Escape", Bait::naive },
        { "DriveAbsolute", "C:\\Escape", Bait::naive },
        { "NetworkShare", "\\\\server\\share\\Escape", Bait::naive },
        { "Tab", "Tab\tName", Bait::naive },
        { "LineBreak", "Line\nBreak", Bait::naive },
        { "EscapeCharacter", "Esc\x1b", Bait::naive },
        { "DeleteCharacter", "Del\x7f", Bait::naive },
        { "C1Control", "Next" + juce::String::charToString (0x85) + "Line", Bait::naive },
        { "ConsoleDevice", "CON", Bait::naive },
        { "NullDeviceLowerCase", "nul", Bait::naive },
        { "SerialPort", "Com1", Bait::naive },
        { "PrinterPortWithSuffix", "LPT9.old", Bait::naive },
    };

#if JUCE_WINDOWS
    // Names Windows holds no file under.
    rows.push_back ({ "WildcardCharacters", "Kick?*", Bait::none });
    rows.push_back ({ "RedirectionCharacters", "<a|b>", Bait::none });
#else
    // "~Escape" is user Escape's home folder wherever "~" names one.
    rows.push_back ({ "UserHomePrefix", "~Escape", Bait::literal });
#endif

    return rows;
}

INSTANTIATE_TEST_SUITE_P (Presets, UnsafePresetName, testing::ValuesIn (unsafeNames()), ByLabel());

//==============================================================================
struct OrdinaryName
{
    const char* label;
    juce::String name;
};

void PrintTo (const OrdinaryName& c, std::ostream* os) { *os << "'" << c.name << "'"; }

class OrdinaryPresetName : public PresetRig, public testing::WithParamInterface<OrdinaryName>
{
};

TEST_P (OrdinaryPresetName, SavesListsLoadsAndDeletes)
{
    const auto& name = GetParam().name;
    const auto file =
        juce::File (presetFolder().getFullPathName() + juce::File::getSeparatorString() + name + ".preset");
    setDepth (0.4f);

    presets().savePreset (name);
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (listed (presets().getAllPresets()), name.toStdString());

    const auto xml = juce::XmlDocument::parse (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute (PresetManager::presetNameProperty), name) << "the file carries the name";

    setDepth (0.9f);
    setCurrentName ("Other");
    presets().loadPreset (name);
    EXPECT_FLOAT_EQ (depth(), 0.4f);
    EXPECT_EQ (presets().getCurrentPreset(), name);

    presets().deletePreset (name);
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (presets().getCurrentPreset(), "");
}

std::vector<OrdinaryName> ordinaryNames()
{
    std::vector<OrdinaryName> rows {
        { "Word", "Bass" },
        { "Spaces", "  Deep Bass 2  " },
        { "Punctuation", "Kick (old) #3 - v1.2, 'wet' & dry!" },
        { "DotsInside", "a..b" },
        { "Umlauts", juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xb6\xc3\x9f"
                                                           "e \xc3\x9c")) },
        { "Japanese", juce::String (juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac")) },
        { "StartsLikeADevice", "Console" },
        { "NotADevice", "COM10" },
        { "TildeInside", "Pad~2" },
    };

#if JUCE_WINDOWS
    // "~" names no folder on Windows.
    rows.push_back ({ "TildeFirst", "~Pad" });
#else
    rows.push_back ({ "WildcardCharacters", "Kick?*" });
    rows.push_back ({ "RedirectionCharacters", "<a|b>" });
#endif

    return rows;
}

INSTANTIATE_TEST_SUITE_P (Presets, OrdinaryPresetName, testing::ValuesIn (ordinaryNames()), ByLabel());

// Only a save has to fit its name into the file system, with room for its
// temporary file: a preset file with a longer name already in the folder is
// listed, loaded, stepped to and deleted like any other.
TEST_F (PresetRig, LongerNamedFileAlreadyThereLoadsAndDeletes)
{
    const auto name = juce::String::repeatedString ("b", 240);
    ASSERT_FALSE (PresetManager::isValidPresetName (name)) << "too long to save under";

    // Written in place: a temporary file beside it would not fit.
    const auto file = presetFolder().getChildFile (name + ".preset");
    ASSERT_TRUE (presetFolder().createDirectory());
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        out << presetText (0.8f);
    }
    writePreset ("a.preset", 0.1f);
    ASSERT_TRUE (file.existsAsFile());

    EXPECT_EQ (listed (presets().getAllPresets()), "a|" + name.toStdString());

    presets().loadPreset (name);
    EXPECT_FLOAT_EQ (depth(), 0.8f);
    EXPECT_EQ (presets().getCurrentPreset(), name);

    presets().loadPreset ("a");
    EXPECT_EQ (presets().loadNextPreset(), 1);
    EXPECT_EQ (presets().getCurrentPreset(), name);

    presets().deletePreset (name);
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (presets().getCurrentPreset(), "");
    EXPECT_EQ (listed (presets().getAllPresets()), "a");
}

//==============================================================================
#if ! JUCE_WINDOWS
namespace fs = std::filesystem;

TEST_F (PresetRig, SearchEndsOnFoldersThatLinkBackIntoThemselves)
{
    writePreset ("Top.preset", 0.1f);
    writePreset ("Deep/x/Target.preset", 0.7f);
    const auto root = stdPath (presetFolder());
    fs::create_directory_symlink (".", root / "Self");
    fs::create_directory_symlink ("..", root / "Deep" / "Up");
    fs::create_directory_symlink ("../..", root / "Deep" / "x" / "Root");
    fs::create_directory_symlink ("Pong", root / "Ping");
    fs::create_directory_symlink ("Ping", root / "Pong");

    presets().loadPreset ("Target");
    EXPECT_FLOAT_EQ (depth(), 0.7f);
    EXPECT_EQ (presets().getCurrentPreset(), "Target");

    presets().loadPreset ("Missing");
    EXPECT_EQ (presets().getCurrentPreset(), "Target");

    // "Self" is the preset folder again, one level down.
    EXPECT_EQ (listed (presets().getAllPresets()), "Top|Top");
}

TEST_F (PresetRig, LinksLeadingOutOfThePresetFolderAreNotFollowed)
{
    writeText (outside.folder.getChildFile ("Escape.preset"), presetText (0.9f));
    writeText (outside.folder.getChildFile ("Real.preset"), presetText (0.9f));
    writePreset ("Drums/x.preset", 0.6f);
    const auto root = stdPath (presetFolder());
    fs::create_directory_symlink (stdPath (outside.folder), root / "Outside");
    fs::create_symlink (stdPath (outside.folder.getChildFile ("Real.preset")), root / "Linked.preset");
    fs::create_symlink ("Drums/x.preset", root / "Inner.preset");
    setDepth (0.33f);

    for (const auto* name : { "Escape", "Real", "Linked" })
    {
        presets().loadPreset (name);
        EXPECT_FLOAT_EQ (depth(), 0.33f) << name;
        EXPECT_EQ (presets().getCurrentPreset(), "") << name;
    }

    EXPECT_EQ (listed (presets().getAllPresets()), "x|Inner");

    presets().loadPreset ("Inner");
    EXPECT_FLOAT_EQ (depth(), 0.6f);
}

TEST_F (PresetRig, SavingOrDeletingOverALinkNeverChangesTheFileOutside)
{
    const auto outsideFile = writeText (outside.folder.getChildFile ("Real.preset"), presetText (0.9f));
    const auto outsideText = outsideFile.loadFileAsString();
    plugin();
    const auto link = stdPath (presetFolder()) / "Linked.preset";
    fs::create_symlink (stdPath (outsideFile), link);
    setDepth (0.2f);

    presets().savePreset ("Linked");
    EXPECT_EQ (outsideFile.loadFileAsString(), outsideText);
    EXPECT_FALSE (fs::is_symlink (link)) << "the save replaces the link with a file of its own";
    setDepth (0.7f);
    presets().loadPreset ("Linked");
    EXPECT_FLOAT_EQ (depth(), 0.2f);

    // Put back as a link out of the folder, the saved preset is no longer
    // listed: Delete of the current preset leaves the link, and a delete by
    // another name removes the link itself, never what it leads to.
    fs::remove (link);
    fs::create_symlink (stdPath (outsideFile), link);
    presets().deletePreset ("Linked");
    EXPECT_EQ (outsideFile.loadFileAsString(), outsideText);
    EXPECT_TRUE (fs::is_symlink (link));

    setCurrentName ("Other");
    presets().deletePreset ("Linked");
    EXPECT_EQ (outsideFile.loadFileAsString(), outsideText);
    EXPECT_FALSE (fs::exists (fs::symlink_status (link)));
}

TEST_F (PresetRig, PresetFolderMayItselfLieBehindALink)
{
    ASSERT_TRUE (homeFolder().getChildFile ("Elsewhere").createDirectory());
    fs::create_directory_symlink ("Elsewhere", stdPath (homeFolder().getChildFile ("Documents")));
    writePreset ("Drums/Kick.preset", 0.6f);
    setDepth (0.2f);

    presets().savePreset ("Bass");
    EXPECT_TRUE (homeFolder().getChildFile ("Elsewhere/Norvask/Presets/Zelk/Bass.preset").existsAsFile());
    EXPECT_EQ (listed (presets().getAllPresets()), "Bass|Kick");

    presets().loadPreset ("Kick");
    EXPECT_FLOAT_EQ (depth(), 0.6f);
    EXPECT_EQ (presets().getCurrentPreset(), "Kick");
}
#endif
} // namespace zelk::test
