// Finding a preset by name (the "default" a new instance starts from, and any
// load by name) never depends on the order in which the file system lists a
// folder: of the files of exactly that name the one at the top of the preset
// folder wins, then the first listed one, then the first deeper one in
// file-name order; only without such a file does one that differs in letter
// case count, in the same order. And a file name is read one UTF-8 character
// at a time: an overlong form (C0 AF for '/', C0 80 for NUL) begins no
// character and reads as U+FFFD, like any byte that begins none.
#include "PresetRig.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zelk::test
{
namespace
{
namespace fs = std::filesystem;

struct FindCase
{
    std::string label;
    std::vector<PresetFile> files; // written in this order
    float expectedDepth;
    std::string expectedName;
};

void PrintTo (const FindCase& c, std::ostream* os) { *os << c.label; }

class FindByName : public PresetRig, public testing::WithParamInterface<FindCase>
{
protected:
    void SetUp() override
    {
        for (const auto& file : GetParam().files)
            writeRaw (file);
    }
};

// A new instance starts from "default" as it is found; so does a load.
TEST_P (FindByName, TheNewInstanceAndALoadFindTheSameFileWhateverTheFolderOrder)
{
    EXPECT_FLOAT_EQ (depth(), GetParam().expectedDepth) << "a new instance";
    EXPECT_EQ (presets().getCurrentPreset().toStdString(), GetParam().expectedName);

    setDepth (0.05f);
    presets().loadPreset ("default");
    EXPECT_FLOAT_EQ (depth(), GetParam().expectedDepth) << "a load by name";
}

std::vector<FindCase> findCases()
{
    std::vector<FindCase> rows;

    // A pack that brings its own default, beside the user's own: the folder
    // names land in every position of the file system's hashed order.
    for (const std::string pack : { "Bank", "Pack A", "Zzz", "Factory", "Drums", "Aaa", "Mmm", "User", "0", "~x" })
    {
        const auto label = juce::String (pack)
                               .retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0")
                               .toStdString();
        rows.push_back ({ "OwnDefaultWinsOverPack" + label + "WrittenAfter",
                          { { pack + "/default.preset", 0.9f }, { "default.preset", 0.4f } },
                          0.4f,
                          "default" });
        rows.push_back ({ "OwnDefaultWinsOverPack" + label + "WrittenBefore",
                          { { "default.preset", 0.4f }, { pack + "/default.preset", 0.9f } },
                          0.4f,
                          "default" });
    }

    rows.push_back (
        { "FirstListedSubFolderWins",
          { { "Zeta/default.preset", 0.2f }, { "Beta/default.preset", 0.3f }, { "Alpha/default.preset", 0.6f } },
          0.6f,
          "default" });
    rows.push_back (
        { "ListedWinsOverDeeper", { { "A/B/default.preset", 0.2f }, { "Z/default.preset", 0.3f } }, 0.3f, "default" });
    rows.push_back (
        { "DeeperInFileNameOrder",
          { { "Q/Z/default.preset", 0.2f }, { "Q/B/default.preset", 0.7f }, { "Q/M/default.preset", 0.3f } },
          0.7f,
          "default" });
    rows.push_back ({ "DeeperFolderBeforeItsSubFolders",
                      { { "Q/A/x/default.preset", 0.2f }, { "Q/B/default.preset", 0.7f } },
                      0.2f,
                      "default" });
    rows.push_back ({ "OtherLetterCaseAtTheTopOverOneInAPack",
                      { { "Pack/DEFAULT.preset", 0.2f }, { "Default.preset", 0.7f } },
                      0.7f,
                      "Default" });
#if ! JUCE_WINDOWS
    // Where the file system tells letter case apart: exactly the name wins
    // wherever it lies.
    rows.push_back ({ "ExactNameInAPackOverOtherLetterCaseAtTheTop",
                      { { "Default.preset", 0.2f }, { "Pack/default.preset", 0.7f } },
                      0.7f,
                      "default" });
    rows.push_back ({ "OtherLetterCasesInListOrder",
                      { { "Pack/DeFault.preset", 0.2f }, { "DEFAULT.preset", 0.7f }, { "Default.preset", 0.3f } },
                      0.7f,
                      "DEFAULT" });
    // Encoded NUL (an overlong C0 80) ends no name: this is no "default".
    rows.push_back ({ "OverlongNulIsNoEndOfTheName",
                      { { "default\xc0\x80zz.preset", 0.9f }, { "Default.preset", 0.2f } },
                      0.2f,
                      "Default" });
#endif
    return rows;
}

INSTANTIATE_TEST_SUITE_P (Presets, FindByName, testing::ValuesIn (findCases()), ByLabel());

#if ! JUCE_WINDOWS
//==============================================================================
struct NameBytes
{
    std::string label;
    std::string bytes;
    std::string listedAs; // UTF-8
};

void PrintTo (const NameBytes& c, std::ostream* os) { *os << c.label; }

const std::string replacement = "\xef\xbf\xbd";

std::string replacements (int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += replacement;
    return text;
}

class FileNameBytes : public PresetRig, public testing::WithParamInterface<NameBytes>
{
};

// Listed as a file and as a sub-folder, the name reads as the row says, never
// as a path; the file listed loads.
TEST_P (FileNameBytes, ReadOneCharacterAtATime)
{
    const auto& row = GetParam();
    writeRaw ({ row.bytes + ".preset", 0.3f });
    writeRaw ({ row.bytes + "/Pad.preset", 0.6f });

    const auto entries = presets().getFolderEntries();
    ASSERT_EQ (entries.size(), 2u);

    for (const auto& entry : entries)
    {
        EXPECT_EQ (entry.name.toStdString(), row.listedAs) << (entry.isFolder ? "the folder" : "the file");
        EXPECT_FALSE (entry.name.containsChar ('/'));
        EXPECT_FALSE (entry.name == "." || entry.name == "..");
    }

    const auto listed = presets().getListedPresets();
    ASSERT_EQ (listed.size(), 2u);
    for (const auto& preset : listed)
    {
        setDepth (0.05f);
        ASSERT_TRUE (presets().loadPresetFile (preset.file));
        EXPECT_FLOAT_EQ (depth(), preset.name == "Pad" ? 0.6f : 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Presets, FileNameBytes,
    testing::Values (NameBytes { "OverlongSlash", "a\xc0\xafz", "a" + replacements (2) + "z" },
                     NameBytes { "OverlongDots", "\xc0\xae\xc0\xae", replacements (4) },
                     NameBytes { "OverlongNul", "x\xc0\x80y", "x" + replacements (2) + "y" },
                     NameBytes { "ThreeByteOverlongSlash", "a\xe0\x80\xafz", "a" + replacements (3) + "z" },
                     NameBytes { "FourByteOverlongSlash", "a\xf0\x80\x80\xafz", "a" + replacements (4) + "z" },
                     NameBytes { "PastTheLastCodePoint", "a\xf4\x90\x80\x80z", "a" + replacements (4) + "z" },
                     NameBytes { "LeadByteNoUtf8Has", "a\xf8\x88\x80\x80\x80z", "a" + replacements (5) + "z" },
                     NameBytes { "CutShortBeforeAnOverlong", "\xe2\x82\xc0\xaf", replacements (4) },
                     NameBytes { "TwoByteLetter", "caf\xc3\xa9", "caf\xc3\xa9" },
                     NameBytes { "ThreeByteLetter", "\xe2\x82\xac", "\xe2\x82\xac" },
                     NameBytes { "FourByteLetter", "\xf0\x9f\x8e\xb9", "\xf0\x9f\x8e\xb9" },
                     NameBytes { "LastCodePoint", "\xf4\x8f\xbf\xbd", "\xf4\x8f\xbf\xbd" }),
    ByLabel());
#endif
} // namespace
} // namespace zelk::test
