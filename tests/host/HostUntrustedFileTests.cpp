// End to end: the built host is given hostile files on its command line. A
// state file goes to JUCE's VST3 hosting, which reads it with
// juce::XmlDocument, and an input that is a pipe would block the read; the
// host must refuse these in one line instead of hanging or crashing.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
using namespace zelk::test;

// A file in JUCE's binary XML form: "VC2!", the text's length, the text.
std::string binaryXml (const std::string& text)
{
    std::string bytes = "VC2!";
    const auto length = (juce::uint32) text.size() + 1;
    for (int i = 0; i < 4; ++i)
        bytes += (char) ((length >> (8 * i)) & 0xff);
    return bytes + text + '\0';
}

struct HostileState
{
    const char* label;
    std::string content;
};

void PrintTo (const HostileState& c, std::ostream* os) { *os << "a state file of " << c.content.size() << " bytes"; }

class HostileStateFile : public testing::TestWithParam<HostileState>
{
};

TEST_P (HostileStateFile, isRefusedInOneLine)
{
    const TempFolder folder;
    const auto& content = GetParam().content;
    ASSERT_TRUE (folder.file ("hostile.state").replaceWithData (content.data(), content.size()));

    const auto run =
        runHost (folder, splitArgs ("--load-state hostile.state --signal sine --length 1 --output out.wav"));
    expectOneLineFailure (run, 1, "not a plug-in state file", folder.file ("out.wav"));
}

INSTANTIATE_TEST_SUITE_P (
    Host, HostileStateFile,
    testing::Values (HostileState { "ProcessingInstructionThatHung", binaryXml ("<Z><?l?>9") },
                     HostileState { "NestedThirtyThousandDeep", binaryXml (nestedElements (30000)) },
                     HostileState { "InvalidUtf8", binaryXml ("<VST3PluginState m=\"\xfe") },
                     HostileState { "DocumentTypeWithEntities",
                                    binaryXml ("<!DOCTYPE a [<!ENTITY e \"x\">]><VST3PluginState a=\"&e;\"/>") }),
    [] (const testing::TestParamInfo<HostileState>& row) { return std::string (row.param.label); });

// A project state is the plug-in's state followed by the VST3 wrapper's own
// private data: the data, its size in 8 bytes, then "JUCEPrivateData". A
// damaged or crafted state whose last record declares more private data than
// the state holds once sent the wrapper reading far outside the state (a
// crash as the project loads). Such a state is ignored as a whole: the
// plug-in keeps its own.
struct DeclaredPrivateData
{
    const char* label;
    juce::uint64 size;
    bool pastThePluginState; // size counts on from the plug-in's own state's length
};

void PrintTo (const DeclaredPrivateData& c, std::ostream* os)
{
    *os << "private data declared as " << (c.pastThePluginState ? "the plug-in state's length + " : "") << c.size
        << " bytes";
}

class DamagedPrivateData : public testing::TestWithParam<DeclaredPrivateData>
{
};

// The saved state with a private-data record of the given declared size added
// at its end. The declared private data fits the state when it is at most as
// long as what comes before the record.
juce::MemoryBlock withPrivateDataRecord (const juce::File& saved, const DeclaredPrivateData& declared)
{
    // The host's own file, in JUCE's binary XML form (see binaryXml).
    juce::MemoryBlock bytes;
    saved.loadFileAsData (bytes);
    if (bytes.getSize() < 9 || bytes.toString().substring (0, 4) != "VC2!")
        return {};
    auto xml = juce::parseXML (juce::String::fromUTF8 ((const char*) bytes.getData() + 8, (int) bytes.getSize() - 9));
    auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
    if (component == nullptr)
        return {};

    juce::MemoryBlock state;
    state.fromBase64Encoding (component->getAllSubText());
    const auto declaredSize = declared.size + (declared.pastThePluginState ? (juce::uint64) state.getSize() : 0);
    {
        juce::MemoryOutputStream tail (state, true);
        tail.writeInt64 (0);
        tail.writeInt64 ((juce::int64) declaredSize);
        tail << "JUCEPrivateData";
    }
    component->deleteAllTextElements();
    component->addTextElement (state.toBase64Encoding());

    const auto text = binaryXml (xml->toString().toStdString());
    return { text.data(), text.size() };
}

TEST_P (DamagedPrivateData, leavesThePluginItsOwnState)
{
    const TempFolder folder;
    const auto saved = runHost (folder, splitArgs ("--set FlushDepth=0.3 --save-state saved.state"));
    ASSERT_EQ (saved.exitCode, 0) << saved.err;
    const auto intact = runHost (folder, splitArgs ("--load-state saved.state --list"));
    ASSERT_EQ (intact.exitCode, 0) << intact.err;
    ASSERT_TRUE (intact.out.contains ("0.50     0.30")) << intact.out;

    const auto damaged = withPrivateDataRecord (folder.file ("saved.state"), GetParam());
    ASSERT_FALSE (damaged.isEmpty());
    ASSERT_TRUE (folder.file ("damaged.state").replaceWithData (damaged.getData(), damaged.getSize()));

    const auto run = runHost (folder, splitArgs ("--load-state damaged.state --list"));
    EXPECT_EQ (run.exitCode, 0) << run.err;
    EXPECT_TRUE (run.out.contains ("FlushDepth              FlushDepth              0.50     0.50")) << run.out;
}

INSTANTIATE_TEST_SUITE_P (Host, DamagedPrivateData,
                          testing::Values (DeclaredPrivateData { "MoreThanTheStateHolds", 0x100000, false },
                                           DeclaredPrivateData { "SoLargeTheSubtractionWraps", ~(juce::uint64) 15,
                                                                 false },
                                           DeclaredPrivateData { "OneByteMoreThanTheStateHolds", 1, true }),
                          [] (const testing::TestParamInfo<DeclaredPrivateData>& row)
                          { return std::string (row.param.label); });

#if ! JUCE_WINDOWS
// Opening a pipe for reading waits for a writer that never comes.
struct PipeOption
{
    const char* label;
    const char* arguments;
    const char* message;
};

void PrintTo (const PipeOption& c, std::ostream* os) { *os << c.arguments; }

class PipeOnTheCommandLine : public testing::TestWithParam<PipeOption>
{
};

TEST_P (PipeOnTheCommandLine, isRefusedInOneLine)
{
    const TempFolder folder;
    ASSERT_EQ (mkfifo (folder.file ("pipe").getFullPathName().toRawUTF8(), 0600), 0);

    const auto run = runHost (folder, splitArgs (juce::String (GetParam().arguments) + " --output out.wav"));
    expectOneLineFailure (run, 1, GetParam().message, folder.file ("out.wav"));
}

INSTANTIATE_TEST_SUITE_P (Host, PipeOnTheCommandLine,
                          testing::Values (PipeOption { "Input", "--input pipe", "input is not a regular file" },
                                           PipeOption { "State", "--load-state pipe --signal sine --length 1",
                                                        "cannot read state file" }),
                          [] (const testing::TestParamInfo<PipeOption>& row) { return std::string (row.param.label); });
#endif
} // namespace
