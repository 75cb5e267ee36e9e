// Saving, loading, deleting, listing and stepping through preset files, on
// real files in a temporary HOME with a real processor.
#include "PresetRig.h"

#include <functional>
#include <utility>
#include <vector>

namespace zelk::test
{

//==============================================================================
TEST_F (PresetRig, PresetFolderIsCreatedUnderTheDocumentsOfTheCurrentHome)
{
    // The folder is asserted absent first, so the directory found afterwards can only have been
    // made by the call to plugin() below.
    ASSERT_FALSE (presetFolder().exists());

    plugin();

    EXPECT_TRUE (presetFolder().isDirectory());
    // PresetManager's reported default directory must be the very folder the rig expects, not
    // merely some folder that exists.
    EXPECT_EQ (PresetManager::defaultDirectory(), presetFolder());
}

#if JUCE_LINUX
// On Linux the documents folder is read from the user-dirs file under the home's .config folder,
// so a localised name must be honoured instead of assuming Documents.
TEST_F (PresetRig, PresetFolderFollowsTheDocumentsFolderNamedInTheUserDirsFile)
{
    // The value uses $HOME, which must resolve to the temporary home for the folder checked below
    // to be found there.
    writeText (homeFolder().getChildFile (".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // The test creates Dokumente itself, so only the Norvask/Presets/Zelk chain beneath it has to
    // be made by the plug-in.
    ASSERT_TRUE (homeFolder().getChildFile ("Dokumente").createDirectory());

    plugin();

    EXPECT_TRUE (homeFolder().getChildFile ("Dokumente/Norvask/Presets/Zelk").isDirectory());
    // No Documents folder may appear beside the named one, which shows the default name was not
    // used as well.
    EXPECT_FALSE (homeFolder().getChildFile ("Documents").exists());
}
#endif

//==============================================================================
TEST_F (PresetRig, SaveWritesTheStateWithItsNameAsXmlAtTheTopOfTheFolder)
{
    // 0.3 differs from the depth a new processor starts at (0.5, as another test shows), so the
    // saved value can't pass by being the default.
    setDepth (0.3f);

    presets().savePreset ("Bass");

    const auto file = presetFolder().getChildFile ("Bass.preset");
    ASSERT_TRUE (file.existsAsFile());

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_FALSE (text.contains ("<!DOCTYPE")) << text;
    // Removing every CR LF pair and then finding no CR or LF proves no line ends in a bare CR or
    // LF; for "a\r\nb\n" the result is "ab\n", where LF is found at index 2 and the check fails.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line ends in CR LF";

    const auto xml = juce::XmlDocument::parse (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Zelk");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Bass");
    // Any change to what the state stores under the root changes this count of child elements and
    // fails the test.
    EXPECT_EQ (xml->getNumChildElements(), 14);

    // The depth child is found by its id attribute and compared within 1e-6, as the value comes
    // back from text in an attribute.
    const auto* depthParameter = xml->getChildByAttribute ("id", "FlushDepth");
    ASSERT_NE (depthParameter, nullptr);
    EXPECT_NEAR (depthParameter->getDoubleAttribute ("value"), 0.3, 1.0e-6);

    EXPECT_EQ (presets().getCurrentPreset(), "Bass");
    // The name must also sit in the state tree's presetName property, not only be reported by
    // getCurrentPreset.
    EXPECT_EQ (state().state.getProperty ("presetName").toString(), "Bass");
}

TEST_F (PresetRig, SavingUnderAnExistingNameReplacesTheWholeFile)
{
    setDepth (0.3f);
    presets().savePreset ("Bass");
    setDepth (0.7f);

    presets().savePreset ("Bass");

    const auto xml = juce::XmlDocument::parse (presetFolder().getChildFile ("Bass.preset"));
    ASSERT_NE (xml, nullptr);
    EXPECT_NEAR (xml->getChildByAttribute ("id", "FlushDepth")->getDoubleAttribute ("value"), 0.7, 1.0e-6);
    // Exactly one entry in the folder shows the second save overwrote Bass.preset instead of
    // writing another file beside it.
    EXPECT_EQ (presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PresetRig, LoadAppliesTheFileAndTakesTheNameAsRequested)
{
    // The file carries another name inside it; the current name afterwards must still be Bass, the
    // name that was asked for.
    writePreset ("Bass.preset", 0.8f, "Saved under another name");

    presets().loadPreset ("Bass");

    EXPECT_FLOAT_EQ (depth(), 0.8f);
    EXPECT_EQ (presets().getCurrentPreset(), "Bass");
}

// A save that can't write its file leaves the files and the current name as
// they were, so the state never names a preset that doesn't exist.
struct FailedSave
{
    const char* label;
    const char* nameBefore; // nullptr: the state has no name at all
};

// A null nameBefore is printed as "(no name)", since streaming a null char pointer is undefined
// behaviour.
void PrintTo (const FailedSave& c, std::ostream* os)
{
    *os << c.label << ", named " << (c.nameBefore != nullptr ? c.nameBefore : "(no name)");
}

// Empty fixture: each FailedSave row runs on PresetRig's own setup, reading its case from
// GetParam.
class SaveThatCannotWrite : public PresetRig, public testing::WithParamInterface<FailedSave>
{
};

TEST_P (SaveThatCannotWrite, KeepsTheFilesAndTheCurrentName)
{
    const auto& param = GetParam();
    // plugin() comes first so the processor and its preset folder exist before anything is placed
    // in the way.
    plugin();

    // Writing keep.txt inside a folder named Bass.preset turns that path into a directory, so the
    // save below cannot write its file there.
    writeText (presetFolder().getChildFile ("Bass.preset/keep.txt"), "a folder, not a preset");

    // Three starting states: a name, an empty name, or no presetName property at all; removing the
    // property is not the same as emptying it, and hasProperty below tells the two apart.
    if (param.nameBefore != nullptr)
        setCurrentName (param.nameBefore);
    else
        state().state.removeProperty (PresetManager::presetNameProperty, nullptr);

    setDepth (0.6f);
    // The snapshot covers both the temporary home and the outside folder, so a failed save must
    // change no file in either, including the folder in the way.
    const auto before = snapshotOfHomeAndOutside();

    presets().savePreset ("Bass");

    EXPECT_EQ (snapshotOfHomeAndOutside(), before);
    // For the empty-name row nameBefore is "" rather than nullptr, so the property must still
    // exist afterwards, holding the empty name.
    EXPECT_EQ (state().state.hasProperty (PresetManager::presetNameProperty), param.nameBefore != nullptr);
    EXPECT_EQ (presets().getCurrentPreset(), param.nameBefore != nullptr ? param.nameBefore : "");
    // The parameters also keep the depth set before the save.
    EXPECT_FLOAT_EQ (depth(), 0.6f);
}

INSTANTIATE_TEST_SUITE_P (Presets, SaveThatCannotWrite,
                          testing::Values (FailedSave { "FolderInTheWay", "Before" },
                                           FailedSave { "FolderInTheWayWithNoName", "" },
                                           FailedSave { "NoNamePropertyAtAll", nullptr }),
                          ByLabel());

TEST_F (PresetRig, SaveThenLoadRestoresEveryParameter)
{
    // Every parameter of the processor takes part, not only depth.
    auto& parameters = plugin().getParameters();

    for (auto* parameter : parameters)
        parameter->setValueNotifyingHost (0.25f);

    presets().savePreset ("Quarter");

    for (auto* parameter : parameters)
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    presets().loadPreset ("Quarter");

    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        // The expected value is 0.25 sent through the parameter's own range conversion and back,
        // so a parameter whose range doesn't reproduce 0.25 exactly is compared with what its
        // range gives.
        EXPECT_FLOAT_EQ (parameter->getValue(), ranged->convertTo0to1 (ranged->convertFrom0to1 (0.25f)))
            << ranged->getParameterID();
    }
}

//==============================================================================
// The current name after the load is the file's own name, so that the list
// finds the preset again.
struct CaseInsensitiveLoad
{
    const char* label;
    const char* file;
    const char* request;
    // The name expected as current afterwards: the file's stem in its own letter case, not the
    // request's.
    const char* fileName;
};

void PrintTo (const CaseInsensitiveLoad& c, std::ostream* os) { *os << "'" << c.request << "' finds " << c.file; }

// Writes the row's file and checks that it is the one in the plug-in.
class CaseInsensitivePreset : public PresetRig, public testing::WithParamInterface<CaseInsensitiveLoad>
{
protected:
    // Every row is written at depth 0.8, so reading 0.8 afterwards shows the row's file is what
    // was applied.
    void writeTheFile() { writePreset (GetParam().file, 0.8f); }

    void expectTheFileLoaded()
    {
        EXPECT_FLOAT_EQ (depth(), 0.8f);
        // For the row whose file is Drums/DEFAULT.preset, the request "default" must leave
        // "DEFAULT" as the current name.
        EXPECT_EQ (presets().getCurrentPreset(), GetParam().fileName);
    }
};

namespace
{
// The places a "default" preset may lie, in other letter cases than asked for:
// a load finds each of them, and so does a new processor.
std::vector<CaseInsensitiveLoad> withDefaultPresetPlaces (std::vector<CaseInsensitiveLoad> rows)
{
    // Each place is asked for as "default", while the stem differs in case and lies at the top,
    // one folder down, or three folders down.
    rows.push_back ({ "TopLevel", "Default.preset", "default", "Default" });
    rows.push_back ({ "SubFolder", "Drums/DEFAULT.preset", "default", "DEFAULT" });
    rows.push_back ({ "DeepFolder", "a/b/c/dEfAuLt.preset", "default", "dEfAuLt" });
    return rows;
}
} // namespace

// An empty subclass gives these rows their own suite name on the shared fixture.
class LoadIgnoresLetterCase : public CaseInsensitivePreset
{
};

TEST_P (LoadIgnoresLetterCase, FindsTheFileAtAnyDepth)
{
    writeTheFile();

    // The UpperCaseExtension row asks for "Loud" and must find Loud.PRESET, so the extension is
    // matched regardless of case too.
    presets().loadPreset (GetParam().request);

    expectTheFileLoaded();
}

INSTANTIATE_TEST_SUITE_P (
    Presets, LoadIgnoresLetterCase,
    testing::ValuesIn (withDefaultPresetPlaces ({ { "LowerRequest", "Bass.preset", "bass", "Bass" },
                                                  { "UpperCaseExtension", "Loud.PRESET", "Loud", "Loud" } })),
    ByLabel());

//==============================================================================
class NewProcessorStartsFromDefault : public CaseInsensitivePreset
{
};

TEST_P (NewProcessorStartsFromDefault, WhereverTheDefaultPresetLives)
{
    writeTheFile();

    // No load is called: the row's file must already be applied when the state is first read.
    expectTheFileLoaded();
}

INSTANTIATE_TEST_SUITE_P (Presets, NewProcessorStartsFromDefault,
                          testing::ValuesIn (withDefaultPresetPlaces ({ { "SameCase", "default.preset", "default",
                                                                          "default" } })),
                          ByLabel());

TEST_F (PresetRig, NewProcessorWithoutDefaultPresetKeepsItsDefaultsAndNoName)
{
    writePreset ("Bass.preset", 0.8f);
    // "defaults" only begins with "default", so this file must not count as the default preset;
    // the name has to match whole.
    writePreset ("defaults.preset", 0.8f);

    // 0.5 is the depth a processor keeps when no default preset was applied.
    EXPECT_FLOAT_EQ (depth(), 0.5f);
    EXPECT_EQ (presets().getCurrentPreset(), "");
}

//==============================================================================
TEST_F (PresetRig, SavingAPresetThatLivesOnlyInASubFolderAddsATopLevelFile)
{
    // Kick exists only inside Drums; saving Kick must write a new top-level file and leave the one
    // in Drums unchanged.
    const auto inFolder = writePreset ("Drums/Kick.preset", 0.2f);
    const auto originalText = inFolder.loadFileAsString();
    setDepth (0.6f);

    presets().savePreset ("Kick");

    EXPECT_TRUE (presetFolder().getChildFile ("Kick.preset").existsAsFile());
    EXPECT_EQ (inFolder.loadFileAsString(), originalText);
    // Both files are listed, so the same name appears twice.
    EXPECT_EQ (listed (presets().getAllPresets()), "Kick|Kick");

    setDepth (0.5f);
    presets().loadPreset ("Kick");

    // Either file may be the last one the search visits.
    EXPECT_TRUE (juce::approximatelyEqual (depth(), 0.2f) || juce::approximatelyEqual (depth(), 0.6f)) << depth();
    EXPECT_EQ (presets().getCurrentPreset(), "Kick");
}

TEST_F (PresetRig, ListHoldsTopLevelPresetsAndThoseOneFolderDownInFileNameOrder)
{
    writePreset ("z.preset", 0.1f);
    writePreset ("a.preset", 0.1f);
    writePreset ("Banana.preset", 0.1f);
    writePreset ("Loud.PRESET", 0.1f);
    writePreset ("Drums/x.preset", 0.1f);
    writePreset ("Drums/Deep/y.preset", 0.1f);
    writeText (presetFolder().getChildFile ("notes.txt"), "not a preset");
    writeText (presetFolder().getChildFile ("Drums/readme.txt"), "not a preset");
    ASSERT_TRUE (presetFolder().getChildFile ("Empty").createDirectory());

    // x sorts by its path under Drums, between Banana and Loud, not by its own letter; y two
    // folders down, both text files and the empty folder are left out, and Loud.PRESET counts
    // despite its upper-case extension.
    EXPECT_EQ (listed (presets().getAllPresets()), "a|Banana|x|Loud|z");
}

TEST_F (PresetRig, ListOrderComparesUpperCasedPathsSoPunctuationSortsAsOnWindows)
{
    // Upper-cased, '-' < '.' < digits < letters < '_'; a folder sorts by its
    // bare name, before files that extend it.
    for (const auto* file : { "Pad_2.preset", "PadA.preset", "pad1.preset", "Pad.preset", "Pad-x.preset",
                              "Pad/b_1.preset", "Pad/bA.preset", "Pad/B1.preset" })
        writePreset (file, 0.1f);

    // Upper-cased, B1 < BA < B_1 inside the Pad folder, which sorts first by its bare name PAD;
    // then PAD-X ('-') < PAD.PRESET ('.') < PAD1 < PADA < PAD_2.
    EXPECT_EQ (listed (presets().getAllPresets()), "B1|bA|b_1|Pad-x|Pad|pad1|PadA|Pad_2");
}

//==============================================================================
enum class Step
{
    next,
    previous
};

struct Stepping
{
    const char* label;
    const char* current;
    Step step;
    int expectedIndex;
    // expectedIndex is the list position the step returns, and expectedName the preset loaded
    // there.
    const char* expectedName;
};

void PrintTo (const Stepping& c, std::ostream* os)
{
    *os << (c.step == Step::next ? "next" : "previous") << " from '" << c.current << "' loads " << c.expectedIndex
        << " '" << c.expectedName << "'";
}

class StepThroughPresets : public PresetRig, public testing::WithParamInterface<Stepping>
{
};

TEST_P (StepThroughPresets, LoadsTheNeighbourAndWrapsAround)
{
    writePreset ("A.preset", 0.1f);
    writePreset ("B.preset", 0.2f);
    writePreset ("C.preset", 0.3f);
    // Only the current name is set, not loaded; the step starts from where that name sits in the
    // list.
    setCurrentName (GetParam().current);

    const auto index = GetParam().step == Step::next ? presets().loadNextPreset() : presets().loadPreviousPreset();

    const std::map<juce::String, float> depths { { "A", 0.1f }, { "B", 0.2f }, { "C", 0.3f } };
    EXPECT_EQ (index, GetParam().expectedIndex);
    EXPECT_EQ (presets().getCurrentPreset(), GetParam().expectedName);
    EXPECT_FLOAT_EQ (depth(), depths.at (GetParam().expectedName));
}

// An unlisted name steps to the first entry on next and to the last on previous; "b" doesn't match
// "B" in the list, so it counts as unlisted and next gives A.
INSTANTIATE_TEST_SUITE_P (Presets, StepThroughPresets,
                          testing::Values (Stepping { "NextFromFirst", "A", Step::next, 1, "B" },
                                           Stepping { "NextFromLastWraps", "C", Step::next, 0, "A" },
                                           Stepping { "PreviousFromMiddle", "B", Step::previous, 0, "A" },
                                           Stepping { "PreviousFromFirstWraps", "A", Step::previous, 2, "C" },
                                           Stepping { "NextFromUnlisted", "Zed", Step::next, 0, "A" },
                                           Stepping { "PreviousFromUnlisted", "Zed", Step::previous, 2, "C" },
                                           Stepping { "NextFromNoName", "", Step::next, 0, "A" },
                                           Stepping { "ListLookupIsCaseSensitive", "b", Step::next, 0, "A" }),
                          ByLabel());

//==============================================================================
// A file that can't be loaded is passed over: the index returned is always
// that of the preset now loaded, which is what the preset box goes on to show.
struct SteppingPastFailures
{
    const char* label;
    std::vector<std::pair<const char*, float>> files; // depth < 0: not a preset file's content
    const char* current;
    Step step;
    int expectedIndex;
    const char* expectedName; // the current name afterwards
    float expectedDepth;
};

void PrintTo (const SteppingPastFailures& c, std::ostream* os)
{
    *os << c.label << ": " << (c.step == Step::next ? "next" : "previous") << " from '" << c.current << "' loads "
        << c.expectedIndex;
}

class StepPastUnloadablePresets : public PresetRig, public testing::WithParamInterface<SteppingPastFailures>
{
};

TEST_P (StepPastUnloadablePresets, ReturnsTheIndexOfThePresetActuallyLoaded)
{
    const auto& param = GetParam();

    for (const auto& [file, fileDepth] : param.files)
    {
        // A negative depth writes an unclosed start tag, which isn't valid XML, so that file fails
        // to load.
        if (fileDepth < 0.0f)
            writeText (presetFolder().getChildFile (file), "<Zelk presetName=\"half");
        else
            writePreset (file, fileDepth);
    }

    // Depth 0.33 matches no file, so rows where nothing loads can show the depth unchanged.
    setDepth (0.33f);
    setCurrentName (param.current);

    const auto index = param.step == Step::next ? presets().loadNextPreset() : presets().loadPreviousPreset();

    EXPECT_EQ (index, param.expectedIndex);
    EXPECT_EQ (presets().getCurrentPreset(), param.expectedName);
    EXPECT_FLOAT_EQ (depth(), param.expectedDepth);

    // Only when something loaded does the returned index name the current preset in the full list.
    if (index >= 0)
    {
        EXPECT_EQ (presets().getAllPresets()[index], param.expectedName);
    }
}

// In OnlyTheCurrentPresetLoads, next from A fails on B and C, wraps and loads A again, returning
// 0; in NothingLoadsPrevious, Drums/B is one folder down and so listed, yet still fails.
INSTANTIATE_TEST_SUITE_P (
    Presets, StepPastUnloadablePresets,
    testing::Values (SteppingPastFailures { "NextPassesOverABrokenFile",
                                            { { "A.preset", 0.1f }, { "B.preset", -1.0f }, { "C.preset", 0.3f } },
                                            "A",
                                            Step::next,
                                            2,
                                            "C",
                                            0.3f },
                     SteppingPastFailures { "PreviousPassesOverABrokenFile",
                                            { { "A.preset", 0.1f }, { "B.preset", -1.0f }, { "C.preset", 0.3f } },
                                            "C",
                                            Step::previous,
                                            0,
                                            "A",
                                            0.1f },
                     SteppingPastFailures { "NextWrapsPastABrokenLastFile",
                                            { { "A.preset", 0.1f }, { "B.preset", 0.2f }, { "C.preset", -1.0f } },
                                            "B",
                                            Step::next,
                                            0,
                                            "A",
                                            0.1f },
                     SteppingPastFailures { "OnlyTheCurrentPresetLoads",
                                            { { "A.preset", 0.1f }, { "B.preset", -1.0f }, { "C.preset", -1.0f } },
                                            "A",
                                            Step::next,
                                            0,
                                            "A",
                                            0.1f },
                     SteppingPastFailures { "NothingLoadsNext",
                                            { { "A.preset", -1.0f }, { "B.preset", -1.0f } },
                                            "Gone",
                                            Step::next,
                                            -1,
                                            "Gone",
                                            0.33f },
                     SteppingPastFailures { "NothingLoadsPrevious",
                                            { { "A.preset", -1.0f }, { "Drums/B.preset", -1.0f } },
                                            "A",
                                            Step::previous,
                                            -1,
                                            "A",
                                            0.33f }
#if ! JUCE_WINDOWS
                     ,
                     // Listed, though a preset can't be saved under a device
                     // name: the listed file loads like any other.
                     SteppingPastFailures { "NextLoadsAListedFileWhoseNameCantBeSavedUnder",
                                            { { "A.preset", 0.1f }, { "B.preset", 0.2f }, { "CON.preset", 0.9f } },
                                            "B",
                                            Step::next,
                                            2,
                                            "CON",
                                            0.9f }
#endif
                     ),
    ByLabel());

// With no preset files at all there is nothing to step to.
TEST_F (PresetRig, SteppingWithoutPresetsReturnsMinusOneAndChangesNothing)
{
    setDepth (0.33f);
    setCurrentName ("Gone");

    EXPECT_EQ (presets().loadNextPreset(), -1);
    EXPECT_EQ (presets().loadPreviousPreset(), -1);

    EXPECT_FLOAT_EQ (depth(), 0.33f);
    EXPECT_EQ (presets().getCurrentPreset(), "Gone");
}

//==============================================================================
struct Deletion
{
    const char* label;
    // A row with no file writes nothing, and the existence check below is skipped.
    const char* existingFile; // nullptr: none
    const char* name;
    bool fileGoes;
    const char* nameAfterwards;
};

void PrintTo (const Deletion& c, std::ostream* os)
{
    *os << "delete '" << c.name << "' " << (c.fileGoes ? "removes " : "keeps ")
        << (c.existingFile != nullptr ? c.existingFile : "(no file)");
}

class DeletePreset : public PresetRig, public testing::WithParamInterface<Deletion>
{
};

TEST_P (DeletePreset, RemovesOnlyTopLevelFilesAndThenClearsTheName)
{
    const auto& param = GetParam();
    const auto file = param.existingFile != nullptr ? writePreset (param.existingFile, 0.2f) : juce::File();
    // "Current" is set first, so rows that delete nothing must keep it as the current name.
    setCurrentName ("Current");

    presets().deletePreset (param.name);

    if (file != juce::File())
    {
        EXPECT_EQ (file.existsAsFile(), ! param.fileGoes);
    }

    EXPECT_EQ (presets().getCurrentPreset(), param.nameAfterwards);
}

// A file named ".preset" is still kept when the name is empty, and Notes.txt stays though its stem
// matches, as it isn't a preset file.
INSTANTIATE_TEST_SUITE_P (Presets, DeletePreset,
                          testing::Values (Deletion { "TopLevel", "Bass.preset", "Bass", true, "" },
                                           Deletion { "SubFolderOnly", "Drums/Kick.preset", "Kick", false, "Current" },
                                           Deletion { "NoSuchPreset", nullptr, "Missing", false, "Current" },
                                           Deletion { "EmptyName", ".preset", "", false, "Current" },
                                           Deletion { "NotAPresetFile", "Notes.txt", "Notes", false, "Current" }),
                          ByLabel());

TEST_F (PresetRig, DeletingTheCurrentPresetRemovesItFromTheList)
{
    // The second save leaves Lead current, so deleting the current preset removes Lead and keeps
    // Bass.
    presets().savePreset ("Bass");
    presets().savePreset ("Lead");

    presets().deletePreset (presets().getCurrentPreset());

    EXPECT_EQ (listed (presets().getAllPresets()), "Bass");
    EXPECT_EQ (presets().getCurrentPreset(), "");
    EXPECT_EQ (state().state.getProperty ("presetName").toString(), "");
}

//==============================================================================
TEST_F (PresetRig, EmptyNameSavesAndLoadsNothing)
{
    // A file with an empty stem exists, so only refusing the empty name keeps it from loading.
    writePreset (".preset", 0.9f);
    setDepth (0.33f);
    setCurrentName ("Before");
    const auto before = snapshotOfHomeAndOutside();

    presets().savePreset ("");
    presets().loadPreset ("");

    EXPECT_EQ (snapshotOfHomeAndOutside(), before);
    EXPECT_FLOAT_EQ (depth(), 0.33f);
    EXPECT_EQ (presets().getCurrentPreset(), "Before");
}

// The root's type is SomethingElse; the load still applies the file and the state tree takes that
// type.
TEST_F (PresetRig, PresetWhoseRootHasAnotherTypeIsStillLoaded)
{
    writeText (presetFolder().getChildFile ("Foreign.preset"), presetText (0.8f, "Stored", "SomethingElse"));

    presets().loadPreset ("Foreign");

    EXPECT_EQ (state().state.getType().toString(), "SomethingElse");
    EXPECT_FLOAT_EQ (depth(), 0.8f);
    EXPECT_EQ (presets().getCurrentPreset(), "Foreign");
}

//==============================================================================
struct BrokenFile
{
    const char* label;
    // Builds the broken text from a good saved file, so each row differs from a valid preset only
    // in its fault.
    std::function<juce::String (const juce::String& goodText)> content;
};

void PrintTo (const BrokenFile& c, std::ostream* os) { *os << c.label; }

class BrokenPresetFile : public PresetRig, public testing::WithParamInterface<BrokenFile>
{
};

TEST_P (BrokenPresetFile, LeavesStateAndNameAsTheyWere)
{
    // Good is saved at 0.9, so any broken variant carries depth 0.9; seeing 0.33 afterwards shows
    // none of it was applied.
    setDepth (0.9f);
    presets().savePreset ("Good");
    const auto goodText = presetFolder().getChildFile ("Good.preset").loadFileAsString();

    writeText (presetFolder().getChildFile ("Broken.preset"), GetParam().content (goodText));
    setDepth (0.33f);
    setCurrentName ("Before");

    presets().loadPreset ("Broken");

    EXPECT_FLOAT_EQ (depth(), 0.33f);
    EXPECT_EQ (presets().getCurrentPreset(), "Before");
    // The type stays Zelk, unlike a readable file with another root, which changes it.
    EXPECT_EQ (state().state.getType().toString(), "Zelk");
}

INSTANTIATE_TEST_SUITE_P (
    Presets, BrokenPresetFile,
    testing::Values (BrokenFile { "Empty", [] (const juce::String&) { return juce::String(); } },
                     BrokenFile { "TruncatedHalfway",
                                  [] (const juce::String& good) { return good.substring (0, good.length() / 2); } },
                     BrokenFile { "MissingClosingTag", [] (const juce::String& good)
                                  { return good.upToLastOccurrenceOf ("</", false, false); } },
                     BrokenFile { "DeclarationOnly", [] (const juce::String&)
                                  { return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"); } },
                     BrokenFile { "NotXml", [] (const juce::String&) { return juce::String ("FlushDepth = 0.9"); } }),
    ByLabel());
} // namespace zelk::test
