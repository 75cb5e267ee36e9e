// Audio through Zelk.aaxdll: sample for sample what Zelk.vst3 renders with
// the same parameters and transport, and the host's bypass passes the input,
// but no sample that no signal can be.

#include "ExtremeSamples.h"
#include "HostOptions.h"
#include "ParameterControl.h"
#include "PluginLoader.h"
#include "RenderEngine.h"
#include "ZelkModuleFixture.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using aaxtest::ZelkModule;

// The VST3 render and the AAX instance both run at this rate, so any sample that differs comes
// from the module and not from the clocking.
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;
// 186 blocks of 512 make 95232 samples, 1.984 s at 48 kHz. A whole number of blocks lets
// renderThroughAAX step by kBlockSize with no short last block.
constexpr int kLength = 186 * kBlockSize; // just under two seconds

// Parameter settings (normalised) that move every stage away from its default.
const std::vector<std::pair<std::string, float>>& settings()
{
    // Built once on the first call. Both renderers apply this same list, so every id here must
    // name a parameter in both formats.
    static const std::vector<std::pair<std::string, float>> values {
        { "FlushSyncOn", 1.0f },
        { "FlushDepth", 0.8f },
        { "FlushRateSync", 0.375f },
        { "FlushAtackBias", 0.3f },
        { "FlushReleaseBias", 0.65f },
        { "FlushAtackAngleEnd", 0.4f },
        { "FlushReleaseAngleStart", 0.6f },
        { "LowMidCrossoverFreq", 0.35f },
        { "MidHighCrossoverFreq", 0.8f },
    };
    return values;
}

// Must match the transport that renderThroughVST3 sets by hand: tempo 120, start at ppq 2,
// playing. With FlushSyncOn set, a mismatch here would shift the AAX output against the VST3 one.
zelk::host::TransportSettings aaxTransport()
{
    zelk::host::TransportSettings transport;
    transport.tempo = 120.0;
    transport.startPpq = 2.0;
    transport.playing = true;
    return transport;
}

// Two tones and some noise on each side, the same every run; the left side alone for mono.
juce::AudioBuffer<float> testSignal (int channels = 2)
{
    // Always built with two channels and cut down afterwards, so a mono signal gets the same left
    // side that the stereo one has.
    juce::AudioBuffer<float> signal (2, kLength);
    // The fixed seed gives the same noise on every run and in both renders.
    juce::Random random (1234);
    for (int i = 0; i < kLength; ++i)
    {
        const auto t = (double) i / kSampleRate;
        signal.setSample (0, i,
                          (float) (0.4 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t)
                                   + 0.1 * (random.nextFloat() - 0.5f)));
        signal.setSample (1, i,
                          (float) (0.3 * std::sin (juce::MathConstants<double>::twoPi * 3100.0 * t)
                                   + 0.2 * std::sin (juce::MathConstants<double>::twoPi * 70.0 * t)));
    }
    // Keeping the existing content leaves channel 0 in place when only one channel is asked for.
    signal.setSize (channels, kLength, true);
    return signal;
}

// The signal rendered block by block through the AAX module.
juce::AudioBuffer<float> renderThroughAAX (aaxhost::AAXPluginInstance& instance, const juce::AudioBuffer<float>& input)
{
    // Set before the first block, so every block sees the same transport that the VST3 render
    // uses.
    instance.setTransport (aaxTransport());
    const auto channels = input.getNumChannels();
    juce::AudioBuffer<float> output (channels, kLength);
    for (int start = 0; start < kLength; start += kBlockSize)
    {
        // The pointers are offset to start, so each call reads and writes only its own 512
        // samples. The vectors are rebuilt for each block.
        std::vector<const float*> ins;
        std::vector<float*> outs;
        for (int ch = 0; ch < channels; ++ch)
        {
            ins.push_back (input.getReadPointer (ch, start));
            outs.push_back (output.getWritePointer (ch, start));
        }
        instance.render (ins.data(), outs.data(), kBlockSize);
    }
    return output;
}

// The same through Zelk.vst3, loaded by the VST3 host's own code.
juce::AudioBuffer<float> renderThroughVST3 (const juce::AudioBuffer<float>& input)
{
    auto plugin = zelk::host::loadVst3Plugin (zelk::host::defaultPluginPath(), kSampleRate, kBlockSize);
    zelk::host::ParameterControl parameters (*plugin);
    for (const auto& [id, value] : settings())
        parameters.find (id).setValueNotifyingHost (value);

    zelk::host::RenderEngine::Settings render;
    render.blockSize = kBlockSize;
    render.transport.tempo = 120.0;
    render.transport.startPpq = 2.0;
    render.transport.playing = true;
    // The input goes in with its sample rate, and only the rendered buffer is kept.
    return zelk::host::RenderEngine (*plugin, render).render ({ input, kSampleRate }).buffer;
}

// Where two renders first differ, or -1.
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int& channel)
{
    // On a difference, channel is left at the channel where it lies. On -1 it ends equal to a's
    // channel count. b must have at least a's channels and samples.
    for (channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (channel, i) != b.getSample (channel, i))
                return i;
    return -1;
}

TEST_F (ZelkModule, RendersSampleForSampleWhatTheVST3ModuleRenders)
{
    for (const auto& [channels, format] :
         { std::pair { 2, AAX_eStemFormat_Stereo }, std::pair { 1, AAX_eStemFormat_Mono } })
    {
        SCOPED_TRACE (std::to_string (channels) + " channels");
        const auto input = testSignal (channels);
        const auto vst3 = renderThroughVST3 (input);

        // The stem format decides the channel count, which is checked on the next line before any
        // render.
        const auto instance = newInstance ({ kSampleRate, format });
        ASSERT_EQ (instance->numChannels(), channels);
        for (const auto& [id, value] : settings())
            instance->setParameter (id, value);
        const auto aax = renderThroughAAX (*instance, input);

        ASSERT_EQ (vst3.getNumChannels(), channels);
        ASSERT_EQ (vst3.getNumSamples(), kLength);
        // The effect did something: the outputs are not the input.
        int channel = 0;
        // First compared with the input, so that a module passing audio through unchanged cannot
        // match the VST3 output by accident.
        EXPECT_NE (firstDifference (aax, input, channel), -1);

        const auto at = firstDifference (aax, vst3, channel);
        // gtest evaluates the streamed message only when the expectation fails, so getSample runs
        // only with at as a real index.
        EXPECT_EQ (at, -1) << "channel " << channel << " sample " << at << ": AAX " << aax.getSample (channel, at)
                           << ", VST3 " << vst3.getSample (channel, at);
    }
}

TEST_F (ZelkModule, TheHostBypassPassesTheAudioUnchanged)
{
    const auto input = testSignal();
    const auto instance = newInstance ({ kSampleRate, AAX_eStemFormat_Stereo });
    for (const auto& [id, value] : settings())
        instance->setParameter (id, value);
    // Set after the other settings, so that the bypass alone decides what comes out.
    instance->setParameter ("MasterBypassID", 1.0);

    const auto output = renderThroughAAX (*instance, input);
    int channel = 0;
    const auto at = firstDifference (output, input, channel);
    EXPECT_EQ (at, -1) << "channel " << channel << " sample " << at;

    // The bypass reached the algorithm as a packet on field 3 holding 1.0.
    bool bypassPosted = false;
    // The payload is copied with memcpy rather than cast, so the alignment of the byte storage
    // does not matter. Only 4-byte payloads are read.
    for (const auto& packet : instance->postedPackets())
    {
        float value = 0.0f;
        if (packet.field == 3 && packet.payload.size() == sizeof (value))
        {
            std::memcpy (&value, packet.payload.data(), sizeof (value));
            // Any single matching packet is enough, and later packets with other values do not
            // clear it.
            bypassPosted = bypassPosted || value == 1.0f;
        }
    }
    EXPECT_TRUE (bypassPosted);
}

TEST_F (ZelkModule, TheHostBypassPassesUsableSamplesBitForBitAndSilencesTheRest)
{
    for (const auto& [channels, format] :
         { std::pair { 2, AAX_eStemFormat_Stereo }, std::pair { 1, AAX_eStemFormat_Mono } })
    {
        SCOPED_TRACE (std::to_string (channels) + " channels");
        auto input = testSignal (channels);
        auto expected = input;
        // Changes input and expected together. expected holds what the bypass should put out for
        // each placed sample.
        zelk::test::placeEveryCase (input, expected);

        const auto instance = newInstance ({ kSampleRate, format });
        ASSERT_EQ (instance->numChannels(), channels);
        for (const auto& [id, value] : settings())
            instance->setParameter (id, value);
        instance->setParameter ("MasterBypassID", 1.0);
        const auto output = renderThroughAAX (*instance, input);

        // An empty string means every sample matched what was placed for it.
        EXPECT_EQ (zelk::test::firstDifferenceFromPlacedCases (output, expected), "");
    }
}
} // namespace
