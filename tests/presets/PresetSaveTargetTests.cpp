// Save writes at the top of the preset folder, and replaces exactly the file
// it says it replaces: saving the current preset under the name it is listed
// under replaces its own file, however its file name is spelt (a Latin-1
// name, an upper-case extension); a preset of that name in a sub-folder is
// never written, the save makes a new one at the top. A preset folder removed
// since the instance started is made again.
#include "PresetRig.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace zelk::test
{
namespace
{
namespace fs = std::filesystem;

struct SaveTargetCase
{
    std::string label;
    std::vector<std::string> files; // inside the preset folder, each with depth 0.2
    std::string loaded; // the file loaded before the save; "" for none
    std::string savedName; // UTF-8
    std::string written; // the one file the save writes
    std::string listedAfter;
};

void PrintTo (const SaveTargetCase& c, std::ostream* os) { *os << c.label; }

class SaveTarget : public PresetRig, public testing::WithParamInterface<SaveTargetCase>
{
protected:
    fs::path pathOf (const std::string& relativePath) const
    {
        return stdPath (presetFolder()) / fs::path (relativePath);
    }

    // Every file under the preset folder with the depth it holds.
    std::map<std::string, float> depths() const
    {
        std::map<std::string, float> found;

        for (const auto& entry : fs::recursive_directory_iterator (stdPath (presetFolder())))
        {
            if (! entry.is_regular_file())
                continue;

            std::ifstream in (entry.path(), std::ios::binary);
            const std::string text { std::istreambuf_iterator<char> (in), {} };
            const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
            const auto* parameter =
                xml != nullptr ? xml->getChildByAttribute ("id", ParameterIDs::flushDepth.toString()) : nullptr;
            const auto value = parameter != nullptr ? (float) parameter->getDoubleAttribute ("value") : -1.0f;

            found[entry.path().lexically_relative (stdPath (presetFolder())).string()] = value;
        }

        return found;
    }
};

TEST_P (SaveTarget, ReplacesExactlyTheFileItPlansToOrMakesANewOne)
{
    const auto& row = GetParam();
    for (const auto& file : row.files)
        writeRaw (file, 0.2f);

    if (! row.loaded.empty())
    {
        ASSERT_TRUE (presets().loadPresetFile (pathOf (row.loaded)));
    }

    auto expected = depths();
    expected[row.written] = 0.75f;
    setDepth (0.75f);

    ASSERT_TRUE (presets().savePreset (juce::String::fromUTF8 (row.savedName.c_str())));

    EXPECT_EQ (depths(), expected);
    EXPECT_EQ (listed (presets().getAllPresets()), row.listedAfter);

    // The file written is the current entry.
    const auto index = presets().getCurrentPresetIndex();
    ASSERT_GE (index, 0);
    EXPECT_EQ (presets().getListedPresets()[(size_t) index].file, pathOf (row.written));
}

std::vector<SaveTargetCase> saveTargetCases()
{
    std::vector<SaveTargetCase> rows {
        { "PackPresetLoadedSavesANewOneAtTheTop",
          { "Factory/Init.preset" },
          "Factory/Init.preset",
          "Init",
          "Init.preset",
          "Init|Init" },
        { "PackPresetLoadedReplacesTheOneAtTheTop",
          { "Factory/Init.preset", "Init.preset" },
          "Factory/Init.preset",
          "Init",
          "Init.preset",
          "Init|Init" },
        { "TopLevelPresetNotLoaded", { "a.preset", "z.preset" }, "a.preset", "z", "z.preset", "a|z" },
        { "NewName", { "a.preset" }, "a.preset", "Bass", "Bass.preset", "a|Bass" },
        { "UpperCaseExtensionLoaded", { "Loud.PRESET" }, "Loud.PRESET", "Loud", "Loud.PRESET", "Loud" },
    };

#if ! JUCE_WINDOWS
    // A Latin-1 name is listed with U+FFFD; saved under that name, the file
    // it came from is replaced, not a UTF-8 twin made beside it.
    rows.push_back ({ "LatinOneNameLoaded",
                      { "caf\xe9.preset" },
                      "caf\xe9.preset",
                      "caf\xef\xbf\xbd",
                      "caf\xe9.preset",
                      "caf\xef\xbf\xbd" });
    rows.push_back ({ "LatinOneNameListedOnceAtTheTop",
                      { "caf\xe9.preset", "a.preset" },
                      "a.preset",
                      "caf\xef\xbf\xbd",
                      "caf\xe9.preset",
                      "a|caf\xef\xbf\xbd" });
    // Names that differ in letter case only are two presets here.
    rows.push_back (
        { "OtherLetterCaseIsANewPreset", { "Bass.preset" }, "Bass.preset", "BASS", "BASS.preset", "BASS|Bass" });
#endif
    return rows;
}

INSTANTIATE_TEST_SUITE_P (Presets, SaveTarget, testing::ValuesIn (saveTargetCases()), ByLabel());

// The preset folder removed while the instance runs (a user tidying up, an
// uninstaller) is made again by the next save, as a new instance makes it.
TEST_F (PresetRig, SaveMakesThePresetFolderAgainWhenItHasGone)
{
    plugin();
    ASSERT_TRUE (presetFolder().deleteRecursively());
    ASSERT_TRUE (presetFolder().getParentDirectory().deleteRecursively());
    setDepth (0.6f);

    ASSERT_TRUE (presets().savePreset ("Bass"));

    EXPECT_TRUE (presetFolder().getChildFile ("Bass.preset").existsAsFile());
    EXPECT_EQ (presets().getCurrentPreset(), "Bass");
    setDepth (0.1f);
    presets().loadPreset ("Bass");
    EXPECT_FLOAT_EQ (depth(), 0.6f);
}
} // namespace
} // namespace zelk::test
