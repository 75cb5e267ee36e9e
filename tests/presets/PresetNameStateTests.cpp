// A preset's name goes into the state the host saves, and XML 1.0 can't hold
// every character a file name can: U+FFFE, U+FFFF and lone surrogates come
// out as references ("&#65535;") that make the whole state unreadable. Such a
// name is refused for saving, dropped when a preset file carries it and when
// a state holds it, so the state the processor writes always restores every
// value, whatever preset it holds. Other characters outside the Basic
// Multilingual Plane keep working.
#include "PresetRig.h"
#include "StateReader.h"

#include <vector>

namespace zelk::test
{
namespace
{
struct NameCase
{
    std::string label;
    juce::String name;
    bool stateCanHoldIt;
};

void PrintTo (const NameCase& c, std::ostream* os) { *os << c.label; }

juce::String withCharacter (juce::juce_wchar c) { return "Pump" + juce::String::charToString (c) + "X"; }

// A lone surrogate as JUCE reads it from a Linux file name: the three bytes
// of its UTF-8 form, which expat and strict decoders refuse.
juce::String withLoneSurrogate (const char* utf8Bytes)
{
    return "Pump" + juce::String (juce::CharPointer_UTF8 (utf8Bytes)) + "X";
}

const NameCase loneSurrogates[] = {
    { "LoneHighSurrogate", withLoneSurrogate ("\xed\xa0\x80"), false },
    { "LoneLowSurrogate", withLoneSurrogate ("\xed\xbf\xbf"), false },
};

// The names a file of the preset folder can have here.
std::vector<NameCase> fileNameCases()
{
    std::vector<NameCase> rows {
        { "NonCharacterFFFE", withCharacter (0xfffe), false },
        { "NonCharacterFFFF", withCharacter (0xffff), false },
        { "AccentedLetter", withCharacter (0xe9), true },
        { "PlaneOneNonCharacter", withCharacter (0x1ffff), true },
    };

    // Windows file names are UTF-16, which a lone surrogate's UTF-8 bytes
    // are not; only a Linux file name reads as one.
#if ! JUCE_WINDOWS
    rows.insert (rows.end(), std::begin (loneSurrogates), std::end (loneSurrogates));
#endif
    return rows;
}

std::vector<NameCase> nameCases()
{
    auto rows = fileNameCases();
#if JUCE_WINDOWS
    rows.insert (rows.end(), std::begin (loneSurrogates), std::end (loneSurrogates));
#endif
    return rows;
}

juce::MemoryBlock stateOf (TovricAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Every parameter of `restored` holds the value it has in `source`.
void expectSameValues (TovricAudioProcessor& source, TovricAudioProcessor& restored)
{
    for (auto* parameter : source.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).getParameterID();
        const auto* other = restored.getApvts().getParameter (id);
        ASSERT_NE (other, nullptr) << id;
        EXPECT_EQ (other->getValue(), parameter->getValue()) << id;
    }
}

class PresetNameInState : public PresetRig, public testing::WithParamInterface<NameCase>
{
protected:
    const juce::String& name() const { return GetParam().name; }

    // A preset file of the plug-in's own form with no parameter at its
    // default: each at a quarter of its range.
    juce::File writeQuarterPreset (const juce::String& fileName)
    {
        TovricAudioProcessor source;

        for (auto* parameter : source.getParameters())
            parameter->setValueNotifyingHost (0.25f);

        const auto xml = source.getApvts().copyState().createXml();
        xml->setAttribute (PresetManager::presetNameProperty, "Stored");
        return writeText (presetFolder().getChildFile (fileName + PresetManager::extension), xml->toString());
    }

    // The state the processor writes now, restored into a fresh one: every
    // value and the current name come back.
    void expectTheStateRestoresEverything()
    {
        const auto saved = stateOf (plugin());
        TovricAudioProcessor restored;
        restored.setStateInformation (saved.getData(), (int) saved.getSize());

        expectSameValues (plugin(), restored);
        EXPECT_EQ (restored.presetManager->getCurrentPreset(), presets().getCurrentPreset());
    }
};

class PresetFileNameInState : public PresetNameInState
{
};

TEST_P (PresetFileNameInState, LoadedPresetFileLeavesAStateThatRestoresEveryValue)
{
    writeQuarterPreset (name());
    ASSERT_TRUE (presets().getAllPresets().contains (name())) << listed (presets().getAllPresets());

    presets().loadPreset (name());

    EXPECT_FLOAT_EQ (depth(), 0.25f) << "the preset's values are loaded";
    EXPECT_EQ (presets().getCurrentPreset(), GetParam().stateCanHoldIt ? name() : juce::String());
    expectTheStateRestoresEverything();
}

TEST_P (PresetNameInState, SavingIsRefusedWithAReasonOrLoadsBack)
{
    presets().savePreset ("Before");
    setDepth (0.8f);
    const auto expected =
        GetParam().stateCanHoldIt ? PresetManager::NameProblem::none : PresetManager::NameProblem::unstorableCharacter;

    EXPECT_EQ (PresetManager::checkPresetName (name(), PresetManager::NameUse::saving), expected);
    EXPECT_EQ (presets().savePreset (name()), GetParam().stateCanHoldIt);

    if (! GetParam().stateCanHoldIt)
    {
        EXPECT_EQ (listed (presets().getAllPresets()), "Before");
        EXPECT_EQ (presets().getCurrentPreset(), "Before");
        expectTheStateRestoresEverything();
        return;
    }

    EXPECT_EQ (presets().getCurrentPreset(), name());
    expectTheStateRestoresEverything();

    TovricAudioProcessor other;
    other.presetManager->loadPreset (name());
    EXPECT_FLOAT_EQ (depthOf (other), 0.8f);
    EXPECT_EQ (other.presetManager->getCurrentPreset(), name());
}

// Whatever name a state's tree was given (a host, a script), the state
// written from it reads back with every value; a name it can hold stays.
TEST_P (PresetNameInState, StateWrittenUnderAnyNameRestoresEveryValue)
{
    setDepth (0.8f);
    setCurrentName (name());

    const auto saved = stateOf (plugin());
    TovricAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    expectSameValues (plugin(), restored);
    EXPECT_EQ (restored.presetManager->getCurrentPreset(), GetParam().stateCanHoldIt ? name() : juce::String());
}

// A state tree read from elsewhere (a parser less strict than expat) keeps
// only a name a state can hold.
TEST_P (PresetNameInState, StateReaderKeepsOnlyANameAStateCanHold)
{
    juce::XmlElement xml ("Zelk");
    xml.setAttribute (PresetManager::presetNameProperty, name());
    xml.createNewChildElement ("PARAM")->setAttribute ("id", ParameterIDs::flushDepth.toString());
    xml.getChildElement (0)->setAttribute ("value", 0.8);

    const auto tree = StateReader::toParameterState (xml, state());

    EXPECT_EQ (tree.hasProperty (PresetManager::presetNameProperty), GetParam().stateCanHoldIt);
    EXPECT_EQ (StateReader::canHoldName (name()), GetParam().stateCanHoldIt);
}

INSTANTIATE_TEST_SUITE_P (Presets, PresetNameInState, testing::ValuesIn (nameCases()), ByLabel());
INSTANTIATE_TEST_SUITE_P (Presets, PresetFileNameInState, testing::ValuesIn (fileNameCases()), ByLabel());

// Stepping with Next or Previous never lands on a preset whose name the
// state can't hold: from no current name it would start over on it forever.
TEST_F (PresetRig, SteppingPassesOverPresetsWhoseNameAStateCantHold)
{
    writePreset (withCharacter (0xffff) + PresetManager::extension, 0.8f);
    writePreset ("Solid.preset", 0.3f);
    ASSERT_EQ (presets().getAllPresets().size(), 2);

    EXPECT_EQ (presets().loadNextPreset(), 1);
    EXPECT_EQ (presets().getCurrentPreset(), "Solid");
    EXPECT_FLOAT_EQ (depth(), 0.3f);

    EXPECT_EQ (presets().loadNextPreset(), 1);
    EXPECT_EQ (presets().loadPreviousPreset(), 1);
    EXPECT_EQ (presets().getCurrentPreset(), "Solid");
}
} // namespace
} // namespace zelk::test
