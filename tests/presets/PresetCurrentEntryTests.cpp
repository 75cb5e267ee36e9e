// One entry of the preset list is current, also where a name is listed more
// than once: the state records where its file lies beside the bare name, so a
// session reopened by the host goes on from the file it had loaded, and Delete
// acts on that file only. A state that doesn't say (an older one, or one whose
// file has gone) goes on from the first entry of its name, and then Delete
// deletes nothing while the name is listed more than once.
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

struct KickLayout
{
    std::string label;
    std::vector<PresetFile> inListOrder; // listed as Kick, Kick, Snare
};

void PrintTo (const KickLayout& layout, std::ostream* os) { *os << layout.label; }

const KickLayout kickLayouts[] = {
    { "PackListedFirst", { { "Drums/Kick.preset", 0.6f }, { "Kick.preset", 0.7f }, { "Snare.preset", 0.8f } } },
    { "OwnListedFirst", { { "Kick.preset", 0.7f }, { "Pack/Kick.preset", 0.6f }, { "Pack/Snare.preset", 0.8f } } },
};

class CurrentEntryRig : public PresetRig
{
protected:
    juce::MemoryBlock hostState()
    {
        juce::MemoryBlock block;
        plugin().getStateInformation (block);
        return block;
    }

    // The host reopens its session: a new instance, given the saved state.
    void reopen (const juce::MemoryBlock& state)
    {
        processor.reset();
        plugin().setStateInformation (state.getData(), (int) state.getSize());
    }

    static std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& state)
    {
        return juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    }

    static juce::MemoryBlock blockOf (const juce::XmlElement& xml)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (xml, block);
        return block;
    }

    // A state as the host saves it, with "presetFile" set to `place` (removed
    // when null, as an older build's state has none).
    static juce::MemoryBlock withPresetFile (const juce::MemoryBlock& state, const char* place)
    {
        auto xml = xmlOf (state);

        if (place == nullptr)
            xml->removeAttribute ("presetFile");
        else
            xml->setAttribute ("presetFile", juce::String::fromUTF8 (place));

        return blockOf (*xml);
    }

    std::vector<fs::path> writeAll (const std::vector<PresetFile>& files) const
    {
        std::vector<fs::path> paths;
        for (const auto& file : files)
            paths.push_back (writeRaw (file));
        return paths;
    }

    static std::vector<bool> stillThere (const std::vector<fs::path>& paths)
    {
        std::vector<bool> there;
        for (const auto& path : paths)
            there.push_back (fs::exists (path));
        return there;
    }
};

class SessionReopened : public CurrentEntryRig, public testing::WithParamInterface<KickLayout>
{
protected:
    void SetUp() override { files = writeAll (GetParam().inListOrder); }

    float depthAt (int index) const { return GetParam().inListOrder[(size_t) index].depth; }

    std::vector<fs::path> files;
};

// Each of the two Kicks, loaded and saved with the session, is the current
// entry again when the session is reopened: Next and Previous step from it,
// and Delete removes its own file when it lies at the top, nothing when it
// lies in a sub-folder.
TEST_P (SessionReopened, GoesOnFromTheFileItHadLoaded)
{
    for (const int kick : { 0, 1 })
    {
        SCOPED_TRACE ("the session loaded " + GetParam().inListOrder[(size_t) kick].path);
        ASSERT_TRUE (presets().loadPresetFile (files[(size_t) kick]));
        const auto saved = hostState();

        reopen (saved);
        EXPECT_EQ (presets().getCurrentPreset(), "Kick");
        EXPECT_EQ (presets().getCurrentPresetIndex(), kick);
        EXPECT_FLOAT_EQ (depth(), depthAt (kick));

        EXPECT_EQ (presets().loadNextPreset(), kick + 1);
        EXPECT_FLOAT_EQ (depth(), depthAt (kick + 1));

        reopen (saved);
        EXPECT_EQ (presets().loadPreviousPreset(), (kick + 2) % 3);
        EXPECT_FLOAT_EQ (depth(), depthAt ((kick + 2) % 3));

        reopen (saved);
        presets().deletePreset (presets().getCurrentPreset());
        const auto atTop = GetParam().inListOrder[(size_t) kick].path.find ('/') == std::string::npos;
        std::vector<bool> expected { true, true, true };
        expected[(size_t) kick] = ! atTop;
        EXPECT_EQ (stillThere (files), expected);

        if (atTop)
            files = writeAll (GetParam().inListOrder);
    }
}

// An older build's state names the preset only: the first entry of the name
// is current, and with the name listed twice Delete deletes nothing.
TEST_P (SessionReopened, WithoutTheFileGoesOnFromTheFirstEntryOfTheNameAndDeletesNothing)
{
    for (const int kick : { 0, 1 })
    {
        ASSERT_TRUE (presets().loadPresetFile (files[(size_t) kick]));
        const auto saved = withPresetFile (hostState(), nullptr);

        reopen (saved);
        EXPECT_EQ (presets().getCurrentPresetIndex(), 0);
        EXPECT_FLOAT_EQ (depth(), depthAt (kick)) << "the session's values, whatever entry is current";

        presets().deletePreset (presets().getCurrentPreset());
        EXPECT_EQ (stillThere (files), std::vector<bool> (3, true));

        reopen (saved);
        EXPECT_EQ (presets().loadNextPreset(), 1);
        EXPECT_FLOAT_EQ (depth(), depthAt (1));
    }
}

INSTANTIATE_TEST_SUITE_P (Presets, SessionReopened, testing::ValuesIn (kickLayouts), ByLabel());

// A state is untrusted: its record counts only where it names exactly one
// listed preset file, listed under the state's name. Anything else is as if
// the state didn't say: the first Kick is current and Delete deletes nothing.
struct RecordCase
{
    const char* label;
    const char* place;
};

void PrintTo (const RecordCase& c, std::ostream* os) { *os << c.label; }

class UntrustedRecord : public CurrentEntryRig, public testing::WithParamInterface<RecordCase>
{
};

TEST_P (UntrustedRecord, NeverPicksAFileTheListDoesntHoldUnderTheName)
{
    const auto files = writeAll ({ { "Drums/Kick.preset", 0.6f },
                                   { "Kick.preset", 0.7f },
                                   { "Snare.preset", 0.8f },
                                   { "Deep/Deeper/Kick.preset", 0.2f } });
    writeText (outside.folder.getChildFile ("Kick.preset"), presetText (0.1f));

    ASSERT_TRUE (presets().loadPresetFile (files[1]));
    const auto saved = withPresetFile (hostState(), GetParam().place);

    reopen (saved);
    EXPECT_EQ (presets().getCurrentPreset(), "Kick");
    EXPECT_EQ (presets().getCurrentPresetIndex(), 0);

    presets().deletePreset ("Kick");
    EXPECT_EQ (stillThere (files), std::vector<bool> (4, true));

    EXPECT_EQ (presets().loadNextPreset(), 1);
    EXPECT_FLOAT_EQ (depth(), 0.7f);
}

std::vector<RecordCase> untrustedRecords()
{
    return {
        { "Empty", "" },
        { "UpAndOut", "../Kick.preset" },
        { "UpAndBackIn", "Drums/../Kick.preset" },
        { "Absolute", "/Kick.preset" },
        { "AnotherName", "Snare.preset" },
        { "AnotherLetterCase", "kick.preset" },
        { "TooDeep", "Deep/Deeper/Kick.preset" },
        { "FolderOnly", "Drums" },
        { "PastTheFile", "Kick.preset/x" },
        { "BackslashSeparator", "Drums\\Kick.preset" },
        { "DotSegment", "./Kick.preset" },
        { "TrailingSeparator", "Kick.preset/" },
        { "NotAFileOfTheFolder", "Missing.preset" },
    };
}

INSTANTIATE_TEST_SUITE_P (Presets, UntrustedRecord, testing::ValuesIn (untrustedRecords()), ByLabel());

// The recorded file has gone since the session was saved: the first
// remaining entry of the name is current, and with the name still listed
// twice, Delete deletes nothing.
TEST_F (CurrentEntryRig, ARecordedFileThatHasGoneLeavesTheFirstEntryOfTheName)
{
    const auto files = writeAll ({ { "Drums/Kick.preset", 0.6f },
                                   { "Kick.preset", 0.7f },
                                   { "User/Kick.preset", 0.4f },
                                   { "Snare.preset", 0.8f } });
    ASSERT_TRUE (presets().loadPresetFile (files[2]));
    const auto saved = hostState();
    fs::remove (files[2]);

    reopen (saved);
    EXPECT_EQ (presets().getCurrentPresetIndex(), 0);
    presets().deletePreset ("Kick");
    EXPECT_EQ (stillThere (files), (std::vector<bool> { true, true, false, true }));

    // With the name listed once, that one entry is current, and deleted.
    fs::remove (files[0]);
    reopen (saved);
    EXPECT_EQ (presets().getCurrentPresetIndex(), 0);
    presets().deletePreset ("Kick");
    EXPECT_FALSE (fs::exists (files[1]));
    EXPECT_EQ (presets().getCurrentPreset(), "");
}

// The host's state records the file beside the bare name; a preset file
// keeps its format: the name it was saved under, and no record of a file.
TEST_F (CurrentEntryRig, TheStateRecordsTheFileAndPresetFilesKeepTheirFormat)
{
    writeAll ({ { "Drums/Kick.preset", 0.6f } });
    setDepth (0.3f);
    ASSERT_TRUE (presets().savePreset ("Bass"));

    const auto preset = juce::parseXML (presetFolder().getChildFile ("Bass.preset"));
    ASSERT_NE (preset, nullptr);
    EXPECT_EQ (preset->getStringAttribute ("presetName"), "Bass");
    EXPECT_FALSE (preset->hasAttribute ("presetFile"));

    auto state = xmlOf (hostState());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("presetName"), "Bass");
    EXPECT_EQ (state->getStringAttribute ("presetFile"), "Bass.preset");

    presets().loadPreset ("Kick");
    state = xmlOf (hostState());
    EXPECT_EQ (state->getStringAttribute ("presetName"), "Kick");
    EXPECT_EQ (state->getStringAttribute ("presetFile"), "Drums/Kick.preset");

    // Saving from it writes the file it was saved under, not the record.
    ASSERT_TRUE (presets().savePreset ("Kick"));
    const auto saved = juce::parseXML (presetFolder().getChildFile ("Kick.preset"));
    ASSERT_NE (saved, nullptr);
    EXPECT_FALSE (saved->hasAttribute ("presetFile"));

    presets().deletePreset ("Kick");
    state = xmlOf (hostState());
    EXPECT_EQ (state->getStringAttribute ("presetName", "<none>"), "");
    EXPECT_FALSE (state->hasAttribute ("presetFile"));
}

// The record is read as text a state can hold, or dropped as the state is
// read (one longer than a sub-folder's and a file's name together); the rest
// of the state loads either way.
TEST_F (CurrentEntryRig, TheRecordIsKeptOnlyAsTextAStateCanHold)
{
    writeAll ({ { "Kick.preset", 0.7f } });
    presets().loadPreset ("Kick");
    const auto saved = hostState();

    const std::pair<std::string, bool> records[] = { { "Kick.preset", true },
                                                     { std::string (511, 'k'), true },
                                                     { std::string (512, 'k'), false } };

    for (const auto& [place, kept] : records)
    {
        SCOPED_TRACE (place.size());
        reopen (withPresetFile (saved, place.c_str()));

        EXPECT_FLOAT_EQ (depth(), 0.7f);
        EXPECT_EQ (state().state.getProperty ("presetFile", "<dropped>").toString().toStdString(),
                   kept ? place : "<dropped>");
        EXPECT_EQ (presets().getCurrentPresetIndex(), 0);
    }
}
} // namespace
} // namespace zelk::test
