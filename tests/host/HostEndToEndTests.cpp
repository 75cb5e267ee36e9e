// End to end: the built zelk-vst3host loading the built Zelk.vst3, with real
// WAV, PNG and state files in temporary folders.
#include "Analysis.h"
#include "AudioFiles.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

// One render of a steady 1 kHz sine at half amplitude for 3 s, with the case's arguments added.
// The expected period follows from tempo and note: at 120 bpm a quarter note lasts 60/120 = 0.5 s;
// at 180 bpm a half note lasts 2 × 60/180 = 2/3 s; a free rate of 2 Hz gives 1/2 = 0.5 s.
struct PumpCase
{
    const char* name;
    const char* args;
    double expectedPeriod; // 0: no modulation
};

// Prints the arguments, so a failing case shows the command-line options it added rather than its
// name.
void PrintTo (const PumpCase& c, std::ostream* os) { *os << c.args; }

class Pump : public testing::TestWithParam<PumpCase>
{
};

// The case's arguments are appended after the fixed ones, so each case adds its own options to one
// and the same 3 s tone.
TEST_P (Pump, steadyToneComesOutWithTheExpectedModulation)
{
    const auto c = GetParam();
    const TempFolder folder;
    auto args = splitArgs ("--signal sine --frequency 1000 --amplitude 0.5 --length 3 --output out.wav");
    args.addArray (splitArgs (c.args));

    // The exit code is checked before the output is read, and stderr is shown if it fails.
    const auto run = runHost (folder, args);
    ASSERT_EQ (run.exitCode, 0) << run.err;

    // An expected period of 0 asks for no modulation. This covers the stopped synced case, and
    // also the free-rate cases that pump whether the transport plays or not.
    expectPumpedTone (run, folder.file ("out.wav"), c.expectedPeriod);
}

// The lambda gives each instance the case's name as its test name. The name must therefore hold
// only letters, digits and underscores, as GoogleTest requires of test names.
INSTANTIATE_TEST_SUITE_P (
    Transport, Pump,
    testing::Values (
        PumpCase { "syncedQuarterAt120Playing", "--tempo 120 --playing --set FlushRateSync=1/4 --set FlushDepth=1",
                   0.5 },
        PumpCase { "syncedQuarterAt120PlayingOddBlocks",
                   "--tempo 120 --playing --set FlushRateSync=1/4 --set FlushDepth=1 --block-size 333", 0.5 },
        PumpCase { "syncedQuarterAt120WithEmptyBlocks",
                   "--tempo 120 --set FlushRateSync=1/4 --set FlushDepth=1 --block-sizes 512,0,333,0", 0.5 },
        PumpCase { "syncedHalfAt180Playing", "--tempo 180 --set FlushRateSync=1/2 --set FlushDepth=1", 2.0 / 3.0 },
        PumpCase { "syncedQuarterAt120FromBarThree",
                   "--tempo 120 --position 8.5 --set FlushRateSync=1/4 --set FlushDepth=1", 0.5 },
        PumpCase { "syncedStopped", "--tempo 120 --stopped --set FlushRateSync=1/4 --set FlushDepth=1", 0.0 },
        PumpCase { "free2HzPlaying", "--playing --set FlushSyncOn=Off --set FlushRate=2 --set FlushDepth=1", 0.5 },
        PumpCase { "free2HzStopped", "--stopped --set FlushSyncOn=Off --set FlushRate=2 --set FlushDepth=1", 0.5 },
        PumpCase { "free2HzNormalisedRate",
                   "--stopped --set FlushSyncOn=0 --set-normalised FlushRate=0.0995 --set FlushDepth=1", 0.5 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Renders the same sine at two host positions and compares where the quietest point falls within
// one 0.5 s cycle.
TEST (PumpPhase, followsTheHostPosition)
{
    // One quarter note per cycle: starting half a quarter note later moves
    // the dips by a quarter of a second.
    const auto dipTime = [] (const char* position)
    {
        const TempFolder folder;
        // No tempo is given, so the 0.5 s cycle here depends on the host's own default tempo.
        auto args = splitArgs ("--signal sine --length 3 --set FlushRateSync=1/4 --set FlushDepth=1 --output out.wav");
        // The position is added as two separate arguments, so the value text reaches the host
        // unsplit.
        args.addArray ({ "--position", position });
        const auto run = runHost (folder, args);
        EXPECT_EQ (run.exitCode, 0) << run.err;

        const auto output = readAudioFile (folder.file ("out.wav"));
        const auto envelope = blockRmsEnvelope (output.buffer, output.sampleRate);
        // Converts seconds into envelope indices. The search starts after settleSeconds and spans
        // 0.5 s, one whole cycle, so it holds exactly one dip.
        const auto first = (size_t) (settleSeconds / envelope.secondsPerValue);
        const auto last = first + (size_t) (0.5 / envelope.secondsPerValue);
        auto lowest = first;
        for (auto i = first; i < last; ++i)
            if (envelope.values[i] < envelope.values[lowest])
                lowest = i;
        // The dip's time from the start of the file, taken modulo 0.5 s, is its phase within the
        // cycle.
        return std::fmod ((double) lowest * envelope.secondsPerValue, 0.5);
    };

    // Adding 1.0 keeps the argument of std::fmod positive; a negative argument would give a
    // negative remainder. For example, dips at 0.30 and 0.05 give 0.05 − 0.30 + 1.0 = 0.75, and
    // fmod(0.75, 0.5) = 0.25. In the other order the result is 1.25, which also gives 0.25.
    const auto shift = std::fmod (dipTime ("0.5") - dipTime ("0") + 1.0, 0.5);
    EXPECT_NEAR (shift, 0.25, 0.02);
}

// A mono, 24-bit, 2.5 s input at 44.1 kHz must come out with one channel, the same rate and the
// same number of samples. With the default synced settings it must also pump with a 0.5 s period.
TEST (InputWav, monoFileAt44100IsProcessedAtItsOwnRateAndLength)
{
    const TempFolder folder;
    const auto input = generateSignal (SignalKind::sine, 440.0, 0.4, 2.5, 1, 44100.0);
    writeWavFile (folder.file ("in.wav"), input, 24);

    const auto run = runHost (folder, splitArgs ("--input in.wav --set FlushDepth=1 --output out.wav --bit-depth 32"));
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto output = readAudioFile (folder.file ("out.wav"));
    EXPECT_EQ (output.buffer.getNumChannels(), 1);
    EXPECT_EQ (output.sampleRate, 44100.0);
    EXPECT_EQ (output.buffer.getNumSamples(), input.buffer.getNumSamples());

    const auto report = analyseModulation (blockRmsEnvelope (output.buffer, output.sampleRate), settleSeconds);
    ASSERT_TRUE (report.periodSeconds.has_value());
    EXPECT_NEAR (*report.periodSeconds, 0.5, 0.005);
}

// Builds a stereo 16-bit file (4 bytes a frame) that declares 2 s of audio but holds only the
// first second.
TEST (InputWav, cutShortIsProcessedAsFarAsItGoesWithOneWarning)
{
    const TempFolder folder;
    const auto input = generateSignal (SignalKind::sine, 440.0, 0.4, 2.0, 2, 48000.0);
    const auto file = folder.file ("in.wav");
    writeWavFile (file, input, 16);
    // The header size is what is left once the data is removed: 96000 frames × 4 = 384000 bytes.
    // Keeping the header plus 48000 × 4 bytes leaves exactly 1.000 s.
    const auto headerBytes = file.getSize() - input.buffer.getNumSamples() * 4;
    ASSERT_TRUE (cutFile (file, headerBytes + 48000 * 4)); // one of its two seconds

    const auto run = runHost (folder, splitArgs ("--input in.wav --output out.wav"));
    ASSERT_EQ (run.exitCode, 0) << run.err;
    // The truncation warning must be the only stderr line. A 2 s render shows no progress (see the
    // Progress cases), so any other line fails the test.
    ASSERT_EQ (run.errLines().size(), 1) << run.err;
    EXPECT_TRUE (run.err.contains ("warning: in.wav is truncated")) << run.err;
    EXPECT_TRUE (run.err.contains ("declares 2.000 s of audio, the file holds 1.000 s")) << run.err;
    EXPECT_TRUE (run.out.contains ("render: 1.000 s")) << run.out;

    // The output holds only what the file holds: 48000 frames, not the 96000 it declares.
    EXPECT_EQ (readAudioFile (folder.file ("out.wav")).buffer.getNumSamples(), 48000);
}

// A 2 s input at 44.1 kHz asked to render at 96 kHz should give 2 × 96000 = 192000 samples. The
// tolerance of 2 allows for the resampler's rounding.
TEST (InputWav, isResampledToTheRequestedRate)
{
    const TempFolder folder;
    writeWavFile (folder.file ("in.wav"), generateSignal (SignalKind::sine, 440.0, 0.4, 2.0, 2, 44100.0), 16);

    // --stopped with the default synced rate leaves the tone unmodulated, like the syncedStopped
    // pump case. The level can therefore be checked against a plain sine.
    const auto run = runHost (folder, splitArgs ("--input in.wav --sample-rate 96000 --stopped --output out.wav"));
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto output = readAudioFile (folder.file ("out.wav"));
    EXPECT_EQ (output.sampleRate, 96000.0);
    EXPECT_NEAR (output.buffer.getNumSamples(), 2 * 96000, 2);
    // A sine of amplitude 0.4 has an RMS of 0.4/√2 ≈ 0.283, so resampling must neither lose nor
    // add level.
    EXPECT_NEAR (measureLevels (output.buffer).rms, 0.4f / std::sqrt (2.0f), 0.01f);
}

// Renders a pumped sine with a plot and checks the PNG's size and the orange trace in it.
TEST (Plot, drawsInputAndOutputAmplitudeIntoAPng)
{
    const TempFolder folder;
    const auto run = runHost (folder, splitArgs ("--signal sine --length 2 --set FlushDepth=1 --plot pump.png"));
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto image = juce::ImageFileFormat::loadFrom (folder.file ("pump.png"));
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 1200);
    EXPECT_EQ (image.getHeight(), 480);

    // The output's trace crosses the plot from the top to the bottom: the
    // pump shows as an orange line reaching both the upper and lower quarter.
    int orangeHigh = 0, orangeLow = 0;
    // The scan leaves out the 60 leftmost and 20 rightmost pixel columns. A pixel counts as orange
    // when red > 200, 120 < green < 190 and blue < 90.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 60; x < image.getWidth() - 20; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // With a height of 480, rows above y = 160 count as high and all other rows count as
            // low.
            if (c.getRed() > 200 && c.getGreen() > 120 && c.getGreen() < 190 && c.getBlue() < 90)
                (y < image.getHeight() / 3 ? orangeHigh : orangeLow)++;
        }
    EXPECT_GT (orangeHigh, 100);
    EXPECT_GT (orangeLow, 100);
}

// One parameter ID and the default text that --list shows for it.
struct DefaultCase
{
    const char* id;
    const char* defaultText;
};

// Each expected ID must appear on exactly one listing line with at least four columns. The second
// column must equal the ID, and the third and fourth must both show the default.
TEST (ParameterList, showsAllFourteenParametersWithTheirDefaults)
{
    const TempFolder folder;
    const auto run = runHost (folder, { "--list" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const DefaultCase expected[] = { { "FlushOn", "On" },
                                     { "FlushSyncOn", "On" },
                                     { "FlushDepth", "0.5" },
                                     { "FlushGain", "0" },
                                     { "FlushAtackBias", "0.5" },
                                     { "FlushReleaseBias", "0.5" },
                                     { "FlushAtackAngleStart", "0.1" },
                                     { "FlushAtackAngleEnd", "1" },
                                     { "FlushReleaseAngleStart", "0.1" },
                                     { "FlushReleaseAngleEnd", "1" },
                                     { "FlushRate", "5" },
                                     { "FlushRateSync", "1/4" },
                                     { "LowMidCrossoverFreq", "20" },
                                     { "MidHighCrossoverFreq", "20000" } };

    const auto lines = juce::StringArray::fromLines (run.out);
    for (const auto& c : expected)
    {
        SCOPED_TRACE (c.id);
        int found = 0;
        for (const auto& line : lines)
        {
            const auto columns = splitArgs (line);
            if (columns.size() < 4 || columns[0] != c.id)
                continue;

            ++found;
            EXPECT_EQ (columns[1], c.id); // the name is the ID
            const juce::String want (c.defaultText);
            // Defaults made only of digits and dots are compared as numbers, so "0.5" also matches
            // a listing of "0.50". "1/4" holds a slash and "On" holds letters, so those are
            // compared as exact text.
            if (want.containsOnly ("0123456789."))
            {
                EXPECT_DOUBLE_EQ (columns[2].getDoubleValue(), want.getDoubleValue()) << line;
                EXPECT_DOUBLE_EQ (columns[3].getDoubleValue(), want.getDoubleValue()) << line;
            }
            else
            {
                EXPECT_EQ (columns[2], want) << line;
                EXPECT_EQ (columns[3], want) << line;
            }
        }
        // Exactly one match is required, so a missing parameter and a duplicated row both fail.
        EXPECT_EQ (found, 1) << run.out;
    }
}

// Three runs in one folder: one sets values and saves the state, one lists the untouched defaults,
// and one loads the saved state into a new instance.
TEST (State, savedStateLoadsBackIntoAFreshInstance)
{
    const TempFolder folder;

    const auto saved = runHost (folder, splitArgs ("--set FlushDepth=0.8 --set FlushSyncOn=Off --set FlushRateSync=BAR "
                                                   "--set FlushGain=-3.5 --set LowMidCrossoverFreq=150 "
                                                   "--set-normalised FlushRate=0.25 --list --save-state zelk.state"));
    ASSERT_EQ (saved.exitCode, 0) << saved.err;
    ASSERT_TRUE (folder.file ("zelk.state").existsAsFile());

    const auto fresh = runHost (folder, { "--list" }).listedValues();
    const auto loaded = runHost (folder, splitArgs ("--load-state zelk.state --list"));
    ASSERT_EQ (loaded.exitCode, 0) << loaded.err;

    const auto before = saved.listedValues();
    const auto after = loaded.listedValues();

    // The values set by --set, as the listing is expected to show them. Numeric entries are
    // compared as numbers, so "0.80" matches 0.8.
    const std::pair<const char*, const char*> changed[] = { { "FlushDepth", "0.80" },
                                                            { "FlushSyncOn", "Off" },
                                                            { "FlushRateSync", "BAR" },
                                                            { "FlushGain", "-3.5" },
                                                            { "LowMidCrossoverFreq", "150" } };
    for (const auto& [id, text] : changed)
    {
        EXPECT_EQ (after[id], before[id]) << id;
        EXPECT_NE (after[id], fresh[id]) << id;
        EXPECT_DOUBLE_EQ (after[id].getDoubleValue(), juce::String (text).getDoubleValue()) << id;
        // For "Off" and "BAR", getDoubleValue yields 0 on both sides, so the numeric check cannot
        // tell them apart. The exact text comparison is what tests them.
        if (! juce::String (text).containsOnly ("-0123456789."))
        {
            EXPECT_EQ (after[id], text) << id;
        }
    }

    // Everything else, the rate set by its normalised value included, comes
    // back as it was saved.
    EXPECT_EQ (after.getAllKeys().size(), 15);
    // Comparing every saved key also covers FlushRate, which was set by its normalised value 0.25
    // and has no entry in the list above.
    for (const auto& id : before.getAllKeys())
        EXPECT_EQ (after[id], before[id]) << id;
}

// One failing run. When withPlugin is false, runHost is called without a plug-in (the printed case
// says "no --plugin"). Exit code 2 is used for option and argument errors, and 1 for everything
// else.
struct ErrorCase
{
    const char* name;
    const char* args;
    bool withPlugin;
    const char* messagePart;
    int exitCode;
};

void PrintTo (const ErrorCase& c, std::ostream* os) { *os << c.args << (c.withPlugin ? "" : " (no --plugin)"); }

class Failure : public testing::TestWithParam<ErrorCase>
{
};

// Every case shares the same fixture files: a text file and an empty folder both named as bundles,
// a text WAV, a text state file, and a WAV cut to 40 bytes.
TEST_P (Failure, givesOneLineAndANonZeroExitAndWritesNothing)
{
    const auto c = GetParam();
    const TempFolder folder;
    folder.file ("text.vst3").replaceWithText ("this is not a plug-in\n");
    folder.file ("empty.vst3").createDirectory();
    folder.file ("text.wav").replaceWithText ("RIFF? no, just text\n");
    folder.file ("text.state").replaceWithText ("<Zelk/>\n");
    writeWavFile (folder.file ("cut.wav"), generateSignal (SignalKind::sine, 440.0, 0.5, 1.0, 2, 48000.0), 16);
    cutFile (folder.file ("cut.wav"), 40); // inside the data chunk's header

    auto args = splitArgs (c.args);
    args.addArray (splitArgs ("--output out.wav"));
    // Cases without an input get a 1 s generated sine, so the only thing that fails is the option
    // under test.
    if (! juce::String (c.args).contains ("--input"))
        args.addArray (splitArgs ("--signal sine --length 1"));

    const auto run = runHost (folder, args, c.withPlugin);

    // Checks for a single stderr line holding the message part, the given exit code, and no
    // out.wav left behind.
    expectOneLineFailure (run, c.exitCode, c.messagePart, folder.file ("out.wav"));
}

INSTANTIATE_TEST_SUITE_P (
    Cases, Failure,
    testing::Values (
        ErrorCase { "unknownId", "--set FlushDepht=1", true, "unknown parameter ID 'FlushDepht'", 1 },
        ErrorCase { "aboveRange", "--set FlushDepth=1.5", true, "out of range 0 to 1", 1 },
        ErrorCase { "belowRange", "--set FlushGain=-13", true, "out of range -12 to 12", 1 },
        ErrorCase { "frequencyAboveRange", "--set MidHighCrossoverFreq=22000", true, "out of range 20 to 20000", 1 },
        ErrorCase { "normalisedAboveOne", "--set-normalised FlushRate=1.01", true, "out of range 0 to 1", 1 },
        ErrorCase { "notANumber", "--set FlushRate=fast", true, "must be a decimal number", 1 },
        ErrorCase { "hexadecimalValue", "--set FlushDepth=0x1", true, "must be a decimal number, got '0x1'", 1 },
        ErrorCase { "hexadecimalNormalised", "--set-normalised FlushDepth=0x0", true, "decimal number", 1 },
        ErrorCase { "unknownChoice", "--set FlushRateSync=3/4", true, "choose one of 1/32", 1 },
        ErrorCase { "badSwitchValue", "--set FlushOn=maybe", true, "FlushOn", 1 },
        ErrorCase { "missingPlugin", "--plugin nowhere/Zelk.vst3", false, "plug-in not found", 1 },
        ErrorCase { "notAVst3", "--plugin in.wav", false, "plug-in not found", 1 },
        ErrorCase { "textFileNamedVst3", "--plugin text.vst3", false, "could not load a VST3 plug-in", 1 },
        ErrorCase { "emptyBundle", "--plugin empty.vst3", false, "could not load a VST3 plug-in", 1 },
        ErrorCase { "unreadableWav", "--input text.wav", true, "cannot read audio", 1 },
        ErrorCase { "missingWav", "--input missing.wav", true, "input file not found", 1 },
        ErrorCase { "brokenState", "--load-state text.state", true, "not a plug-in state file", 1 },
        ErrorCase { "missingState", "--load-state missing.state", true, "missing.state: not found", 1 },
        ErrorCase { "folderAsState", "--load-state empty.vst3", true, "empty.vst3: not a regular file", 1 },
        ErrorCase { "folderAsInput", "--input empty.vst3", true, "input is not a regular file", 1 },
        ErrorCase { "unknownOption", "--depth 1", true, "unknown option '--depth'", 2 },
        ErrorCase { "badTempo", "--tempo fast", true, "--tempo expects a decimal number", 2 },
        ErrorCase { "hexadecimalTempo", "--tempo 0x10", true, "--tempo expects a decimal number, got '0x10'", 2 },
        ErrorCase { "positionTooFar", "--position 1e12", true, "--position must be between", 2 },
        ErrorCase { "wavCutBeforeItsAudio", "--input cut.wav", true, "cut.wav is truncated", 1 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Whether a render with these arguments should report "rendering: 100 %" on stderr.
struct ProgressCase
{
    const char* name;
    const char* args;
    bool expectProgress;
};

void PrintTo (const ProgressCase& c, std::ostream* os) { *os << c.args; }

class Progress : public testing::TestWithParam<ProgressCase>
{
};

TEST_P (Progress, isShownOnStderrForLongRendersOnly)
{
    const auto c = GetParam();
    const TempFolder folder;
    const auto run = runHost (folder, splitArgs (c.args));
    ASSERT_EQ (run.exitCode, 0) << run.err;

    // When no progress is expected, stderr must be entirely empty. Progress text must never appear
    // on stdout in any case.
    EXPECT_EQ (run.err.contains ("rendering: 100 %"), c.expectProgress) << run.err;
    if (! c.expectProgress)
    {
        EXPECT_TRUE (run.errLines().isEmpty()) << run.err;
    }
    EXPECT_FALSE (run.out.contains ("rendering:"));
}

// "long" shows progress at 6 s while "short" at 2 s does not. --quiet suppresses it even for the
// long render, and --progress forces it even for a 1 s render.
INSTANTIATE_TEST_SUITE_P (
    Cases, Progress,
    testing::Values (ProgressCase { "short", "--signal noise --length 2", false },
                     ProgressCase { "long", "--signal noise --length 6 --sample-rate 8000", true },
                     ProgressCase { "longQuiet", "--signal noise --length 6 --sample-rate 8000 --quiet", false },
                     ProgressCase { "shortForced", "--signal noise --length 1 --progress", true }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Help runs without a plug-in. "--set " keeps its trailing space, so the match cannot be made by
// "--set-normalised" or "--set-at" alone.
TEST (Help, printsUsageAndSucceeds)
{
    const TempFolder folder;
    expectUsageNames (runHost (folder, { "--help" }, false),
                      { "--plugin",      "--list",           "--set ",        "--set-normalised",
                        "--tempo",       "--time-signature", "--position",    "--stopped",
                        "--input",       "--signal",         "--output",      "--plot",
                        "--save-state",  "--load-state",     "--sample-rate", "--block-size",
                        "--block-sizes", "--tempo-change",   "--tempo-ramp",  "--stop-at",
                        "--start-at",    "--set-at",         "--run-first",   "--fault-oversized-blocks" });
}
} // namespace
