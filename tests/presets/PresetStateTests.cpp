// The current preset's name lives in the processor's state: it goes out with
// getStateInformation, comes back with setStateInformation, and the manager
// keeps working on whatever tree the state holds after a restore.
#include "PresetRig.h"

namespace zelk::test
{
namespace
{
// Returns the bytes a host would store for the project, exactly as getStateInformation writes
// them.
juce::MemoryBlock stateOf (TovricAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (TovricAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// Reads the presetName attribute back out of a saved block; "<missing>" and "<no state>" keep an
// absent attribute apart from a block that doesn't parse, so neither can pass for the empty name
// expected after a delete.
juce::String presetNameIn (const juce::MemoryBlock& block)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    return xml != nullptr ? xml->getStringAttribute ("presetName", "<missing>") : "<no state>";
}
} // namespace

TEST_F (PresetRig, CurrentNameTravelsWithTheHostState)
{
    setDepth (0.4f);
    presets().savePreset ("Bass");
    const auto saved = stateOf (plugin());
    EXPECT_EQ (presetNameIn (saved), "Bass");

    // A second instance in the same HOME, so only the restored block can give it this name and
    // depth.
    TovricAudioProcessor restored;
    restore (restored, saved);

    EXPECT_EQ (restored.presetManager->getCurrentPreset(), "Bass");
    EXPECT_FLOAT_EQ (depthOf (restored), 0.4f);
}

TEST_F (PresetRig, ManagerFollowsTheStateThroughEveryRestore)
{
    presets().savePreset ("Bass");

    TovricAudioProcessor other;
    other.presetManager->savePreset ("Lead");
    // Another instance's state replaces this one's tree; the saves, loads and deletes after it
    // must update that new tree, or getStateInformation would report a stale name.
    restore (plugin(), stateOf (other));
    EXPECT_EQ (presets().getCurrentPreset(), "Lead");

    presets().savePreset ("Pad");
    EXPECT_EQ (presetNameIn (stateOf (plugin())), "Pad");

    presets().loadPreset ("Bass");
    EXPECT_EQ (presets().getCurrentPreset(), "Bass");
    EXPECT_EQ (presetNameIn (stateOf (plugin())), "Bass");

    // Deleting the current preset clears the name in the state too.
    presets().deletePreset ("Bass");
    EXPECT_EQ (presets().getCurrentPreset(), "");
    EXPECT_EQ (presetNameIn (stateOf (plugin())), "");
}

TEST_F (PresetRig, StateWithoutANameGivesNoCurrentPresetUntilTheNextSave)
{
    presets().savePreset ("Bass");
    // A root with no presetName attribute, wrapped in the binary form the framework reads.
    const juce::XmlElement xml ("Zelk");
    juce::MemoryBlock nameless;
    juce::AudioProcessor::copyXmlToBinary (xml, nameless);

    restore (plugin(), nameless);
    EXPECT_EQ (presets().getCurrentPreset(), "");

    presets().savePreset ("Lead");
    EXPECT_EQ (presetNameIn (stateOf (plugin())), "Lead");
}

TEST_F (PresetRig, LoadedPresetNameIsWhatTheHostSaves)
{
    writePreset ("Drums/Kick.preset", 0.7f, "Stored under another name");
    // Looked up in another letter case inside a sub-folder; the current name becomes the file's
    // own name, not the name stored inside it.
    presets().loadPreset ("kick");

    TovricAudioProcessor restored;
    restore (restored, stateOf (plugin()));

    EXPECT_EQ (restored.presetManager->getCurrentPreset(), "Kick");
    EXPECT_FLOAT_EQ (depthOf (restored), 0.7f);
}
} // namespace zelk::test
