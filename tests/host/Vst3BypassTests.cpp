// The built Zelk.vst3, loaded through JUCE's VST3 hosting as the host loads
// it, with the wrapper's Bypass parameter on: the input comes back bit for
// bit, except the samples that no signal can be, which come back as 0.
#include "ExtremeSamples.h"
#include "HostOptions.h"
#include "ParameterControl.h"
#include "PluginLoader.h"
#include "RenderEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 256;
constexpr int kLength = 4 * kBlockSize;

juce::AudioBuffer<float> noise (int channels)
{
    juce::AudioBuffer<float> buffer (channels, kLength);
    juce::Random random (77);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < kLength; ++i)
            buffer.setSample (ch, i, 0.6f * (random.nextFloat() * 2.0f - 1.0f));
    return buffer;
}

TEST (BypassedVst3, PassesUsableSamplesBitForBitAndSilencesTheRest)
{
    for (const int channels : { 2, 1 })
    {
        SCOPED_TRACE (std::to_string (channels) + " channels");
        auto plugin = zelk::host::loadVst3Plugin (zelk::host::defaultPluginPath(), kSampleRate, kBlockSize);
        ASSERT_NE (plugin, nullptr);

        auto& bypass = zelk::host::ParameterControl (*plugin).find ("Bypass");
        ASSERT_EQ (&bypass, plugin->getBypassParameter());
        bypass.setValueNotifyingHost (1.0f);

        auto input = noise (channels);
        auto expected = input;
        zelk::test::placeEveryCase (input, expected);

        zelk::host::RenderEngine::Settings settings;
        settings.blockSize = kBlockSize;
        const auto output = zelk::host::RenderEngine (*plugin, settings).render ({ input, kSampleRate }).buffer;

        EXPECT_EQ (zelk::test::firstDifferenceFromPlacedCases (output, expected), "");
    }
}
} // namespace
