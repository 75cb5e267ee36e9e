// The Windows build under Wine against the Linux build: the Windows
// zelk-vst3host loading the Windows Zelk.vst3 pumps like the Linux module,
// renders the same samples, and the two read each other's saved states.
#include "Analysis.h"
#include "AudioFiles.h"
#include "HostOptions.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace
{
using namespace zelk::test;
using namespace zelk::host;

// The two C runtimes' sines differ in the last bits; anything larger is a
// real difference in behaviour.
constexpr float sampleTolerance = 1.0e-6f;

// The depth glides in over 0.5 s; the analysis looks at the settled part.
constexpr double settleSeconds = 1.0;

// The Windows build tree. runWindowsHost and runWindowsAaxHost look up their executables relative
// to it.
const juce::File windowsBuild { ZELK_WINDOWS_BUILD_DIR };

juce::StringArray split (const juce::String& s)
{
    // Splits on single spaces with no quoting, so no argument can contain a space.
    // removeEmptyStrings drops the empty tokens that doubled spaces leave.
    auto tokens = juce::StringArray::fromTokens (s, " ", "");
    tokens.removeEmptyStrings();
    return tokens;
}

// Wine shows this machine's root folder as drive Z:.
juce::String windowsPath (const juce::File& file) { return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\'); }

// The X display of Wine's desktop for this run (scripts/test-windows.sh);
// a Windows program on another display than its desktop finds no graphics
// output. Without one the programs run with none, which audio needs not.
juce::String wineDisplay()
{
    const auto* display = std::getenv ("ZELK_WINE_DISPLAY");
    // An unset variable and an empty one both become "none", which the editor test checks for
    // before it runs.
    return display != nullptr && *display != '\0' ? juce::String (display) : juce::String ("none");
}

// Runs a Windows program under Wine on Wine's display.
HostRun runUnderWine (const TempFolder& folder, const juce::StringArray& windowsCommandLine)
{
    // env sets DISPLAY for the Wine child only, leaving this process's environment alone. The
    // Windows command line follows "wine" unchanged.
    juce::StringArray args { "DISPLAY=" + wineDisplay(), "wine" };
    args.addArray (windowsCommandLine);
    return runTool ("env", folder, args);
}

HostRun runWindowsHost (const TempFolder& folder, const juce::StringArray& args)
{
    // These checks use EXPECT rather than ASSERT, so a missing file is recorded and the run is
    // still attempted; it then fails on its exit code.
    const auto host = windowsBuild.getChildFile ("bin/zelk-vst3host.exe");
    const auto bundle = windowsBuild.getChildFile ("ZelkPlugin_artefacts/Release/VST3/Zelk.vst3");
    EXPECT_TRUE (host.existsAsFile()) << "no Windows host at " << host.getFullPathName();
    EXPECT_TRUE (bundle.isDirectory()) << "no Windows bundle at " << bundle.getFullPathName();

    // The bundle path is read by the Windows program, so it goes through windowsPath:
    // /tmp/b/Zelk.vst3 becomes Z:\tmp\b\Zelk.vst3.
    juce::StringArray commandLine { host.getFullPathName(), "--plugin", windowsPath (bundle) };
    commandLine.addArray (args);
    return runUnderWine (folder, commandLine);
}

// The AAX test host with the AAX module of each build.
HostRun runLinuxAaxHost (const TempFolder& folder, const juce::StringArray& args)
{
    // The Linux AAX host runs directly, without Wine. The module option comes before the caller's
    // arguments.
    juce::StringArray all { "--module", ZELK_TEST_AAX_MODULE };
    all.addArray (args);
    return runTool (ZELK_TEST_AAX_HOST_EXECUTABLE, folder, all);
}

HostRun runWindowsAaxHost (const TempFolder& folder, const juce::StringArray& args)
{
    // Missing files are reported the same way as in runWindowsHost, and the module path is
    // converted to a Z: path.
    const auto host = windowsBuild.getChildFile ("tools/aaxhost/zelk-aaxhost.exe");
    const auto module = windowsBuild.getChildFile ("ZelkPlugin_artefacts/Release/AAX/Zelk.aaxdll");
    EXPECT_TRUE (host.existsAsFile()) << "no Windows AAX host at " << host.getFullPathName();
    EXPECT_TRUE (module.existsAsFile()) << "no Windows AAX module at " << module.getFullPathName();

    juce::StringArray commandLine { host.getFullPathName(), "--module", windowsPath (module) };
    commandLine.addArray (args);
    return runUnderWine (folder, commandLine);
}

// Settings that differ from every default, in the host's --set form.
const char* const stateSettings = "--set FlushRateSync=1/8 --set FlushDepth=0.7 --set LowMidCrossoverFreq=150 "
                                  "--set FlushSyncOn=Off --set FlushRate=2.5 --set FlushAtackBias=0.3";

// A stereo input with a tone and noise in it, 32-bit float.
void writeInput (const juce::File& file)
{
    auto clip = generateSignal (SignalKind::sine, 330.0, 0.3, 3.0, 2, 48000.0);
    // A fixed seed writes the same noise on every test run, so renders can be compared from one
    // run to the next.
    juce::Random random (20240611);
    for (int ch = 0; ch < clip.buffer.getNumChannels(); ++ch)
        for (int i = 0; i < clip.buffer.getNumSamples(); ++i)
            clip.buffer.addSample (ch, i, 0.2f * (random.nextFloat() - 0.5f));
    writeWavFile (file, clip, 32);
}

// The largest per-sample difference between two renders of the same length.
float largestDifference (const AudioClip& a, const AudioClip& b)
{
    // Starts at 0, so identical renders report 0. The loops run over a's channel and sample
    // counts, so callers assert equal shapes before calling.
    float largest = 0.0f;
    for (int ch = 0; ch < a.buffer.getNumChannels(); ++ch)
        for (int i = 0; i < a.buffer.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.buffer.getSample (ch, i) - b.buffer.getSample (ch, i)));
    return largest;
}

// One transport case. name becomes the test name, args are appended to the host's command line,
// and expectedPeriod is in seconds.
struct PumpCase
{
    const char* name;
    const char* args;
    double expectedPeriod; // 0: no modulation
};

class WindowsPump : public testing::TestWithParam<PumpCase>
{
};

TEST_P (WindowsPump, steadyToneComesOutWithTheExpectedModulation)
{
    const auto c = GetParam();
    const TempFolder folder;
    // Renders a steady tone so that any level change in the output comes from the modulation. The
    // case's own arguments are appended after these.
    auto args = split ("--signal sine --frequency 1000 --amplitude 0.5 --length 3 --output out.wav");
    args.addArray (split (c.args));

    const auto run = runWindowsHost (folder, args);
    ASSERT_EQ (run.exitCode, 0) << run.out << run.err;

    const auto output = readAudioFile (folder.file ("out.wav"));
    // Three seconds at 48 kHz is 144000 samples, so this also requires the host to render at 48
    // kHz.
    ASSERT_EQ (output.buffer.getNumSamples(), 3 * 48000);
    const auto report = analyseModulation (blockRmsEnvelope (output.buffer, output.sampleRate), settleSeconds);
    // The RMS of a sine with amplitude 0.5 is 0.5/√2 ≈ 0.354, the level the envelope is judged
    // against.
    const auto inputRms = 0.5f / std::sqrt (2.0f);

    if (c.expectedPeriod > 0.0)
    {
        ASSERT_TRUE (report.periodSeconds.has_value()) << run.out;
        // The tolerance is 1% of the period. At 120 BPM a quarter note lasts 60/120 = 0.5 s, so
        // the measured period must fall within 0.495–0.505 s.
        EXPECT_NEAR (*report.periodSeconds, c.expectedPeriod, 0.01 * c.expectedPeriod);
        // The period the host prints must agree with the one measured from the audio.
        EXPECT_NEAR (run.reportedPeriod(), c.expectedPeriod, 0.01 * c.expectedPeriod) << run.out;
        // At full depth the envelope must dip below about 0.0177 and rise above about 0.336, near
        // silence and near the input level.
        EXPECT_LT (report.low, 0.05f * inputRms);
        EXPECT_GT (report.high, 0.95f * inputRms);
    }
    else
    {
        EXPECT_FALSE (report.periodSeconds.has_value()) << run.out;
        // The test expects the host to report -1 when no period applies, as with a stopped
        // transport.
        EXPECT_EQ (run.reportedPeriod(), -1.0) << run.out;
        const auto envelope = blockRmsEnvelope (output.buffer, output.sampleRate);
        // Skips the first ten windows. Every later window must stay within 1% of the input RMS,
        // about ±0.0035.
        for (size_t i = 10; i < envelope.values.size(); ++i)
            ASSERT_NEAR (envelope.values[i], inputRms, 0.01f * inputRms) << "window " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Transport, WindowsPump,
    testing::Values (PumpCase { "syncedQuarterAt120Playing",
                                "--tempo 120 --playing --set FlushRateSync=1/4 --set FlushDepth=1", 0.5 },
                     PumpCase { "syncedStopped", "--tempo 120 --stopped --set FlushRateSync=1/4 --set FlushDepth=1",
                                0.0 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

struct RenderCase
{
    const char* name;
    const char* args;
};

class SameRender : public testing::TestWithParam<RenderCase>
{
};

// Both builds render the same input file with the same arguments, and only the output names
// differ, so any difference comes from the builds.
TEST_P (SameRender, windowsOutputMatchesLinuxOutputSampleBySample)
{
    const TempFolder folder;
    writeInput (folder.file ("in.wav"));

    auto args = split ("--input in.wav --bit-depth 32");
    args.addArray (split (GetParam().args));

    auto linuxArgs = args;
    linuxArgs.addArray ({ "--output", "linux.wav" });
    // The Linux render goes through runHost and the Windows one through runWindowsHost. Both use
    // the same folder, so both read the same in.wav.
    const auto linuxRun = runHost (folder, linuxArgs);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.err;

    auto windowsArgs = args;
    windowsArgs.addArray ({ "--output", "windows.wav" });
    const auto windowsRun = runWindowsHost (folder, windowsArgs);
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    const auto linux = readAudioFile (folder.file ("linux.wav"));
    const auto windows = readAudioFile (folder.file ("windows.wav"));
    // The shapes must match first, because largestDifference indexes b by a's sizes.
    ASSERT_EQ (windows.sampleRate, linux.sampleRate);
    ASSERT_EQ (windows.buffer.getNumChannels(), linux.buffer.getNumChannels());
    ASSERT_EQ (windows.buffer.getNumSamples(), linux.buffer.getNumSamples());

    const auto largest = largestDifference (windows, linux);

    // The output must be more than silence for the comparison to mean anything.
    EXPECT_GT (measureLevels (linux.buffer).rms, 0.01f);
    // A difference above sampleTolerance counts as a real difference in behaviour, not rounding in
    // the two C runtimes' sines.
    EXPECT_LE (largest, sampleTolerance);
    // Stores the value in gtest's XML report with ten decimal places.
    RecordProperty ("largestSampleDifference", juce::String (largest, 10).toStdString());
    std::cout << "largest Windows/Linux sample difference (" << GetParam().name << "): " << largest << std::endl;
}

// The cases cover a playing and a stopped transport, a 6/8 signature starting from a song position
// with a 333-sample block size, a free rate with shaped settings, and the effect switched off.
INSTANTIATE_TEST_SUITE_P (
    Settings, SameRender,
    testing::Values (
        RenderCase { "syncedQuarterAt120Playing", "--tempo 120 --playing --set FlushRateSync=1/4 --set FlushDepth=1" },
        RenderCase { "syncedStopped", "--tempo 120 --stopped --set FlushRateSync=1/4 --set FlushDepth=1" },
        RenderCase { "syncedEighthIn6Over8FromASongPosition",
                     "--tempo 97 --time-signature 6/8 --position 3.25 --playing --set FlushRateSync=1/8 "
                     "--set FlushDepth=0.8 --block-size 333" },
        RenderCase { "freeRateThreeBandsShapedCurve",
                     "--set FlushSyncOn=Off --set FlushRate=3 --set FlushDepth=0.9 --set LowMidCrossoverFreq=150 "
                     "--set MidHighCrossoverFreq=4000 --set FlushAtackBias=0.3 --set FlushReleaseAngleStart=0.4 "
                     "--set FlushGain=-3" },
        RenderCase { "switchedOff", "--playing --set FlushOn=Off --set FlushDepth=1" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// The line of a host's summary that starts with `prefix`, up to " from ".
juce::String summaryLine (const HostRun& run, const juce::String& prefix)
{
    // Takes the first line that starts with prefix and cuts it before " from ", so "plug-in: X
    // from Y" becomes "plug-in: X". It returns an empty string if no line matches.
    for (const auto& line : juce::StringArray::fromLines (run.out))
        if (line.startsWith (prefix))
            return line.upToFirstOccurrenceOf (" from ", false, false).trimEnd();
    return {};
}

TEST (SameModule, identityAndParametersAreTheLinuxModules)
{
    const TempFolder folder;
    // The audio is a tenth of a second of silence; only the printed summary and parameter list are
    // compared.
    const auto args = split ("--signal silence --length 0.1 --list");

    const auto linuxRun = runHost (folder, args);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.err;
    const auto windowsRun = runWindowsHost (folder, args);
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    // The Windows summary is pinned to exact text, so two missing lines cannot pass by comparing
    // empty to empty.
    EXPECT_EQ (summaryLine (windowsRun, "plug-in:"), "plug-in: Zelk 1.1 (Norvask)");
    EXPECT_EQ (summaryLine (windowsRun, "plug-in:"), summaryLine (linuxRun, "plug-in:"));

    // The parameter table: every ID, name, default and value.
    const auto table = [] (const HostRun& run)
    {
        juce::StringArray rows;
        for (const auto& line : juce::StringArray::fromLines (run.out))
            if (line.startsWith ("Flush") || line.startsWith ("LowMid") || line.startsWith ("MidHigh")
                || line.startsWith ("Bypass"))
                rows.add (line.trimEnd());
        return rows.joinIntoString ("\n");
    };
    EXPECT_EQ (table (windowsRun), table (linuxRun));
    // Pinning 15 rows means a table that comes out empty on both builds cannot pass.
    EXPECT_EQ (juce::StringArray::fromLines (table (linuxRun)).size(), 15) << table (linuxRun);
}

// The editor as the Windows host shows it under Wine, on a private X server,
// against the Linux editor at the same size: the same pictures, with only the
// text's anti-aliasing (Windows' font rendering) apart.
TEST (WindowsEditor, snapshotShowsTheFinishedDesignAsOnLinux)
{
    // Without a display for Wine the editor cannot be pictured, so the test stops at once.
    ASSERT_NE (wineDisplay(), "none") << "no display for Wine: run through scripts/test-windows.sh";
    const TempFolder folder;
    const auto windowsRun = runWindowsHost (folder, { "--editor-snapshot", "windows.png" });
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    const auto windows = juce::ImageFileFormat::loadFrom (folder.file ("windows.png"));
    ASSERT_TRUE (windows.isValid());
    // 641/1345 ≈ 0.4766, and the Windows snapshot's width-to-height ratio must be within 0.005 of
    // it.
    EXPECT_NEAR ((double) windows.getWidth() / windows.getHeight(), 641.0 / 1345.0, 0.005);

    // xvfb-run -a picks a free server number, and -s passes a 1280x1400 screen at 24-bit depth.
    // The Linux editor is given the Windows snapshot's width so both pictures come out the same
    // size.
    juce::StringArray linuxArgs { "-a", "-s", "-screen 0 1280x1400x24" };
    linuxArgs.addArray ({ ZELK_TEST_HOST_EXECUTABLE, "--plugin", defaultPluginPath(), "--editor-snapshot", "linux.png",
                          "--editor-width", juce::String (windows.getWidth()) });
    const auto linuxRun = runTool ("xvfb-run", folder, linuxArgs);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.out << linuxRun.err;

    const auto linux = juce::ImageFileFormat::loadFrom (folder.file ("linux.png"));
    ASSERT_TRUE (linux.isValid());
    // The pixel loop reads both images at the same coordinates, so their bounds must be equal
    // first.
    ASSERT_EQ (windows.getBounds(), linux.getBounds());

    int differing = 0;
    std::set<juce::uint32> colours;
    for (int y = 0; y < linux.getHeight(); ++y)
        for (int x = 0; x < linux.getWidth(); ++x)
        {
            const auto a = windows.getPixelAt (x, y);
            const auto b = linux.getPixelAt (x, y);
            // The largest difference across the red, green and blue channels; alpha is not
            // compared.
            const auto apart = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                           std::abs (a.getBlue() - b.getBlue()) });
            // Only a channel difference above 32 out of 255 counts, which leaves room for
            // differences in text anti-aliasing.
            differing += apart > 32 ? 1 : 0;
            // Collects the distinct colours in the Linux picture, used to tell a drawn design from
            // a blank window.
            colours.insert (b.getARGB());
        }

    // A picture of the design, not an empty window.
    EXPECT_GT (colours.size(), 1000u);
    // At 641x1345 there are 862145 pixels, so the 2% limit allows about 17243 clearly differing
    // pixels.
    const auto share = (double) differing / (linux.getWidth() * linux.getHeight());
    EXPECT_LT (share, 0.02) << "pixels that differ clearly: " << differing;
    RecordProperty ("clearlyDifferingPixelShare", std::to_string (share));
}

// Zelk.aaxdll for Windows in the Windows AAX test host: registered,
// instantiated and rendering the 1/4-note pump like the Linux module.
TEST (WindowsAaxModule, rendersThePumpLikeTheLinuxModule)
{
    const TempFolder folder;
    writeInput (folder.file ("in.wav"));
    // The same quarter-note pump at 120 BPM as the VST3 transport case, run through the AAX hosts.
    const auto args = split ("--input in.wav --bit-depth 32 --tempo 120 --playing --set FlushRateSync=1/4 "
                             "--set FlushDepth=1");

    auto linuxArgs = args;
    linuxArgs.addArray ({ "--output", "linux.wav" });
    const auto linuxRun = runLinuxAaxHost (folder, linuxArgs);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.out << linuxRun.err;

    auto windowsArgs = args;
    windowsArgs.addArray ({ "--output", "windows.wav" });
    const auto windowsRun = runWindowsAaxHost (folder, windowsArgs);
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    const auto linux = readAudioFile (folder.file ("linux.wav"));
    const auto windows = readAudioFile (folder.file ("windows.wav"));
    ASSERT_EQ (windows.buffer.getNumChannels(), linux.buffer.getNumChannels());
    ASSERT_EQ (windows.buffer.getNumSamples(), linux.buffer.getNumSamples());

    const auto report = analyseModulation (blockRmsEnvelope (windows.buffer, windows.sampleRate), settleSeconds);
    ASSERT_TRUE (report.periodSeconds.has_value()) << windowsRun.out;
    // 0.005 is 1% of the expected 0.5 s period.
    EXPECT_NEAR (*report.periodSeconds, 0.5, 0.005);

    // Beyond pumping at the right rate, the Windows AAX render must match the Linux one sample by
    // sample.
    const auto largest = largestDifference (windows, linux);
    EXPECT_LE (largest, sampleTolerance);
    std::cout << "largest Windows/Linux AAX sample difference: " << largest << std::endl;
}

// State chunks saved by the Windows AAX module restore in the Linux one.
TEST (WindowsAaxModule, chunksSavedOnWindowsLoadOnLinux)
{
    const TempFolder folder;
    // Every value in stateSettings differs from its default, so a load that quietly kept the
    // defaults would produce a different listing.
    auto save = split (stateSettings);
    save.addArray ({ "--save-chunks", "windows.chunks" });
    const auto saved = runWindowsAaxHost (folder, save);
    ASSERT_EQ (saved.exitCode, 0) << saved.out << saved.err;

    // The chunk file the Windows run wrote in the shared folder is loaded by the Linux host.
    const auto loaded = runLinuxAaxHost (folder, { "--load-chunks", "windows.chunks", "--list" });
    ASSERT_EQ (loaded.exitCode, 0) << loaded.out << loaded.err;

    auto direct = split (stateSettings);
    direct.add ("--list");
    // Applies the same settings directly in the Linux host to get the listing the loaded chunks
    // must reproduce.
    const auto expected = runLinuxAaxHost (folder, direct);
    ASSERT_EQ (expected.exitCode, 0) << expected.out << expected.err;

    EXPECT_EQ (loaded.out, expected.out);
    // 1/8 is the FlushRateSync value from stateSettings, so the listing must show that the setting
    // arrived.
    EXPECT_TRUE (loaded.out.contains ("1/8")) << loaded.out;
}

// The Windows build reads AIFF as well as WAV (it has no FLAC or Ogg Vorbis).
TEST (WindowsHostInput, aiffFileRendersLikeOnLinux)
{
    const TempFolder folder;
    const auto input = generateSignal (SignalKind::sine, 220.0, 0.4, 2.0, 2, 44100.0);
    {
        // This block scope destroys the writer before the hosts run, so the AIFF file is finished
        // before it is read.
        juce::AiffAudioFormat aiff;
        std::unique_ptr<juce::OutputStream> stream (folder.file ("in.aiff").createOutputStream());
        ASSERT_NE (stream, nullptr);
        // Writes 44.1 kHz, stereo, 24-bit, with no metadata and quality option 0.
        std::unique_ptr<juce::AudioFormatWriter> writer (aiff.createWriterFor (stream.get(), 44100.0, 2, 24, {}, 0));
        ASSERT_NE (writer, nullptr);
        // Ownership passes to the writer only after it was created. If createWriterFor had failed,
        // the unique_ptr would still delete the stream.
        stream.release(); // the writer owns it now
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (input.buffer, 0, input.buffer.getNumSamples()));
    }

    const auto args = split ("--input in.aiff --bit-depth 32 --playing --set FlushDepth=1");
    auto linuxArgs = args;
    linuxArgs.addArray ({ "--output", "linux.wav" });
    auto windowsArgs = args;
    windowsArgs.addArray ({ "--output", "windows.wav" });

    const auto linuxRun = runHost (folder, linuxArgs);
    ASSERT_EQ (linuxRun.exitCode, 0) << linuxRun.err;
    const auto windowsRun = runWindowsHost (folder, windowsArgs);
    ASSERT_EQ (windowsRun.exitCode, 0) << windowsRun.out << windowsRun.err;

    const auto linux = readAudioFile (folder.file ("linux.wav"));
    const auto windows = readAudioFile (folder.file ("windows.wav"));
    // The 44.1 kHz rate of the input must carry through, and the lengths must equal the input's 2
    // s × 44100 = 88200 samples.
    ASSERT_EQ (windows.sampleRate, 44100.0);
    ASSERT_EQ (windows.buffer.getNumSamples(), input.buffer.getNumSamples());
    ASSERT_EQ (linux.buffer.getNumSamples(), input.buffer.getNumSamples());
    EXPECT_LE (largestDifference (windows, linux), sampleTolerance);
    // An RMS above 0.05 shows that the render is not silence.
    EXPECT_GT (measureLevels (windows.buffer).rms, 0.05f);
}

// The parameter table a host prints for a state: with the settings made
// directly, and after loading a state saved by the other platform's build.
TEST (StateAcrossPlatforms, stateSavedOnWindowsLoadsOnLinux)
{
    const TempFolder folder;
    auto save = split (stateSettings);
    save.addArray ({ "--save-state", "windows.state" });
    const auto saved = runWindowsHost (folder, save);
    ASSERT_EQ (saved.exitCode, 0) << saved.out << saved.err;

    // The Linux host loads the Windows state file, which was written in the same folder.
    const auto loaded = runHost (folder, { "--load-state", "windows.state", "--list" });
    ASSERT_EQ (loaded.exitCode, 0) << loaded.err;

    auto direct = split (stateSettings);
    direct.add ("--list");
    const auto expected = runHost (folder, direct);
    ASSERT_EQ (expected.exitCode, 0) << expected.err;

    // The whole --list output is compared, not just the parameter rows.
    EXPECT_EQ (loaded.out, expected.out);
    EXPECT_TRUE (loaded.out.contains ("1/8")) << loaded.out;
}

TEST (StateAcrossPlatforms, stateSavedOnLinuxLoadsOnWindows)
{
    const TempFolder folder;
    auto save = split (stateSettings);
    save.addArray ({ "--save-state", "linux.state" });
    const auto saved = runHost (folder, save);
    ASSERT_EQ (saved.exitCode, 0) << saved.err;

    const auto loaded = runWindowsHost (folder, { "--load-state", "linux.state", "--list" });
    ASSERT_EQ (loaded.exitCode, 0) << loaded.out << loaded.err;

    auto direct = split (stateSettings);
    direct.add ("--list");
    // The expected listing also comes from the Windows host, so both outputs being compared are
    // printed by the same program.
    const auto expected = runWindowsHost (folder, direct);
    ASSERT_EQ (expected.exitCode, 0) << expected.out << expected.err;

    EXPECT_EQ (loaded.out, expected.out);
    EXPECT_TRUE (loaded.out.contains ("1/8")) << loaded.out;
}
} // namespace
