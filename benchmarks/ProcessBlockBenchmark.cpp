// processBlock at 48 kHz, stereo, 512-sample blocks, beside the bare floor of
// the same work: the five crossover filters and the curve's two sines per
// sample, with no parameters, transport or display hand-off. Both report
// nanoseconds per stereo frame; the run ends with their ratio.
#include "PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int channels = 2;

struct Transport : juce::AudioPlayHead
{
    double ppq = 0.0;
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        return info;
    }
};

juce::AudioBuffer<float> noiseBlock()
{
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    juce::AudioBuffer<float> buffer (channels, blockSize);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, dist (rng));
    return buffer;
}

void BM_ProcessBlock (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    TovricAudioProcessor processor;
    Transport transport;
    processor.setPlayHead (&transport);
    processor.prepareToPlay (sampleRate, blockSize);

    const auto input = noiseBlock();
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        transport.ppq += blockSize / 24000.0;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    processor.setPlayHead (nullptr);
    state.SetItemsProcessed (state.iterations() * blockSize);
}

// The same filters and two sines per sample, nothing else.
void BM_Floor (benchmark::State& state)
{
    juce::dsp::LinkwitzRileyFilter<float> filters[5];
    const juce::dsp::LinkwitzRileyFilterType types[] = { juce::dsp::LinkwitzRileyFilterType::lowpass,
                                                         juce::dsp::LinkwitzRileyFilterType::allpass,
                                                         juce::dsp::LinkwitzRileyFilterType::highpass,
                                                         juce::dsp::LinkwitzRileyFilterType::lowpass,
                                                         juce::dsp::LinkwitzRileyFilterType::highpass };
    const juce::dsp::ProcessSpec spec{ sampleRate, (juce::uint32) blockSize, (juce::uint32) channels };
    for (int i = 0; i < 5; ++i)
    {
        filters[i].setType (types[i]);
        filters[i].prepare (spec);
        filters[i].setCutoffFrequency (i < 3 && i != 1 ? 20.0f : 20000.0f);
    }

    const auto input = noiseBlock();
    juce::AudioBuffer<float> low (channels, blockSize), mid (channels, blockSize), high (channels, blockSize);
    juce::AudioBuffer<float> buffer (channels, blockSize);
    std::vector<float> curve ((size_t) blockSize);
    float phase = 0.0f;

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        low.makeCopyOf (buffer, true);
        mid.makeCopyOf (buffer, true);

        juce::dsp::AudioBlock<float> lowBlock (low), midBlock (mid), highBlock (high);
        filters[0].process (juce::dsp::ProcessContextReplacing<float> (lowBlock));
        filters[1].process (juce::dsp::ProcessContextReplacing<float> (lowBlock));
        filters[2].process (juce::dsp::ProcessContextReplacing<float> (midBlock));
        high.makeCopyOf (mid, true);
        filters[3].process (juce::dsp::ProcessContextReplacing<float> (midBlock));
        filters[4].process (juce::dsp::ProcessContextReplacing<float> (highBlock));

        for (auto& g : curve)
        {
            const float x = phase * (3.1415927f / 24000.0f);
            g = 0.5f * (std::sin (x) + std::sin (x - 1.5707964f) + 1.0f);
            phase = phase + 1.0f >= 24000.0f ? 0.0f : phase + 1.0f;
        }

        for (int ch = 0; ch < channels; ++ch)
        {
            juce::FloatVectorOperations::multiply (mid.getWritePointer (ch), curve.data(), blockSize);
            buffer.copyFrom (ch, 0, low, ch, 0, blockSize);
            buffer.addFrom (ch, 0, mid, ch, 0, blockSize);
            buffer.addFrom (ch, 0, high, ch, 0, blockSize);
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

BENCHMARK (BM_ProcessBlock)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Floor)->Unit (benchmark::kMicrosecond);

// Collects per-frame times to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                nsPerFrame[run.benchmark_name()] =
                    run.GetAdjustedRealTime() * 1000.0 / blockSize; // adjusted time is in microseconds
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto full = nsPerFrame.find ("BM_ProcessBlock");
        const auto floor = nsPerFrame.find ("BM_Floor");
        if (full == nsPerFrame.end() || floor == nsPerFrame.end())
            return;

        std::printf ("\nprocessBlock: %.2f ns per stereo frame\n", full->second);
        std::printf ("floor:        %.2f ns per stereo frame\n", floor->second);
        std::printf ("ratio:        %.3f (goal: 1.3 or less)\n", full->second / floor->second);
    }

private:
    std::map<std::string, double> nsPerFrame;
};
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
