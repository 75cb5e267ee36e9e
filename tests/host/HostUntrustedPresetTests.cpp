// End to end: the built Zelk.vst3, created by the built host, finds a damaged
// or hostile "default" preset in the user's preset folder. Creating the
// plug-in must neither hang nor crash, and its output stays finite and
// audible.
#include "AudioFiles.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
using namespace zelk::test;

struct DamagedDefault
{
    const char* label;
    std::string content;
    bool pipe = false;
};

void PrintTo (const DamagedDefault& c, std::ostream* os)
{
    *os << (c.pipe ? "a pipe" : "a file of " + std::to_string (c.content.size()) + " bytes");
}

class DamagedDefaultPreset : public testing::TestWithParam<DamagedDefault>
{
protected:
    // The HOME the host inherits is this binary's temporary one.
    const juce::File preset = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                  .getChildFile ("Documents/Norvask/Presets/Zelk/default.preset");

    void SetUp() override
    {
        ASSERT_TRUE (preset.getParentDirectory().createDirectory());
#if ! JUCE_WINDOWS
        if (GetParam().pipe)
        {
            ASSERT_EQ (mkfifo (preset.getFullPathName().toRawUTF8(), 0600), 0);
            return;
        }
#endif
        ASSERT_TRUE (preset.replaceWithData (GetParam().content.data(), GetParam().content.size()));
    }

    // The rest of the binary shares the HOME.
    void TearDown() override { preset.deleteFile(); }
};

TEST_P (DamagedDefaultPreset, PluginStillStartsAndPlays)
{
    const TempFolder folder;
    const auto run = runHost (folder, { "--signal", "sine", "--frequency", "1000", "--amplitude", "0.5", "--length",
                                        "1", "--output", "out.wav" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto output = zelk::host::readAudioFile (folder.file ("out.wav"));
    ASSERT_GT (output.buffer.getNumSamples(), 0);

    for (int ch = 0; ch < output.buffer.getNumChannels(); ++ch)
        for (int i = 0; i < output.buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (output.buffer.getSample (ch, i))) << "channel " << ch << ", sample " << i;

    EXPECT_GT (output.buffer.getRMSLevel (0, output.buffer.getNumSamples() / 2, output.buffer.getNumSamples() / 2),
               0.05f);
}

std::vector<DamagedDefault> damagedDefaults()
{
    std::vector<DamagedDefault> rows {
        { "ProcessingInstructionThatHung", "<Z><?l?>9" },
        { "InvalidUtf8", "<e m=\"\xfe" },
        { "NestedThirtyThousandDeep", nestedElements (30000) },
        { "NanDepthAndGain", "<Zelk presetName=\"x\"><PARAM id=\"FlushDepth\" value=\"nan\"/><PARAM id=\"FlushGain\" "
                             "value=\"nan\"/></Zelk>" },
    };
#if ! JUCE_WINDOWS
    rows.push_back ({ "NamedPipe", "", true });
#endif
    return rows;
}

INSTANTIATE_TEST_SUITE_P (Host, DamagedDefaultPreset, testing::ValuesIn (damagedDefaults()),
                          [] (const testing::TestParamInfo<DamagedDefault>& row)
                          { return std::string (row.param.label); });
} // namespace
