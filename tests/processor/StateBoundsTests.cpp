// What the processor keeps of a state it is given, and so writes back: only
// what its own states hold, with names no longer than a preset file's. A state
// the processor wrote always loads back into it, whatever it had been given.
#include "ProcessorRig.h"
#include "SafeXml.h"
#include "StateReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
namespace ids = ParameterIDs;

// A state as the host would hand it over: the XML text as it stands (markup
// characters where XML allows them unescaped) in the framework's binary XML
// form, "VC2!", the text's length with its zero byte, the text.
juce::MemoryBlock stateFromText (const juce::String& text)
{
    juce::MemoryOutputStream blob;
    blob.writeInt (0x21324356);
    blob.writeInt ((int) text.getNumBytesAsUTF8() + 1);
    blob.write (text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
    return blob.getMemoryBlock();
}

juce::String repeated (const juce::String& piece, int times) { return juce::String::repeatedString (piece, times); }

juce::String depthParameter() { return "<PARAM id=\"FlushDepth\" value=\"0.3\"/>"; }

struct GrowingState
{
    const char* label;
    std::function<juce::String()> text;
};

void PrintTo (const GrowingState& c, std::ostream* os) { *os << c.label; }

class StateWrittenBack : public testing::TestWithParam<GrowingState>
{
};

// Each state is within the reader's limits as given, but would be larger than
// them when written back with its markup characters escaped ('>' as "&gt;").
TEST_P (StateWrittenBack, LoadsIntoAFreshProcessor)
{
    const auto given = stateFromText (GetParam().text());
    ASSERT_LE (given.getSize(), SafeXml::maxBytes + 9);

    ProcessorRig first;
    first.processor->setStateInformation (given.getData(), (int) given.getSize());
    ASSERT_FLOAT_EQ (first.get (ids::flushDepth), 0.3f);

    juce::MemoryBlock written;
    first.processor->getStateInformation (written);
    EXPECT_LT (written.getSize(), 8192u);

    ProcessorRig second;
    second.processor->setStateInformation (written.getData(), (int) written.getSize());
    EXPECT_FLOAT_EQ (second.get (ids::flushDepth), 0.3f);
}

INSTANTIATE_TEST_SUITE_P (
    Processor, StateWrittenBack,
    testing::Values (GrowingState { "PresetNameOfAMillionMarkupCharacters",
                                    [] {
                                        return "<Zelk presetName=\"" + repeated (">", 1100000) + "\">"
                                               + depthParameter() + "</Zelk>";
                                    } },
                     GrowingState { "RootAttributesNobodyReads",
                                    []
                                    {
                                        juce::String text ("<Zelk");
                                        for (int i = 0; i < 60; ++i)
                                            text << " a" << i << "=\"" << repeated (">", 18000) << "\"";
                                        return text + ">" + depthParameter() + "</Zelk>";
                                    } },
                     GrowingState { "ChildrenOfNoParameter",
                                    []
                                    {
                                        const auto child = "<X v=\"" + repeated (">", 100) + "\"/>";
                                        return "<Zelk>" + depthParameter() + repeated (child, 9000) + "</Zelk>";
                                    } },
                     GrowingState { "ParameterChildWithLongAttributes",
                                    [] {
                                        return "<Zelk><PARAM id=\"FlushDepth\" value=\"0.3\" x=\""
                                               + repeated (">", 1100000) + "\"/></Zelk>";
                                    } },
                     GrowingState { "RootTypeFillingTheLimit",
                                    []
                                    {
                                        // Written twice as given; the parameters the plug-in adds
                                        // to its own state then take it past the limit.
                                        const auto type = "Z" + repeated ("z", ((int) SafeXml::maxBytes - 200) / 2);
                                        return "<" + type + ">" + depthParameter() + "</" + type + ">";
                                    } }),
    [] (const testing::TestParamInfo<GrowingState>& row) { return std::string (row.param.label); });

juce::ValueTree stateAfterLoading (const juce::String& text)
{
    const auto blob = stateFromText (text);
    ProcessorRig rig;
    rig.processor->setStateInformation (blob.getData(), (int) blob.getSize());
    return rig.processor->getApvts().copyState();
}

TEST (ProcessorState, PresetNamesUpToTheLongestFileNameAreKept)
{
    // 255 characters, two bytes each in UTF-8: as long as a preset file's name can be.
    const auto longest = repeated (juce::String::fromUTF8 ("\xc3\xa9"), StateReader::maxNameLength);
    const auto kept = stateAfterLoading ("<Zelk presetName=\"" + longest + "\">" + depthParameter() + "</Zelk>");
    EXPECT_EQ (kept.getProperty ("presetName").toString(), longest);

    const auto dropped = stateAfterLoading ("<Zelk presetName=\"" + longest + "x\">" + depthParameter() + "</Zelk>");
    EXPECT_FALSE (dropped.hasProperty ("presetName"));
    EXPECT_FLOAT_EQ ((float) dropped.getChildWithProperty ("id", "FlushDepth").getProperty ("value"), 0.3f);
}

TEST (ProcessorState, RootTypesUpToTheLimitAreKept)
{
    const auto longest = "Z" + repeated ("z", StateReader::maxNameLength - 1);
    EXPECT_EQ (stateAfterLoading ("<" + longest + ">" + depthParameter() + "</" + longest + ">").getType().toString(),
               longest);

    const auto tooLong = longest + "z";
    const auto replaced = stateAfterLoading ("<" + tooLong + ">" + depthParameter() + "</" + tooLong + ">");
    EXPECT_EQ (replaced.getType().toString(), "Zelk");
    EXPECT_FLOAT_EQ ((float) replaced.getChildWithProperty ("id", "FlushDepth").getProperty ("value"), 0.3f);
}

TEST (ProcessorState, OnlyTheNameAndOneChildPerParameterAreKept)
{
    const auto state = stateAfterLoading ("<Zelk presetName=\"Kept\" extra=\"dropped\">"
                                          "<PARAM id=\"FlushDepth\" value=\"0.3\" note=\"dropped\"><Inner/></PARAM>"
                                          "<PARAM id=\"FlushDepth\" value=\"0.9\"/>"
                                          "<Other id=\"FlushGain\" value=\"-6\"/>"
                                          "<PARAM id=\"NoSuchParameter\" value=\"1\"/>"
                                          "<Unrelated/>"
                                          "</Zelk>");

    EXPECT_EQ (state.getNumProperties(), 1);
    EXPECT_EQ (state.getProperty ("presetName").toString(), "Kept");
    EXPECT_FALSE (state.getChildWithProperty ("id", "NoSuchParameter").isValid());
    EXPECT_FALSE (state.getChildWithName ("Unrelated").isValid());

    const auto depth = state.getChildWithProperty ("id", "FlushDepth");
    EXPECT_EQ (depth.getType().toString(), "PARAM");
    EXPECT_EQ (depth.getNumProperties(), 2);
    EXPECT_EQ (depth.getNumChildren(), 0);
    EXPECT_FLOAT_EQ ((float) depth.getProperty ("value"), 0.3f);

    // A child of another type that names a parameter sets it, as the
    // framework's state lookup always allowed.
    EXPECT_FLOAT_EQ ((float) state.getChildWithProperty ("id", "FlushGain").getProperty ("value"), -6.0f);

    // The fourteen parameters, each once.
    EXPECT_EQ (state.getNumChildren(), 14);
}
} // namespace
