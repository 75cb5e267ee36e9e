#pragma once

// Shared by the Wine tests: the Windows build's programs run under Wine
// beside the Linux build's, on one machine.
#include "AudioFiles.h"
#include "HostTestSupport.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace zelk::test
{
// The two C runtimes' sines differ in the last bits; anything larger is a
// real difference in behaviour.
constexpr float sampleTolerance = 1.0e-6f;

// Settings that differ from every default, in the hosts' --set form.
constexpr const char* stateSettings = "--set FlushRateSync=1/8 --set FlushDepth=0.7 --set LowMidCrossoverFreq=150 "
                                      "--set FlushSyncOn=Off --set FlushRate=2.5 --set FlushAtackBias=0.3";

// Wine shows this machine's root folder as drive Z:.
juce::String windowsPath (const juce::File& file);

// The X display of Wine's desktop for this run (scripts/test-windows.sh), or
// "none".
juce::String wineDisplay();

// The Windows zelk-vst3host with the Windows Zelk.vst3, under Wine.
HostRun runWindowsHost (const TempFolder& folder, const juce::StringArray& args);

// The AAX test host with the AAX module of each build.
HostRun runLinuxAaxHost (const TempFolder& folder, const juce::StringArray& args);
HostRun runWindowsAaxHost (const TempFolder& folder, const juce::StringArray& args);

// One of the hosts, started with the given arguments in the folder.
using HostRunner = std::function<HostRun (const TempFolder&, const juce::StringArray&)>;

// The state made by stateSettings, saved by one host with `saveOption FILE`,
// loads in the other with `loadOption FILE` to the same parameter table as
// the settings made there directly.
void expectStateCarriesOver (const HostRunner& saver, const char* saveOption, const HostRunner& loader,
                             const char* loadOption);

// A stereo input with a tone and noise in it, 32-bit float.
void writeInput (const juce::File& file);

// The largest per-sample difference between two renders of the same length.
float largestDifference (const host::AudioClip& a, const host::AudioClip& b);
} // namespace zelk::test
