// The editor's costs on the message thread, in microseconds: one curve-display
// tick over the full ring, one paint of the curve display and of the level
// meter at their largest size, one full paint of the editor at 641 x 1345 and
// 352 x 739 (software renderer, into an image), and opening the editor to its
// first paint, with the pictures already decoded (warm) and decoded afresh
// (cold). Runs with HOME in a temporary folder and the machine-wide settings
// out of reach, like the tests.
#include "CurveDisplayBuffer.h"
#include "MachineSettingsSandbox.h"
#include "MeterComponent.h"
#include "PaintLoop.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "TempHome.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using zelk::bench::paintInto;
using zelk::bench::paintRepeatedly;

// A ring with a pumping curve in it, so the line has shape to draw.
void fillWithCurve (CurveDisplayBuffer& buffer)
{
    for (int i = 0; i < CurveDisplayBuffer::ringSize; ++i)
        buffer.ring[(size_t) i] = 0.5f + 0.5f * std::sin ((float) i * 0.0005f);
}

void DisplayTickFullRing (benchmark::State& state)
{
    CurveDisplayBuffer buffer (48000);
    fillWithCurve (buffer);
    TovricAudioProcessorEditor::DynamicDisplay display (buffer);
    display.setSize (470, 100); // its own pixels at every editor size

    for (auto _ : state)
        benchmark::DoNotOptimize (display.tick());
}

void DisplayPaint (benchmark::State& state)
{
    CurveDisplayBuffer buffer (48000);
    fillWithCurve (buffer);
    TovricAudioProcessorEditor::DynamicDisplay display (buffer);
    display.setSize (470, 100);
    display.tick();
    paintRepeatedly (state, display);
}

void MeterPaint (benchmark::State& state)
{
    std::atomic<float> left { 0.7f }, right { 0.4f };
    MeterComponent meter (left, right);
    meter.setSize (40, 194);
    paintRepeatedly (state, meter);
}

void EditorFullPaint (benchmark::State& state)
{
    TovricAudioProcessor processor;
    auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());
    const int width = (int) state.range (0);
    editor->setSize (width, (int) (width * 1345.0 / 641.0));
    paintRepeatedly (state, *editor);
}

void EditorOpenToFirstPaint (benchmark::State& state, bool decodeAfresh)
{
    auto image = juce::Image (juce::Image::ARGB, 352, 739, true, juce::SoftwareImageType());

    // The decoded pictures live as long as a plug-in instance does: warm,
    // one instance opens every editor, and all but the first find them
    // decoded; cold, each editor belongs to a new instance and decodes them
    // afresh, as the first editor of a session does.
    auto processor = std::make_unique<TovricAudioProcessor>();
    for (auto _ : state)
    {
        if (decodeAfresh)
        {
            state.PauseTiming();
            processor.reset();
            processor = std::make_unique<TovricAudioProcessor>();
            state.ResumeTiming();
        }

        auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor->createEditor());
        paintInto (*editor, image);
        editor.reset();
    }
}
} // namespace

BENCHMARK (DisplayTickFullRing)->Unit (benchmark::kMicrosecond);
BENCHMARK (DisplayPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (MeterPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (EditorFullPaint)->Arg (641)->Arg (352)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (EditorOpenToFirstPaint, warm, false)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (EditorOpenToFirstPaint, cold, true)->Unit (benchmark::kMicrosecond)->Iterations (20);

int main (int argc, char** argv)
{
    zelk::test::sandboxMachineSettings();
    setenv ("DISPLAY", "none", 1); // painting into images needs no X server

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    const zelk::test::TempHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
