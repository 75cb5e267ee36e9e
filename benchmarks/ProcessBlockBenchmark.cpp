// processBlock at 48 kHz, stereo, 512-sample blocks, beside the bare floor of
// the same work: the five crossover filters and the curve's two sines per
// sample, with no parameters, transport or display hand-off. Both report
// nanoseconds per stereo frame; the run ends with their ratio.
#include "PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int channels = 2;

// A play head that is always playing at 120 bpm; runBlock moves its ppq forward so the processor
// sees time pass.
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

// A fixed seed gives the same noise on every run and to both workloads, so their times compare
// like for like.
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

// The full processor, as a playing host at 120 bpm drives it.
class ProcessBlockWorkload
{
public:
    ProcessBlockWorkload()
    {
        processor.setPlayHead (&transport);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    // Members are destroyed in reverse order, transport before processor, so the play head is
    // cleared here first to leave the processor no pointer to a destroyed object.
    ~ProcessBlockWorkload() { processor.setPlayHead (nullptr); }

    void runBlock()
    {
        // Each block starts from the same noise, so the processor never works on its own output
        // from the last iteration.
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        // At 120 bpm a quarter note lasts 0.5 s, which is 24000 samples at 48 kHz, so one
        // 512-sample block moves 512 / 24000 ≈ 0.0213 quarters.
        transport.ppq += blockSize / 24000.0;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

private:
    TovricAudioProcessor processor;
    Transport transport;
    const juce::AudioBuffer<float> input = noiseBlock();
    juce::AudioBuffer<float> buffer { channels, blockSize };
    juce::MidiBuffer midi;
};

// The same five filters and two sines per sample, nothing else.
class FloorWorkload
{
public:
    FloorWorkload()
    {
        using Type = juce::dsp::LinkwitzRileyFilterType;
        const Type types[] = { Type::lowpass, Type::allpass, Type::highpass, Type::lowpass, Type::highpass };
        const float cutoffs[] = { 20.0f, 20000.0f, 20.0f, 20000.0f, 20000.0f };
        const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, (juce::uint32) channels };
        for (size_t i = 0; i < filters.size(); ++i)
        {
            filters[i].setType (types[i]);
            filters[i].prepare (spec);
            filters[i].setCutoffFrequency (cutoffs[i]);
        }
    }

    void runBlock()
    {
        using Context = juce::dsp::ProcessContextReplacing<float>;
        buffer.makeCopyOf (input, true);
        low.makeCopyOf (buffer, true);
        mid.makeCopyOf (buffer, true);

        // Splits the input into three bands. Low is the lowpass then the allpass, and mid is the
        // first highpass. High is copied from mid after that highpass and then gets its own
        // highpass, while mid gets the second lowpass.
        juce::dsp::AudioBlock<float> lowBlock (low), midBlock (mid);
        filters[0].process (Context (lowBlock));
        filters[1].process (Context (lowBlock));
        filters[2].process (Context (midBlock));
        high.makeCopyOf (mid, true);
        juce::dsp::AudioBlock<float> highBlock (high);
        filters[3].process (Context (midBlock));
        filters[4].process (Context (highBlock));

        for (auto& g : curve)
        {
            // phase counts samples 0 to 23999, so x runs 0 to π over one 120 bpm beat. g = 0.5
            // (sin x − cos x + 1) gives 0 at phase 0 and 1 at phase 12000.
            const float x = phase * (3.1415927f / 24000.0f);
            g = 0.5f * (std::sin (x) + std::sin (x - 1.5707964f) + 1.0f);
            // Wraps to 0 at 24000, so the curve repeats every 24000 samples.
            phase = phase + 1.0f >= 24000.0f ? 0.0f : phase + 1.0f;
        }

        for (int ch = 0; ch < channels; ++ch)
        {
            // Only the mid band is shaped by the curve; the sum of the three bands is written back
            // over the input copy.
            juce::FloatVectorOperations::multiply (mid.getWritePointer (ch), curve.data(), blockSize);
            buffer.copyFrom (ch, 0, low, ch, 0, blockSize);
            buffer.addFrom (ch, 0, mid, ch, 0, blockSize);
            buffer.addFrom (ch, 0, high, ch, 0, blockSize);
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

private:
    std::array<juce::dsp::LinkwitzRileyFilter<float>, 5> filters;
    const juce::AudioBuffer<float> input = noiseBlock();
    juce::AudioBuffer<float> low { channels, blockSize }, mid { channels, blockSize }, high { channels, blockSize };
    juce::AudioBuffer<float> buffer { channels, blockSize };
    std::vector<float> curve = std::vector<float> ((size_t) blockSize);
    float phase = 0.0f;
};

void BM_ProcessBlock (benchmark::State& state)
{
    // Only the full processor needs JUCE initialised; the floor workload runs without it.
    const juce::ScopedJuceInitialiser_GUI juce;
    ProcessBlockWorkload workload;
    for (auto _ : state)
        workload.runBlock();
    // Items are stereo frames, so the reported rate is frames per second.
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void BM_Floor (benchmark::State& state)
{
    FloorWorkload workload;
    for (auto _ : state)
        workload.runBlock();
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
        {
            // With repetitions the mean stands for the benchmark.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            // Time per block in microseconds becomes nanoseconds per frame: 25.6 µs per block is
            // 25.6 × 1000 / 512 = 50 ns. Runs are keyed by function name, so a later entry of the
            // same name replaces an earlier one.
            if ((run.run_type == Run::RT_Iteration && run.iterations > 0) || mean)
                nsPerFrame[run.run_name.function_name] = run.GetAdjustedRealTime() * 1000.0 / blockSize;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto full = nsPerFrame.find ("BM_ProcessBlock");
        const auto floor = nsPerFrame.find ("BM_Floor");
        // When a filter leaves either benchmark out, no ratio is printed.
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

// For callgrind: a fixed number of blocks of each workload in functions of
// their own, so instruction counts can be collected per workload
// (scripts/callgrind-benchmark.sh).
__attribute__ ((noinline)) static void zelkCallgrindProcessBlock (ProcessBlockWorkload& workload, int blocks)
{
    for (int i = 0; i < blocks; ++i)
        workload.runBlock();
}

__attribute__ ((noinline)) static void zelkCallgrindFloor (FloorWorkload& workload, int blocks)
{
    for (int i = 0; i < blocks; ++i)
        workload.runBlock();
}

int main (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg.startsWith ("--callgrind_blocks="))
        {
            // A value that is not a number reads as 0, which runs no measured blocks.
            const int blocks = arg.fromFirstOccurrenceOf ("=", false, false).getIntValue();
            // Declared before the workloads, so JUCE stays initialised until both are destroyed.
            const juce::ScopedJuceInitialiser_GUI juce;
            ProcessBlockWorkload full;
            FloorWorkload floor;
            // Warm up outside the measured functions, past the start-up
            // crossfade of the curve (101 blocks), to measure the steady state.
            for (int warmUp = 0; warmUp < 128; ++warmUp)
            {
                full.runBlock();
                floor.runBlock();
            }
            zelkCallgrindProcessBlock (full, blocks);
            zelkCallgrindFloor (floor, blocks);
            return 0;
        }
    }

    // Reached only without --callgrind_blocks=, so that argument never reaches the benchmark
    // parser.
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
