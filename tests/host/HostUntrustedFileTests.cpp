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

std::string nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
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
                     HostileState { "NestedThirtyThousandDeep", binaryXml (nested (30000)) },
                     HostileState { "InvalidUtf8", binaryXml ("<VST3PluginState m=\"\xfe") },
                     HostileState { "DocumentTypeWithEntities",
                                    binaryXml ("<!DOCTYPE a [<!ENTITY e \"x\">]><VST3PluginState a=\"&e;\"/>") }),
    [] (const testing::TestParamInfo<HostileState>& row) { return std::string (row.param.label); });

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
