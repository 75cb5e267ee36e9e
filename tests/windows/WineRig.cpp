#include "WineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zelk::test
{
namespace
{
const juce::File windowsBuild { ZELK_WINDOWS_BUILD_DIR };

// Runs a Windows program under Wine on Wine's display, the way CTest runs the
// cross build's test programs. The test run's Wine prefix names the documents
// folder after ZELK_TEST_HOME: the program's is in the test's own folder.
HostRun runUnderWine (const TempFolder& folder, const juce::StringArray& windowsCommandLine)
{
    folder.file ("Documents").createDirectory();
    juce::StringArray args { "DISPLAY=" + wineDisplay(), "ZELK_TEST_HOME=" + windowsPath (folder.path()),
                             ZELK_RUN_UNDER_WINE };
    args.addArray (windowsCommandLine);
    return runTool ("env", folder, args);
}
} // namespace

// Wine shows this machine's root folder as drive Z:.
juce::String windowsPath (const juce::File& file) { return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\'); }

// A Windows program on another display than its desktop finds no graphics
// output; without a display the programs run with none, which audio needs not.
juce::String wineDisplay()
{
    const auto* display = std::getenv ("ZELK_WINE_DISPLAY");
    return display != nullptr && *display != '\0' ? juce::String (display) : juce::String ("none");
}

HostRun runWindowsHost (const TempFolder& folder, const juce::StringArray& args)
{
    const auto host = windowsBuild.getChildFile ("bin/zelk-vst3host.exe");
    const auto bundle = windowsBuild.getChildFile ("ZelkPlugin_artefacts/Release/VST3/Zelk.vst3");
    EXPECT_TRUE (host.existsAsFile()) << "no Windows host at " << host.getFullPathName();
    EXPECT_TRUE (bundle.isDirectory()) << "no Windows bundle at " << bundle.getFullPathName();

    juce::StringArray commandLine { host.getFullPathName(), "--plugin", windowsPath (bundle) };
    commandLine.addArray (args);
    return runUnderWine (folder, commandLine);
}

// The AAX test host with the AAX module of each build.
HostRun runLinuxAaxHost (const TempFolder& folder, const juce::StringArray& args)
{
    juce::StringArray all { "--module", ZELK_TEST_AAX_MODULE };
    all.addArray (args);
    return runTool (ZELK_TEST_AAX_HOST_EXECUTABLE, folder, all);
}

HostRun runWindowsAaxHost (const TempFolder& folder, const juce::StringArray& args)
{
    const auto host = windowsBuild.getChildFile ("tools/aaxhost/zelk-aaxhost.exe");
    const auto module = windowsBuild.getChildFile ("ZelkPlugin_artefacts/Release/AAX/Zelk.aaxdll");
    EXPECT_TRUE (host.existsAsFile()) << "no Windows AAX host at " << host.getFullPathName();
    EXPECT_TRUE (module.existsAsFile()) << "no Windows AAX module at " << module.getFullPathName();

    juce::StringArray commandLine { host.getFullPathName(), "--module", windowsPath (module) };
    commandLine.addArray (args);
    return runUnderWine (folder, commandLine);
}

// A stereo input with a tone and noise in it, 32-bit float.
void writeInput (const juce::File& file)
{
    auto clip = host::generateSignal (host::SignalKind::sine, 330.0, 0.3, 3.0, 2, 48000.0);
    juce::Random random (20240611);
    for (int ch = 0; ch < clip.buffer.getNumChannels(); ++ch)
        for (int i = 0; i < clip.buffer.getNumSamples(); ++i)
            clip.buffer.addSample (ch, i, 0.2f * (random.nextFloat() - 0.5f));
    host::writeWavFile (file, clip, 32);
}

// The largest per-sample difference between two renders of the same length.
float largestDifference (const host::AudioClip& a, const host::AudioClip& b)
{
    float largest = 0.0f;
    for (int ch = 0; ch < a.buffer.getNumChannels(); ++ch)
        for (int i = 0; i < a.buffer.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.buffer.getSample (ch, i) - b.buffer.getSample (ch, i)));
    return largest;
}
void expectStateCarriesOver (const HostRunner& saver, const char* saveOption, const HostRunner& loader,
                             const char* loadOption)
{
    const TempFolder folder;
    auto save = splitArgs (stateSettings);
    save.addArray ({ saveOption, "saved.state" });
    const auto saved = saver (folder, save);
    ASSERT_EQ (saved.exitCode, 0) << saved.out << saved.err;

    const auto loaded = loader (folder, { loadOption, "saved.state", "--list" });
    ASSERT_EQ (loaded.exitCode, 0) << loaded.out << loaded.err;

    auto direct = splitArgs (stateSettings);
    direct.add ("--list");
    const auto expected = loader (folder, direct);
    ASSERT_EQ (expected.exitCode, 0) << expected.out << expected.err;

    EXPECT_EQ (loaded.out, expected.out);
    EXPECT_TRUE (loaded.out.contains ("1/8")) << loaded.out;
}
} // namespace zelk::test
