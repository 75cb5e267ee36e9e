// End to end: the built zelk-aaxhost driving the built Zelk.aaxdll, with
// real WAV and chunk files in temporary folders, and checked against the
// built zelk-vst3host driving Zelk.vst3.
#include "AudioFiles.h"
#include "HostTestSupport.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

// The output without the lines that name paths.
juce::String withoutPathLines (const juce::String& out)
{
    // Lines starting "plug-in:" or "wrote:" are dropped, so two runs with different module paths
    // or output files can still be compared line for line. Every other line keeps its place.
    juce::StringArray kept;
    for (const auto& line : juce::StringArray::fromLines (out))
        if (! line.startsWith ("plug-in:") && ! line.startsWith ("wrote:"))
            kept.add (line);
    return kept.joinIntoString ("\n");
}

// Runs the built AAX host in the folder with the arguments split as runTool expects. Unlike
// runQuietly in BothHosts.h, it adds no --quiet, so callers pass it when they want it.
HostRun runAAXHost (const TempFolder& folder, const juce::String& args)
{
    return runTool (ZELK_AAX_HOST_EXECUTABLE, folder, splitArgs (args));
}

// The name only labels the generated test. The args are the command line both hosts get.
struct SameAudioCase
{
    const char* name;
    const char* args;
};

// Prints the command line, so a failing case shows exactly what both hosts were asked to render.
void PrintTo (const SameAudioCase& c, std::ostream* os) { *os << c.args; }

class SameAudioAsVst3 : public testing::TestWithParam<SameAudioCase>
{
};

TEST_P (SameAudioAsVst3, renderedThroughTheAAXModuleEqualsTheVst3ModuleSampleForSample)
{
    const auto c = GetParam();
    const TempFolder folder;
    // Both hosts get identical arguments, with 32-bit output, so the exact comparison below works
    // on samples at full width.
    const auto args = juce::String (c.args) + " --bit-depth 32 --quiet";

    const auto aax = runAAXHost (folder, args + " --output aax.wav");
    ASSERT_EQ (aax.exitCode, 0) << aax.err;
    const auto vst3 = runHost (folder, splitArgs (args + " --output vst3.wav"));
    ASSERT_EQ (vst3.exitCode, 0) << vst3.err;

    const auto fromAax = readAudioFile (folder.file ("aax.wav"));
    const auto fromVst3 = readAudioFile (folder.file ("vst3.wav"));
    ASSERT_EQ (fromAax.buffer.getNumChannels(), fromVst3.buffer.getNumChannels());
    ASSERT_EQ (fromAax.buffer.getNumSamples(), fromVst3.buffer.getNumSamples());
    // Requiring some signal rules out a pass where both hosts merely wrote silence.
    EXPECT_GT (fromAax.buffer.getMagnitude (0, fromAax.buffer.getNumSamples()), 0.01f);

    // Exact equality, not a tolerance: ASSERT_EQ stops at the first differing sample and names its
    // channel and index.
    for (int ch = 0; ch < fromAax.buffer.getNumChannels(); ++ch)
        for (int i = 0; i < fromAax.buffer.getNumSamples(); ++i)
            ASSERT_EQ (fromAax.buffer.getSample (ch, i), fromVst3.buffer.getSample (ch, i))
                << "channel " << ch << ", sample " << i;

    // The summaries agree too, the plug-in line aside.
    EXPECT_EQ (withoutPathLines (aax.out), withoutPathLines (vst3.out));
}

// The cases cover sync from a song position, mono at 44.1 kHz, blocks of 100 at 96 kHz in 6/8, a
// stopped transport and the effect switched off.
INSTANTIATE_TEST_SUITE_P (
    Cases, SameAudioAsVst3,
    testing::Values (
        SameAudioCase { "syncedFromAPosition",
                        "--signal noise --length 2 --set FlushDepth=1 --set FlushRateSync=1/4 --position 1.5" },
        SameAudioCase { "monoAt44100",
                        "--signal sine --channels 1 --length 1.5 --sample-rate 44100 --set FlushDepth=0.8" },
        SameAudioCase {
            "oddBlocksOtherTempo",
            "--signal sine --length 1 --block-size 100 --sample-rate 96000 --tempo 93 --time-signature 6/8" },
        SameAudioCase { "stoppedAtTheStart",
                        "--signal noise --length 1 --stopped --set FlushDepth=1 --set FlushGain=-6" },
        SameAudioCase { "switchedOff", "--signal sine --length 1 --set FlushOn=Off --set FlushDepth=1" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Saving and loading happen in separate processes, so only the chunk file carries the state
// across.
TEST (Chunks, savedChunksRestoreEveryParameterIntoAFreshInstance)
{
    const TempFolder folder;
    const auto saved = runAAXHost (folder, "--set FlushDepth=0.75 --set FlushGain=-3 --set FlushRateSync=1/8 --list "
                                           "--save-chunks state.chunks");
    ASSERT_EQ (saved.exitCode, 0) << saved.err;
    ASSERT_TRUE (folder.file ("state.chunks").existsAsFile());

    const auto loaded = runAAXHost (folder, "--load-chunks state.chunks --list");
    ASSERT_EQ (loaded.exitCode, 0) << loaded.err;

    EXPECT_EQ (withoutPathLines (loaded.out), withoutPathLines (saved.out));
    // The choice parameter must come back as its text, not just as an equal listing.
    EXPECT_TRUE (loaded.out.contains ("1/8")) << loaded.out;

    const auto fresh = runAAXHost (folder, "--list");
    // A fresh instance must list differently, or the equality above would show nothing restored.
    EXPECT_NE (withoutPathLines (fresh.out), withoutPathLines (saved.out));
}

TEST (InputWav, cutShortIsRenderedAsFarAsItGoesWithOneWarning)
{
    const TempFolder folder;
    const auto input = generateSignal (SignalKind::sine, 440.0, 0.4, 2.0, 2, 48000.0);
    writeWavFile (folder.file ("in.wav"), input, 16);
    // The input is 2 s of 16-bit stereo at 48 kHz: 96000 frames of 4 bytes each. The file size
    // minus 384000 bytes leaves the header. Cutting to header + 96000 bytes keeps 24000 frames,
    // which is 0.5 s.
    const auto header = folder.file ("in.wav").getSize() - input.buffer.getNumSamples() * 4;
    ASSERT_TRUE (cutFile (folder.file ("in.wav"), header + 24000 * 4));

    const auto run = runAAXHost (folder, "--input in.wav --output out.wav");
    ASSERT_EQ (run.exitCode, 0) << run.err;
    // The warning must be the only line on stderr.
    ASSERT_EQ (run.errLines().size(), 1) << run.err;
    EXPECT_TRUE (run.err.contains ("zelk-aaxhost: warning: in.wav is truncated")) << run.err;
    EXPECT_EQ (readAudioFile (folder.file ("out.wav")).buffer.getNumSamples(), 24000);
}

struct ErrorCase
{
    const char* name;
    const char* args;
    const char* messagePart;
    int exitCode;
};

void PrintTo (const ErrorCase& c, std::ostream* os) { *os << c.args; }

class AAXHostFailure : public testing::TestWithParam<ErrorCase>
{
};

// Each case gets the same fixtures: a text file posing as a module, a text file long enough to
// hold a chunk header, an empty chunk file and a folder named like one. expectOneLineFailure then
// checks the exit code, the message and that out.wav does not exist.
TEST_P (AAXHostFailure, givesOneLineAndANonZeroExitAndWritesNothing)
{
    const auto c = GetParam();
    const TempFolder folder;
    folder.file ("text.aaxdll").replaceWithText ("this is not a module\n");
    // The text is long so it is refused for its content ("is not a chunk file"), not for holding
    // nothing, which is what empty.chunks tests.
    folder.file ("text.chunks").replaceWithText ("not chunks at all, but long enough to hold a header or more\n");
    folder.file ("empty.chunks").create();
    folder.file ("folder.chunks").createDirectory();

    const auto run = runAAXHost (folder, juce::String (c.args) + " --signal sine --length 0.5 --output out.wav");

    expectOneLineFailure (run, c.exitCode, c.messagePart, folder.file ("out.wav"));
}

// Exit code 1 is for bad values, modules and chunk files. Exit code 2 is for options the command
// line itself rejects: a hexadecimal tempo, a position too far, an unknown option.
INSTANTIATE_TEST_SUITE_P (
    Cases, AAXHostFailure,
    testing::Values (
        ErrorCase { "unknownId", "--set FlushDepht=1", "unknown parameter ID 'FlushDepht'", 1 },
        ErrorCase { "aboveRange", "--set FlushDepth=1.5", "out of range 0 to 1", 1 },
        ErrorCase { "hexadecimalValue", "--set FlushDepth=0x1", "must be a decimal number, got '0x1'", 1 },
        ErrorCase { "normalisedAboveOne", "--set-normalised FlushRate=1.01", "out of range 0 to 1", 1 },
        ErrorCase { "unknownChoice", "--set FlushRateSync=3/4", "choose one of", 1 },
        ErrorCase { "missingModule", "--module nowhere/Zelk.aaxdll", "module not found", 1 },
        ErrorCase { "notAModule", "--module text.aaxdll", "cannot load", 1 },
        ErrorCase { "textAsChunks", "--load-chunks text.chunks", "is not a chunk file", 1 },
        ErrorCase { "emptyChunks", "--load-chunks empty.chunks", "holds no chunk", 1 },
        ErrorCase { "missingChunks", "--load-chunks missing.chunks", "missing.chunks: not found", 1 },
        ErrorCase { "folderAsChunks", "--load-chunks folder.chunks", "folder.chunks: not a regular file", 1 },
        ErrorCase { "hexadecimalTempo", "--tempo 0x10", "--tempo expects a decimal number, got '0x10'", 2 },
        ErrorCase { "positionTooFar", "--position -2e9", "--position must be between", 2 },
        ErrorCase { "unknownOption", "--depth 1", "unknown option '--depth'", 2 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Given only a module path, the host reports the module's registration calls. The last check
// expects every host reference it handed out to be released.
TEST (Scan, reportsTheRegistrationCallsOfAModule)
{
    const TempFolder folder;
    const auto run = runTool (ZELK_AAX_HOST_EXECUTABLE, folder, { ZELK_AAX_TEST_MODULE });
    ASSERT_EQ (run.exitCode, 0) << run.err;
    EXPECT_TRUE (run.out.contains ("ACFRegisterPlugin: 0")) << run.out;
    EXPECT_TRUE (run.out.contains (".AddEffect(\"com.Norvask.Zelk\"")) << run.out;
    EXPECT_TRUE (run.out.contains ("Host references still held by the module: 0")) << run.out;
}

TEST (Editor, opensInAWindowAndReportsItsSize)
{
    // The virtual display lives for the whole test, so the editor has somewhere to open its
    // window.
    const zelk::test::VirtualDisplay display;

    const TempFolder folder;
    const auto run = runAAXHost (folder, "--editor");
    ASSERT_EQ (run.exitCode, 0) << run.err;
    EXPECT_TRUE (run.out.contains ("editor: ")) << run.out;
    // A 0 x 0 size would mean the editor reported no real bounds.
    EXPECT_FALSE (run.out.contains ("editor: 0 x 0")) << run.out;
}

TEST (AAXHostHelp, printsUsageAndSucceeds)
{
    const TempFolder folder;
    // "--set " carries a trailing space, so "--set-normalised" or "--set-at" alone cannot satisfy
    // it.
    expectUsageNames (runAAXHost (folder, "--help"),
                      { "--module",   "--list",   "--set ",        "--set-normalised", "--load-chunks", "--save-chunks",
                        "--editor",   "--tempo",  "--position",    "--stopped",        "--input",       "--signal",
                        "--output",   "--plot",   "--block-sizes", "--tempo-change",   "--tempo-ramp",  "--stop-at",
                        "--start-at", "--set-at", "--run-first" });
}
} // namespace
