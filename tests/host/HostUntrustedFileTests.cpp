// End to end: the built host is given hostile files on its command line. A
// state file goes to JUCE's VST3 hosting, which reads it with
// juce::XmlDocument, and an input that is a pipe would block the read; the
// host must refuse these in one line instead of hanging or crashing.
#include "AudioFiles.h"
#include "HostTestSupport.h"
#include "PipeSwap.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstring>
#include <functional>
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
// private data: 8 zero bytes, the data, its size in 8 bytes, then
// "JUCEPrivateData". A damaged or crafted state whose last record declares
// more private data than the state holds would send JUCE's own wrapper
// reading far outside the state, and data that declares more inside it than
// it holds (an array of two billion values) would make it run out of memory:
// either is a crash as the project loads. Such a state is ignored as a whole:
// the plug-in keeps its own.

// The host's own state file with `edit` applied to the plug-in's component
// state inside it; empty when the file is not one the host wrote.
juce::MemoryBlock withComponentState (const juce::File& saved, const std::function<void (juce::MemoryBlock&)>& edit)
{
    const auto xml = hostStateIn (saved);
    auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
    if (component == nullptr)
        return {};

    auto state = componentStateIn (*xml);
    edit (state);
    component->deleteAllTextElements();
    component->addTextElement (state.toBase64Encoding());

    const auto text = binaryXml (xml->toString().toStdString());
    return { text.data(), text.size() };
}

// Appends a private-data record holding `privateData` that declares its size
// as `declaredSize`.
void appendPrivateDataRecord (juce::MemoryBlock& state, const juce::MemoryBlock& privateData, juce::uint64 declaredSize)
{
    juce::MemoryOutputStream tail (state, true);
    tail.writeInt64 (0);
    tail << privateData;
    tail.writeInt64 ((juce::int64) declaredSize);
    tail << "JUCEPrivateData";
}

// Far above what the host needs (under 600 MB of address space), far below
// what the damaged states declare.
constexpr int hostMemoryLimitMegabytes = 1536;

// Saves a state with FlushDepth at 0.3 as saved.state and checks it loads.
void saveStateWithDepth (const TempFolder& folder)
{
    const auto saved = runHost (folder, splitArgs ("--set FlushDepth=0.3 --save-state saved.state"));
    ASSERT_EQ (saved.exitCode, 0) << saved.err;
    const auto intact = runHost (folder, splitArgs ("--load-state saved.state --list"));
    ASSERT_EQ (intact.exitCode, 0) << intact.err;
    ASSERT_TRUE (intact.out.contains ("0.50     0.30")) << intact.out;
}

// Loads `damaged` and checks that the plug-in kept its own state (the
// default depth) and that the host ended normally.
void expectIgnored (const TempFolder& folder, const juce::MemoryBlock& damaged)
{
    ASSERT_FALSE (damaged.isEmpty());
    ASSERT_TRUE (folder.file ("damaged.state").replaceWithData (damaged.getData(), damaged.getSize()));

    const auto run = runHost (folder, splitArgs ("--load-state damaged.state --list"), true, hostMemoryLimitMegabytes);
    EXPECT_EQ (run.exitCode, 0) << run.err;
    EXPECT_TRUE (run.out.contains ("FlushDepth              FlushDepth              0.50     0.50")) << run.out;
}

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

// The declared private data fits the state when it is at most as long as
// what comes before the record.
TEST_P (DamagedPrivateData, leavesThePluginItsOwnState)
{
    const TempFolder folder;
    saveStateWithDepth (folder);

    const auto damaged = withComponentState (
        folder.file ("saved.state"),
        [] (juce::MemoryBlock& state)
        {
            const auto& declared = GetParam();
            appendPrivateDataRecord (state, {}, declared.size + (declared.pastThePluginState ? state.getSize() : 0));
        });
    expectIgnored (folder, damaged);
}

INSTANTIATE_TEST_SUITE_P (Host, DamagedPrivateData,
                          testing::Values (DeclaredPrivateData { "MoreThanTheStateHolds", 0x100000, false },
                                           DeclaredPrivateData { "SoLargeTheSubtractionWraps", ~(juce::uint64) 15,
                                                                 false },
                                           DeclaredPrivateData { "OneByteMoreThanTheStateHolds", 1, true }),
                          [] (const testing::TestParamInfo<DeclaredPrivateData>& row)
                          { return std::string (row.param.label); });

// Private data in the form JUCE's ValueTree::writeToStream writes, byte by
// byte: a tree's type, its properties (name, value) and its children, counts
// and sizes as JUCE's compressed ints.
struct PrivateDataBytes
{
    juce::MemoryOutputStream out;

    PrivateDataBytes& text (const char* t)
    {
        out.write (t, std::strlen (t) + 1);
        return *this;
    }
    PrivateDataBytes& bytes (std::initializer_list<int> values)
    {
        for (const auto b : values)
            out.writeByte ((char) b);
        return *this;
    }
    PrivateDataBytes& count (int n)
    {
        out.writeCompressedInt (n);
        return *this;
    }
    juce::MemoryBlock block() const { return out.getMemoryBlock(); }
};

// The count 2^31 - 1 as a compressed int.
constexpr std::initializer_list<int> twoBillion = { 4, 0xff, 0xff, 0xff, 0x7f };

struct HostilePrivateDataCase
{
    const char* label;
    std::function<juce::MemoryBlock()> bytes;
};

void PrintTo (const HostilePrivateDataCase& c, std::ostream* os) { *os << c.label; }

class HostilePrivateData : public testing::TestWithParam<HostilePrivateDataCase>
{
};

TEST_P (HostilePrivateData, isIgnoredWithoutRunningOutOfMemory)
{
    const TempFolder folder;
    saveStateWithDepth (folder);

    const auto privateData = GetParam().bytes();
    const auto damaged = withComponentState (folder.file ("saved.state"), [&] (juce::MemoryBlock& state)
                                             { appendPrivateDataRecord (state, privateData, privateData.getSize()); });
    ASSERT_LT (damaged.getSize(), 2048u);
    expectIgnored (folder, damaged);
}

INSTANTIATE_TEST_SUITE_P (Host, HostilePrivateData,
                          testing::Values (
                              // JUCE's reader would append two billion values, 32 GB.
                              HostilePrivateDataCase { "ArrayOfTwoBillionValues",
                                                       []
                                                       {
                                                           PrivateDataBytes b;
                                                           b.text ("JUCEPrivateData").count (1).text ("Bypass");
                                                           b.count (6).bytes ({ 7 }).bytes (twoBillion).count (0);
                                                           return b.block();
                                                       } },
                              // JUCE's reader would reserve room for two billion children, 16 GB, before
                              // reading one.
                              HostilePrivateDataCase { "TwoBillionChildren",
                                                       []
                                                       {
                                                           PrivateDataBytes b;
                                                           b.text ("JUCEPrivateData").count (0).bytes (twoBillion);
                                                           b.text ("a").count (0).count (0);
                                                           return b.block();
                                                       } },
                              // JUCE's reader would allocate the declared 2 GB for a binary value before
                              // reading it.
                              HostilePrivateDataCase { "BinaryValueOfTwoGigabytes",
                                                       []
                                                       {
                                                           PrivateDataBytes b;
                                                           b.text ("JUCEPrivateData").count (1).text ("Bypass");
                                                           b.bytes (twoBillion).bytes ({ 8, 1, 2, 3 }).count (0);
                                                           return b.block();
                                                       } }),
                          [] (const testing::TestParamInfo<HostilePrivateDataCase>& row)
                          { return std::string (row.param.label); });

// The check refuses only what JUCE's reader can't take safely: private data
// that JUCE itself wrote is still read, whatever values it holds.
TEST (Host, PrivateDataInJucesOwnFormIsStillRead)
{
    const TempFolder folder;
    saveStateWithDepth (folder);

    juce::ValueTree privateData ("JUCEPrivateData");
    privateData.setProperty ("Bypass", true, nullptr);
    privateData.setProperty ("Count", 3, nullptr);
    privateData.setProperty ("Big", (juce::int64) 1 << 40, nullptr);
    privateData.setProperty ("Ratio", 0.25, nullptr);
    privateData.setProperty ("Name", juce::String::fromUTF8 ("Z\xc3\xa9lk"), nullptr);
    privateData.setProperty ("List", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0 } }, nullptr);
    privateData.setProperty ("Blob", juce::MemoryBlock ("\0\1\2", 3), nullptr);
    privateData.appendChild (juce::ValueTree ("Child", { { "Off", false } }), nullptr);
    juce::MemoryOutputStream written;
    privateData.writeToStream (written);

    const auto state =
        withComponentState (folder.file ("saved.state"), [&] (juce::MemoryBlock& component)
                            { appendPrivateDataRecord (component, written.getMemoryBlock(), written.getDataSize()); });
    ASSERT_FALSE (state.isEmpty());
    ASSERT_TRUE (folder.file ("bypassed.state").replaceWithData (state.getData(), state.getSize()));

    const auto run = runHost (folder, splitArgs ("--load-state bypassed.state --list"));
    EXPECT_EQ (run.exitCode, 0) << run.err;
    EXPECT_TRUE (run.out.contains ("FlushDepth              FlushDepth              0.50     0.30")) << run.out;
    EXPECT_TRUE (run.out.contains ("Bypass                  Bypass                  Off      On")) << run.out;
}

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

// The file named on the command line is swapped with a pipe over and over
// while the host runs: the host checks the file it has opened, so it reads
// the file or refuses the pipe, and never blocks on it. It runs 12 times,
// and on (60 times at most) until a run has met the pipe.
struct SwappedFile
{
    const char* label;
    std::function<void (const TempFolder&, const juce::File&)> write;
    const char* arguments; // the swapped file is "swapped"
    const char* message; // of a refusal
};

void PrintTo (const SwappedFile& c, std::ostream* os) { *os << c.arguments; }

class PipeSwappedIn : public testing::TestWithParam<SwappedFile>
{
};

TEST_P (PipeSwappedIn, neverBlocksTheHost)
{
    const auto& c = GetParam();
    const TempFolder folder;
    const auto file = folder.file ("swapped");
    c.write (folder, file);
    ASSERT_TRUE (file.existsAsFile());

    PipeSwapLoop swap (file);
    if (! swap.unsupported().empty())
        GTEST_SKIP() << swap.unsupported();

    int metThePipe = 0;
    for (int attempt = 0; attempt < 12 || (metThePipe == 0 && attempt < 60); ++attempt)
    {
        folder.file ("out.wav").deleteFile();
        HostRun run;
        ASSERT_TRUE (finishesWithin (60.0, swap, [&] { run = runHost (folder, splitArgs (c.arguments)); }))
            << "the host blocked on the pipe";

        if (run.exitCode != 0)
        {
            expectOneLineFailure (run, 1, c.message, folder.file ("out.wav"));
            ++metThePipe;
        }
    }

    EXPECT_GT (swap.pipeTookThePlace(), 0) << "the pipe never took the file's place";
    EXPECT_GT (metThePipe, 0) << "no run met the pipe";
}

INSTANTIATE_TEST_SUITE_P (
    Host, PipeSwappedIn,
    testing::Values (SwappedFile { "State",
                                   [] (const TempFolder& folder, const juce::File& file)
                                   {
                                       ASSERT_EQ (runHost (folder, splitArgs ("--save-state saved.state")).exitCode, 0);
                                       ASSERT_TRUE (folder.file ("saved.state").moveFileTo (file));
                                   },
                                   "--load-state swapped --list", "cannot read state file" },
                     SwappedFile { "Input",
                                   [] (const TempFolder&, const juce::File& file)
                                   {
                                       zelk::host::writeWavFile (
                                           file,
                                           zelk::host::generateSignal (zelk::host::SignalKind::sine, 1000.0, 0.5, 0.1,
                                                                       2, 48000.0),
                                           16);
                                   },
                                   "--input swapped --output out.wav", "input is not a regular file" }),
    [] (const testing::TestParamInfo<SwappedFile>& row) { return std::string (row.param.label); });
#endif
} // namespace
