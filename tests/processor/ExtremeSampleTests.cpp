// Input samples no signal can be (not a number, infinite, beyond 2^64) and
// the ordinary audio around them: the processor hands back only finite
// samples, its meters and filters carry on at once, and ordinary audio comes
// out exactly as the unscreened signal chain gives it.
#include "ExtremeSamples.h"
#include "ProcessorRig.h"
#include "ReferenceChain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ids = ParameterIDs;
using zelk::test::denormal;
using zelk::test::ExtremeCase;
using zelk::test::infinity;
using zelk::test::notANumber;
using zelk::test::sameBits;

namespace
{
// Where two buffers first differ bit for bit, or -1 when they don't.
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Returns a flat index, ch * samples + i. For example, channel 1, sample 5 of a 512-sample
    // buffer gives 517. `b` must have at least as many channels and samples as `a`.
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (! sameBits (a.getSample (ch, i), b.getSample (ch, i)))
                return ch * a.getNumSamples() + i;
    return -1;
}

// Feeds `input` to the processor, and `expectedInput` to the reference chain,
// block by block with the same transport, and checks after every block that
// the outputs are the same bit for bit, that the processor's output is
// finite and that both meter levels are finite and equal to the chain's.
void expectSameAsReference (ProcessorRig& rig, ReferenceChain& reference, const juce::AudioBuffer<float>& input,
                            const juce::AudioBuffer<float>& expectedInput)
{
    juce::MidiBuffer midi;
    const int channels = input.getNumChannels();

    // Input lengths that are not a multiple of the block size end with a shorter block, because n
    // is capped by what remains.
    for (int start = 0; start < input.getNumSamples(); start += rig.blockSize)
    {
        const int n = std::min (rig.blockSize, input.getNumSamples() - start);
        // Both sides get fresh buffers of the same size on each pass, so a block never carries
        // over another block's samples.
        juce::AudioBuffer<float> actual (channels, n), expected (channels, n);
        for (int ch = 0; ch < channels; ++ch)
        {
            actual.copyFrom (ch, 0, input, ch, start, n);
            expected.copyFrom (ch, 0, expectedInput, ch, start, n);
        }

        // The reference runs with the transport as it stands before the advance below, so it sees
        // the same bpm, ppq and playing state as the processor.
        reference.process (expected, rig.playHead.bpm, rig.playHead.ppq, rig.playHead.playing);
        rig.processor->processBlock (actual, midi);
        // The position advances by n divided by the samples in one beat. At 48000 Hz and 97 bpm a
        // beat is about 29691 samples, so a 480-sample block moves ppq on by about 0.0162.
        if (rig.playHead.playing)
            rig.playHead.ppq += n / (rig.sampleRate * 60.0 / rig.playHead.bpm);

        // The meters are read after processBlock, so they reflect the block just processed.
        const float left = rig.processor->outputLevelLeft.load();
        const float right = rig.processor->outputLevelRight.load();
        // ASSERT ends the run at the first failing block, which keeps the reported start position
        // at the earliest fault.
        ASSERT_TRUE (allFinite (actual)) << "block at " << start;
        ASSERT_TRUE (std::isfinite (left) && std::isfinite (right)) << "block at " << start;
        ASSERT_EQ (firstDifference (actual, expected), -1) << "block at " << start;
        // The levels are compared bit for bit, not within a tolerance, so any drift in metering
        // from the reference counts as a failure.
        ASSERT_TRUE (sameBits (left, reference.levelLeft)) << left << " vs " << reference.levelLeft;
        ASSERT_TRUE (sameBits (right, reference.levelRight)) << right << " vs " << reference.levelRight;
    }
}

// Switches the layout to one input and one output channel between releaseResources and a new
// prepareToPlay at the same rate and block size, so the processor runs prepared for the mono
// layout. The layout request is expected to be accepted.
ProcessorRig& monoRig (ProcessorRig& rig)
{
    rig.processor->releaseResources();
    EXPECT_TRUE (
        rig.processor->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    rig.processor->prepareToPlay (rig.sampleRate, rig.blockSize);
    return rig;
}
} // namespace

// `level` scales both the noise and the tone. `configure` sets parameters before the reference
// chain is built from the same parameter tree.
struct OrdinaryCase
{
    const char* name;
    bool mono;
    float level;
    void (*configure) (ProcessorRig&);
};

void PrintTo (const OrdinaryCase& c, std::ostream* os)
{
    *os << c.name << (c.mono ? ", mono" : ", stereo") << ", noise at " << c.level;
}

class OrdinaryAudio : public testing::TestWithParam<OrdinaryCase>
{
};

TEST_P (OrdinaryAudio, ComesOutExactlyAsTheUnscreenedChainGivesIt)
{
    // Noise and a tone, with a stretch of denormal-sized samples and exact
    // silence, under several settings; the parameters also change between
    // blocks, as automation would change them.
    const auto& c = GetParam();
    // 48000 samples in 480-sample blocks is exactly 100 blocks on each pass.
    ProcessorRig rig (48000.0, 480);
    if (c.mono)
        monoRig (rig);
    c.configure (rig);

    const int channels = c.mono ? 1 : 2;
    constexpr int total = 48000;
    // Seeded noise, with a 3 kHz sine at the same level added on top.
    auto input = makeNoise (channels, total, 21, c.level);
    const auto tone = makeSine (channels, total, 3000.0, 48000.0, c.level);
    for (int ch = 0; ch < channels; ++ch)
    {
        input.addFrom (ch, 0, tone, ch, 0, total);
        // Samples 20000 to 20999 hold denormal-sized values of alternating sign, scaled by 1 to 7.
        // For example, at i = 20000, 20000 % 7 is 1, so the sample is +2 × denormal.
        for (int i = 20000; i < 21000; ++i)
            input.setSample (ch, i, (i % 2 == 0 ? 1.0f : -1.0f) * denormal * (float) (1 + i % 7));
        // Samples 30000 to 31999 are exact zeros, to check silence passes untouched.
        input.clear (ch, 30000, 2000);
    }

    ReferenceChain reference (rig.processor->getApvts(), rig.sampleRate, rig.blockSize, channels);
    // The second pass continues on the same rig and reference, with filter state and transport
    // carried on, after three parameters change between blocks.
    expectSameAsReference (rig, reference, input, input);
    rig.set (ids::flushDepth, 0.35f);
    rig.set (ids::midHighCrossoverFreq, 7000.0f);
    rig.set (ids::flushSyncOn, 0.0f);
    expectSameAsReference (rig, reference, input, input);
}

INSTANTIATE_TEST_SUITE_P (Settings, OrdinaryAudio,
                          testing::Values (OrdinaryCase { "defaults", false, 0.5f, [] (ProcessorRig&) {} },
                                           OrdinaryCase { "free_running_full_depth", false, 0.9f,
                                                          [] (ProcessorRig& rig)
                                                          {
                                                              rig.set (ids::flushSyncOn, 0.0f);
                                                              rig.set (ids::flushRate, 3.7f);
                                                              rig.set (ids::flushDepth, 1.0f);
                                                              rig.set (ids::flushGain, 6.5f);
                                                          } },
                                           OrdinaryCase { "eighths_with_crossovers", false, 0.25f,
                                                          [] (ProcessorRig& rig)
                                                          {
                                                              rig.set (ids::flushRateSync, 2.0f);
                                                              rig.set (ids::lowMidCrossoverFreq, 150.0f);
                                                              rig.set (ids::midHighCrossoverFreq, 3000.0f);
                                                              rig.set (ids::flushGain, -3.7f);
                                                              rig.playHead.bpm = 97.0;
                                                          } },
                                           OrdinaryCase { "hot_signal", false, 1000.0f,
                                                          [] (ProcessorRig& rig) { rig.set (ids::flushGain, 12.0f); } },
                                           OrdinaryCase { "loudest_usable_signal", false, std::ldexp (1.0f, 62),
                                                          [] (ProcessorRig& rig)
                                                          {
                                                              rig.set (ids::flushGain, 12.0f);
                                                              rig.set (ids::lowMidCrossoverFreq, 20.0f);
                                                              rig.set (ids::midHighCrossoverFreq, 23000.0f);
                                                          } },
                                           OrdinaryCase { "mono", true, 0.5f,
                                                          [] (ProcessorRig& rig)
                                                          { rig.set (ids::flushAtackBias, 0.8f); } }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

class ExtremeSample : public testing::TestWithParam<ExtremeCase>
{
};

// Each extreme case runs 18 times on a fresh rig: two stereo channels and the mono channel, each
// at six positions. Positions 0, 1, 255 and 511 fall in the first block, 812 in the second, and
// 1553 in the fourth of the four 512-sample blocks.
TEST_P (ExtremeSample, IsSilencedOrPassedAndEverythingAfterItCarriesOn)
{
    // One extreme sample at several places of a block, in either channel, or
    // in the only channel of a mono layout: the output is what the
    // unscreened chain gives for the same audio with that sample silenced
    // (or kept, where it is a usable value), block after block; so it is
    // finite, and the meters show the right level at once.
    const auto& c = GetParam();
    constexpr int blockSize = 512;
    constexpr int total = 4 * blockSize;

    for (const bool mono : { false, true })
    {
        for (const int channel : { 0, 1 })
        {
            if (mono && channel == 1)
                continue;

            for (const int position : { 0, 1, 255, blockSize - 1, blockSize + 300, 3 * blockSize + 17 })
            {
                SCOPED_TRACE (testing::Message()
                              << (mono ? "mono" : "stereo") << ", channel " << channel << ", sample " << position);
                ProcessorRig rig (48000.0, blockSize);
                if (mono)
                    monoRig (rig);
                // A fixed free-running rate and depth keep the curve independent of the transport.
                rig.set (ids::flushSyncOn, 0.0f);
                rig.set (ids::flushRate, 2.0f);
                rig.set (ids::flushDepth, 0.8f);

                const int channels = mono ? 1 : 2;
                auto input = makeNoise (channels, total, 33, 0.6f);
                // The copy is taken before the extreme sample goes in, so only the placed position
                // differs between the two inputs.
                auto expectedInput = input;
                input.setSample (channel, position, c.value);
                // expectedOutput gives zero for a value that is silenced, or the value itself
                // where it is usable.
                expectedInput.setSample (channel, position, zelk::test::expectedOutput (c));

                ReferenceChain reference (rig.processor->getApvts(), rig.sampleRate, blockSize, channels);
                expectSameAsReference (rig, reference, input, expectedInput);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Values, ExtremeSample, testing::ValuesIn (zelk::test::extremeCases()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (ExtremeSample, AWholeBlockOfThemIsSilenceAndTheNextBlockIsClean)
{
    ProcessorRig rig (44100.0, 256);
    auto input = makeNoise (2, 2048, 44, 0.5f);
    auto expectedInput = input;
    // 3.0e38f is finite, yet the expected input below is zero for every sample of this stretch, so
    // it is silenced along with the rest.
    const float values[] = { notANumber, infinity, -infinity, 3.0e38f, -notANumber };
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 512; i < 768; ++i)
        {
            // The index (i + ch) % 5 cycles the five values and shifts them by one between
            // channels, so the two channels never hold the same value at the same sample.
            input.setSample (ch, i, values[(size_t) (i + ch) % std::size (values)]);
            // Samples 512 to 767 at 256-sample blocks fill exactly the third block; the blocks
            // before and after it must still match the reference.
            expectedInput.setSample (ch, i, 0.0f);
        }

    ReferenceChain reference (rig.processor->getApvts(), rig.sampleRate, rig.blockSize, 2);
    expectSameAsReference (rig, reference, input, expectedInput);
}

TEST (ExtremeSample, SwitchedOffTheRestPassesBitForBitAndTheMetersStay)
{
    ProcessorRig rig;
    // The warm-up gives the meters non-trivial levels, which are recorded before switching off.
    auto warmUp = makeNoise (2, 4800, 3);
    rig.process (warmUp);
    const float left = rig.processor->outputLevelLeft.load();
    const float right = rig.processor->outputLevelRight.load();

    rig.set (ids::flushOn, 0.0f);
    // Processing switchRampSamples of noise lets the switch-off ramp finish before the audio under
    // test, so that audio is taken as fully switched off.
    auto ramp = makeNoise (2, switchRampSamples (rig), 6);
    rig.process (ramp);
    auto audio = makeNoise (2, 2048, 4);
    auto expected = audio;
    audio.setSample (0, 100, notANumber);
    audio.setSample (1, 700, -infinity);
    // 1.0e38f is expected as zero here too, alongside the NaN and infinity.
    audio.setSample (1, 701, 1.0e38f);
    expected.setSample (0, 100, 0.0f);
    expected.setSample (1, 700, 0.0f);
    expected.setSample (1, 701, 0.0f);
    rig.process (audio);

    EXPECT_EQ (firstDifference (audio, expected), -1);
    // The meter levels must be exactly those recorded before switch-off, unchanged by everything
    // processed since.
    EXPECT_EQ (rig.processor->outputLevelLeft.load(), left);
    EXPECT_EQ (rig.processor->outputLevelRight.load(), right);
}

TEST (ExtremeSample, HostBypassedTheRestPassesBitForBitAndTheMetersStay)
{
    // The wrappers' bypass calls processBlockBypassed, not processBlock.
    ProcessorRig rig;
    auto warmUp = makeNoise (2, 4800, 3);
    rig.process (warmUp);
    const float left = rig.processor->outputLevelLeft.load();
    const float right = rig.processor->outputLevelRight.load();

    auto audio = makeNoise (2, rig.blockSize, 5);
    auto expected = audio;
    // placeEveryCase writes each extreme case into `audio` and its expected result into
    // `expected`.
    zelk::test::placeEveryCase (audio, expected);
    juce::MidiBuffer midi;
    rig.processor->processBlockBypassed (audio, midi);

    // An empty string means no placed case, and no other sample, differs from what was expected.
    EXPECT_EQ (zelk::test::firstDifferenceFromPlacedCases (audio, expected), "");
    EXPECT_EQ (rig.processor->outputLevelLeft.load(), left);
    EXPECT_EQ (rig.processor->outputLevelRight.load(), right);
}
