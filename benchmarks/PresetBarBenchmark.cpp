// The preset bar's costs on the message thread over a folder of 3000 presets
// (2000 at the top, 1000 in ten sub-folders), in microseconds: opening the
// menu (the folder read and the box rebuilt, which the box does before the
// framework shows its menu), Next (the folder read, the next preset loaded
// and shown), and opening the editor to its first paint. Runs with HOME in a
// temporary folder and the machine-wide settings out of reach, like the
// tests.
#include "MachineSettingsSandbox.h"
#include "PaintLoop.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "PresetManager.h"
#include "TempHome.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int topLevelPresets = 2000;
constexpr int subFolders = 10;
constexpr int presetsPerSubFolder = 100;

// Presets as a large collection holds them: names of a few words, each file
// a whole state as Zelk saves it.
void writePresets()
{
    TovricAudioProcessor source;
    const auto text = source.getApvts().copyState().createXml()->toString();
    const auto folder = PresetManager::defaultDirectory();
    folder.createDirectory();

    for (int i = 0; i < topLevelPresets; ++i)
        folder.getChildFile ("Preset " + juce::String (i).paddedLeft ('0', 4) + PresetManager::extension)
            .replaceWithText (text);

    for (int f = 0; f < subFolders; ++f)
    {
        const auto pack = folder.getChildFile ("Pack " + juce::String (f));
        pack.createDirectory();

        for (int i = 0; i < presetsPerSubFolder; ++i)
            pack.getChildFile ("Sound " + juce::String (i) + PresetManager::extension).replaceWithText (text);
    }
}

using Editor = TovricAudioProcessorEditor;

void OpenPresetMenu (benchmark::State& state)
{
    TovricAudioProcessor processor;
    auto editor = std::unique_ptr<Editor> (dynamic_cast<Editor*> (processor.createEditor()));
    editor->onNextClicked();

    for (auto _ : state)
    {
        editor->refreshPresetList();
        editor->showCurrentPreset();
    }
}

void NextPreset (benchmark::State& state)
{
    TovricAudioProcessor processor;
    auto editor = std::unique_ptr<Editor> (dynamic_cast<Editor*> (processor.createEditor()));

    for (auto _ : state)
        editor->onNextClicked();
}

void OpenEditorToFirstPaint (benchmark::State& state)
{
    auto image = juce::Image (juce::Image::ARGB, 352, 739, true, juce::SoftwareImageType());
    TovricAudioProcessor processor;

    for (auto _ : state)
    {
        auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());
        zelk::bench::paintInto (*editor, image);
    }
}
} // namespace

BENCHMARK (OpenPresetMenu)->Unit (benchmark::kMicrosecond);
BENCHMARK (NextPreset)->Unit (benchmark::kMicrosecond);
BENCHMARK (OpenEditorToFirstPaint)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    zelk::test::sandboxMachineSettings();
    setenv ("DISPLAY", "none", 1); // painting into images needs no X server

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    const zelk::test::TempHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    writePresets();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
