/*
 * Drives the whole processor through ProcessorRig and checks its behaviour against the host. The
 * checks cover its identity and parameter table, bit-exact passing when FlushOn is off, and that
 * only the band between the two crossovers is pumped. They also cover the meters, the first-block
 * fade-in and gain glide, saving and loading state, accepted channel layouts, and finite output at
 * extreme rates and random settings. Most checks feed the same audio through two rigs that differ
 * in one setting, so any difference in output comes from that setting alone.
 */
#include "ProcessorRig.h"
#include "ZelkParameterIDs.h"

#include <gtest/gtest.h>

namespace ids = ParameterIDs;

namespace
{
// Free-running 1 Hz at full depth with pure sine segments: every cycle
// holds the middle band at gain 0 for a few thousand samples.
void pumpHard (ProcessorRig& rig)
{
    // With sync off, the rate below drives the curve instead of the host's tempo, so the curve
    // moves even without a playing host.
    rig.set (ids::flushSyncOn, 0.0f);
    rig.set (ids::flushRate, 1.0f);
    rig.set (ids::flushDepth, 1.0f);
    rig.set (ids::flushAtackBias, 0.0f);
    rig.set (ids::flushReleaseBias, 0.0f);
}

bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Unequal sizes are rejected first, so memcmp below only reads samples that both buffers have.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    // memcmp compares bit patterns, which is stricter than float ==: +0 and -0 count as different.
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples())
            != 0)
            return false;
    return true;
}
} // namespace

TEST (Processor, IdentityAndParameters)
{
    TovricAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Zelk");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);

    // The expected ID list must follow the processor's parameter order, since entries are compared
    // by index.
    const auto& expectedIds = zelk::test::zelkParameterIDs();
    const auto& parameters = processor.getParameters();
    // Asserted rather than expected, so the loop never indexes past the end of expectedIds.
    ASSERT_EQ ((size_t) parameters.size(), expectedIds.size());
    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* withId = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), juce::String (expectedIds[(size_t) i]));
        // Each parameter's display name, asked for with room for 100 characters, is its ID
        // unchanged.
        EXPECT_EQ (withId->getName (100), juce::String (expectedIds[(size_t) i]));
    }

    EXPECT_EQ (processor.getApvts().state.getType().toString(), "Zelk");
    // A fresh state already carries a presetName property, and it is empty.
    EXPECT_EQ (processor.getApvts().state.getProperty ("presetName").toString(), "");
}

// value is the default in plain units; start, end and interval describe the parameter's
// normalisable range.
struct DefaultCase
{
    const char* id;
    float value;
    float start;
    float end;
    float interval;
};

void PrintTo (const DefaultCase& c, std::ostream* os)
{
    *os << c.id << " = " << c.value << " in " << c.start << ".." << c.end << " step " << c.interval;
}

class ProcessorParameterDefaults : public testing::TestWithParam<DefaultCase>
{
};

TEST_P (ProcessorParameterDefaults, RangeAndDefault)
{
    const ProcessorRig rig;
    const auto& c = GetParam();
    auto* parameter = rig.processor->getApvts().getParameter (c.id);
    ASSERT_NE (parameter, nullptr);

    const auto& range = parameter->getNormalisableRange();
    EXPECT_FLOAT_EQ (range.start, c.start);
    EXPECT_FLOAT_EQ (range.end, c.end);
    EXPECT_FLOAT_EQ (range.interval, c.interval);
    // A skew of 1 means the 0..1 value maps linearly onto the plain range.
    EXPECT_FLOAT_EQ (range.skew, 1.0f);
    // Checks the value held right after construction, as well as the declared default below.
    EXPECT_NEAR (rig.get (c.id), c.value, 1.0e-5f);
    EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getDefaultValue()), c.value, 1.0e-5f);
}

// Switches use 0..1 with step 1. FlushRateSync indexes the nine note values tested next, and its
// default 3 is "1/4". Crossover defaults of 20 Hz and 20 kHz put the whole audible range in the
// middle band.
INSTANTIATE_TEST_SUITE_P (Table, ProcessorParameterDefaults,
                          testing::Values (DefaultCase { "FlushOn", 1.0f, 0.0f, 1.0f, 1.0f },
                                           DefaultCase { "FlushSyncOn", 1.0f, 0.0f, 1.0f, 1.0f },
                                           DefaultCase { "FlushDepth", 0.5f, 0.0f, 1.0f, 0.01f },
                                           DefaultCase { "FlushGain", 0.0f, -12.0f, 12.0f, 0.1f },
                                           DefaultCase { "FlushAtackBias", 0.5f, 0.0f, 1.0f, 0.01f },
                                           DefaultCase { "FlushReleaseBias", 0.5f, 0.0f, 1.0f, 0.01f },
                                           DefaultCase { "FlushAtackAngleStart", 0.1f, 0.0f, 1.0f, 0.01f },
                                           DefaultCase { "FlushAtackAngleEnd", 1.0f, 0.0f, 1.0f, 0.01f },
                                           DefaultCase { "FlushReleaseAngleStart", 0.1f, 0.0f, 1.0f, 0.01f },
                                           DefaultCase { "FlushReleaseAngleEnd", 1.0f, 0.0f, 1.0f, 0.01f },
                                           DefaultCase { "FlushRate", 5.0f, 0.01f, 20.0f, 0.01f },
                                           DefaultCase { "FlushRateSync", 3.0f, 0.0f, 8.0f, 1.0f },
                                           DefaultCase { "LowMidCrossoverFreq", 20.0f, 20.0f, 20000.0f, 1.0f },
                                           DefaultCase { "MidHighCrossoverFreq", 20000.0f, 20.0f, 20000.0f, 1.0f }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.id); });

TEST (Processor, SyncChoicesAreTheNineNoteValues)
{
    const ProcessorRig rig;
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (rig.processor->getApvts().getParameter ("FlushRateSync"));
    ASSERT_NE (choice, nullptr);
    // The order matters: index 3 of this list must be "1/4", which is the default in the table
    // above.
    EXPECT_EQ (choice->choices, juce::StringArray ({ "1/32", "1/16", "1/8", "1/4", "1/2", "BAR", "2", "4", "8" }));
    EXPECT_EQ (choice->getCurrentChoiceName(), "1/4");
}

// Switching off must leave the meters frozen at the values the warm-up set, not decaying or
// cleared.
TEST (Processor, SwitchedOffPassesAudioBitForBitAndKeepsTheMeters)
{
    ProcessorRig rig;
    auto warmUp = makeNoise (2, 4800, 3);
    rig.process (warmUp);
    const float left = rig.processor->outputLevelLeft.load();
    const float right = rig.processor->outputLevelRight.load();
    ASSERT_GT (left, 0.0f);

    // Once the switch's short ramp has passed, the input comes back as it went in.
    rig.set (ids::flushOn, 0.0f);
    // switchRampSamples gives ceil(48000 · 0.01) = 480 samples at 48 kHz; this block lets the
    // crossfade finish before the exact comparison.
    auto ramp = makeNoise (2, switchRampSamples (rig), 5);
    rig.process (ramp);
    const auto input = makeNoise (2, 48000, 4);
    auto output = input;
    rig.process (output);

    EXPECT_TRUE (identical (input, output));
    EXPECT_EQ (rig.processor->outputLevelLeft.load(), left);
    EXPECT_EQ (rig.processor->outputLevelRight.load(), right);
}

struct BandCase
{
    const char* name;
    float lowMid;
    float midHigh;
    // Whether the 1 kHz tone is expected to be silenced when the curve reaches 0.
    bool pumped;
};

void PrintTo (const BandCase& c, std::ostream* os)
{
    *os << "crossovers " << c.lowMid << " Hz, " << c.midHigh << " Hz, " << (c.pumped ? "pumped" : "not pumped");
}

class ProcessorBands : public testing::TestWithParam<BandCase>
{
};

TEST_P (ProcessorBands, OnlyTheMiddleBandIsPumped)
{
    // A 1 kHz tone: with the default crossovers (20 Hz, 20 kHz) it lies in
    // the middle band and is silenced wherever the curve is at 0; moved into
    // the low or the high band it passes at a steady level.
    ProcessorRig rig;
    pumpHard (rig);
    rig.set (ids::lowMidCrossoverFreq, GetParam().lowMid);
    rig.set (ids::midHighCrossoverFreq, GetParam().midHigh);

    // Three seconds at 1 Hz give several full pump cycles.
    auto audio = makeSine (2, 3 * 48000, 1000.0, 48000.0);
    rig.process (audio);

    // The RMS of a sine with peak 0.5 is 0.5/√2 ≈ 0.354.
    const float inputRms = 0.5f / std::sqrt (2.0f);
    // Skipping the first second avoids the start-up fade. Windows of 256 samples, advanced by 128,
    // catch the moment the curve is at 0. The pumped case then needs an RMS below ~0.00035.
    const float quietest = minWindowRms (audio, 48000, 256);
    if (GetParam().pumped)
        EXPECT_LT (quietest, 0.001f * inputRms);
    else
        EXPECT_GT (quietest, 0.9f * inputRms);
}

INSTANTIATE_TEST_SUITE_P (Crossovers, ProcessorBands,
                          testing::Values (BandCase { "defaults", 20.0f, 20000.0f, true },
                                           BandCase { "tone_in_low_band", 8000.0f, 20000.0f, false },
                                           BandCase { "tone_in_high_band", 20.0f, 100.0f, false },
                                           BandCase { "crossovers_reversed", 20000.0f, 20.0f, false }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (Processor, SynchronisedWithoutAPlayingHostLeavesTheCurveAtOne)
{
    // Without a play head the host counts as stopped; in synchronised mode
    // the curve then holds at 1, so depth makes no difference at all.
    const auto input = makeNoise (2, 24000, 5);
    juce::AudioBuffer<float> outputs[2];
    const float depths[] = { 0.0f, 1.0f };

    for (int i = 0; i < 2; ++i)
    {
        // No play head is set, so the host counts as stopped.
        ProcessorRig rig (48000.0, 512, false);
        rig.set (ids::flushDepth, depths[i]);
        outputs[i] = input;
        rig.process (outputs[i]);
    }

    EXPECT_TRUE (identical (outputs[0], outputs[1]));

    // The default play head with full depth must change the output. This shows the match above
    // comes from the held curve, not from depth having no effect at all.
    ProcessorRig playing;
    playing.set (ids::flushDepth, 1.0f);
    auto pumped = input;
    playing.process (pumped);
    EXPECT_FALSE (identical (pumped, outputs[0]));
}

// Channel sets are made when a case runs: JUCE objects kept in the static
// case table would outlive JUCE's leak detector.
struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet (*input)();
    juce::AudioChannelSet (*output)();
    // Whether checkBusesLayoutSupported should accept the pair.
    bool accepted;
};

// The factories are called here only to describe the case.
void PrintTo (const LayoutCase& c, std::ostream* os)
{
    *os << c.input().getDescription() << " in, " << c.output().getDescription() << " out, "
        << (c.accepted ? "accepted" : "refused");
}

class ProcessorLayouts : public testing::TestWithParam<LayoutCase>
{
};

TEST_P (ProcessorLayouts, MonoOrStereoWithMatchingInput)
{
    TovricAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (GetParam().input());
    layout.outputBuses.add (GetParam().output());
    EXPECT_EQ (processor.checkBusesLayoutSupported (layout), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P (
    Layouts, ProcessorLayouts,
    testing::Values (
        LayoutCase { "stereo", &juce::AudioChannelSet::stereo, &juce::AudioChannelSet::stereo, true },
        LayoutCase { "mono", &juce::AudioChannelSet::mono, &juce::AudioChannelSet::mono, true },
        LayoutCase { "mono_to_stereo", &juce::AudioChannelSet::mono, &juce::AudioChannelSet::stereo, false },
        LayoutCase { "stereo_to_mono", &juce::AudioChannelSet::stereo, &juce::AudioChannelSet::mono, false },
        LayoutCase { "no_input", &juce::AudioChannelSet::disabled, &juce::AudioChannelSet::stereo, false },
        LayoutCase { "quad", &juce::AudioChannelSet::quadraphonic, &juce::AudioChannelSet::quadraphonic, false },
        LayoutCase { "surround", &juce::AudioChannelSet::create5point1, &juce::AudioChannelSet::create5point1, false }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (Processor, MonoMetersStepTheLeftFollowerTwicePerSample)
{
    TovricAudioProcessor processor;
    // Asserted, so the rest of the test really runs with one channel.
    ASSERT_TRUE (processor.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    processor.prepareToPlay (48000.0, 512);

    // The first half sets a peak. In the silent half the level only releases, so two readings one
    // step apart differ by exactly the release factor.
    auto audio = makeNoise (1, 512, 6);
    audio.clear (0, 256, 256); // silent tail: the level decays
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi);

    const float left = processor.outputLevelLeft.load();
    const float right = processor.outputLevelRight.load();
    ASSERT_GT (left, 0.0f);
    // One more release step than the left value: a ratio of a = e^(-1/4800)
    // (the filters' faint ringing keeps it from being exact).
    EXPECT_NEAR (right / left, std::exp (-1.0f / 4800.0f), 1.0e-5f);
}

TEST (Processor, StereoMetersFollowEachChannel)
{
    ProcessorRig rig;
    rig.set (ids::flushDepth, 0.0f); // the tone at its own level
    auto audio = makeSine (2, 4800, 1000.0, 48000.0, 0.5f);
    // The right channel is silent throughout, so its meter must read exactly 0.
    audio.clear (1, 0, audio.getNumSamples());
    rig.process (audio);

    // The left meter reads the sine's 0.5 peak, within 0.05.
    EXPECT_NEAR (rig.processor->outputLevelLeft.load(), 0.5f, 0.05f);
    EXPECT_EQ (rig.processor->outputLevelRight.load(), 0.0f);
}

TEST (Processor, FirstBlockFadesInAndGainChangesGlide)
{
    // Two processors see the same input. B has been through one block and a
    // second prepare, so its gain no longer fades in; with the curve held at
    // 1 (synchronised, stopped) the two outputs differ only by the gain.
    constexpr int rampSamples = 960; // 0.02 s at 48 kHz
    ProcessorRig a, b;
    // Stopped play heads hold the synchronised curve at 1, so only the gain separates A from B.
    a.playHead.playing = false;
    b.playHead.playing = false;
    auto once = makeNoise (2, 512, 7);
    b.process (once);
    b.processor->prepareToPlay (48000.0, 512);

    const auto input = makeSine (2, 4096, 440.0, 48000.0);
    auto outA = input, outB = input;
    a.process (outA);
    b.process (outB);

    // Every 37th sample is sampled. During the fade the ratio is i/960, so at sample 480 it is
    // 0.5; from sample 960 on it is 1.
    for (int i = 16; i < 4096; i += 37)
    {
        const float ratio = outA.getSample (0, i) / outB.getSample (0, i);
        // Near-zero samples of B would make the ratio meaningless, so they are skipped.
        if (std::abs (outB.getSample (0, i)) < 1.0e-3f)
            continue;
        const float expected = i < rampSamples ? (float) i / rampSamples : 1.0f;
        ASSERT_NEAR (ratio, expected, 2.0e-3f) << "sample " << i;
    }

    // +6 dB on A: its gain glides linearly from 1 to 10^(6/20) over 0.02 s.
    a.set (ids::flushGain, 6.0f);
    const auto more = makeSine (2, 2048, 440.0, 48000.0);
    outA = more;
    outB = more;
    a.process (outA);
    b.process (outB);

    // 10^(6/20) ≈ 1.995. Halfway through the glide, at sample 480, the expected ratio is 1 + 0.995
    // · 0.5 ≈ 1.498.
    const float target = juce::Decibels::decibelsToGain (6.0f);
    for (int i = 1; i < 2048; i += 23)
    {
        if (std::abs (outB.getSample (0, i)) < 1.0e-3f)
            continue;
        const float ratio = outA.getSample (0, i) / outB.getSample (0, i);
        const float expected = i < rampSamples ? 1.0f + (target - 1.0f) * (float) i / rampSamples : target;
        ASSERT_NEAR (ratio, expected, 3.0e-3f) << "sample " << i;
    }
}

TEST (Processor, StateRoundTripCarriesValuesAndPresetName)
{
    ProcessorRig source;
    source.set (ids::flushDepth, 0.73f);
    source.set (ids::flushRateSync, 5.0f);
    source.set (ids::flushGain, -3.2f);
    source.set (ids::flushOn, 0.0f);
    source.set (ids::midHighCrossoverFreq, 4321.0f);
    // The preset name is set directly on the state tree, as it is not a parameter.
    source.processor->getApvts().state.setProperty ("presetName", "Night Drive", nullptr);

    juce::MemoryBlock blob;
    source.processor->getStateInformation (blob);

    ProcessorRig target;
    target.processor->setStateInformation (blob.getData(), (int) blob.getSize());

    // Values are compared in plain units with a small tolerance, since saving goes through the
    // parameters' normalised values.
    for (const auto* id : { "FlushDepth", "FlushRateSync", "FlushGain", "FlushOn", "MidHighCrossoverFreq" })
        EXPECT_NEAR (target.get (juce::Identifier (id)), source.get (juce::Identifier (id)), 1.0e-4f) << id;
    EXPECT_EQ (target.processor->getApvts().state.getProperty ("presetName").toString(), "Night Drive");

    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("Zelk"));
    // 14 child elements, as many as the rows of the defaults table above.
    EXPECT_EQ (xml->getNumChildElements(), 14);
}

TEST (Processor, UnreadableStateIsIgnored)
{
    ProcessorRig source;
    source.set (ids::flushDepth, 0.9f);
    juce::MemoryBlock good;
    source.processor->getStateInformation (good);

    juce::MemoryBlock wrongMagic (good);
    // Flipping bits in the first byte spoils the header that copyXmlToBinary writes, so the blob
    // is no longer recognised.
    static_cast<char*> (wrongMagic.getData())[0] ^= 0x5a;
    const juce::MemoryBlock truncated (good.getData(), good.getSize() / 2);
    // 49 is the length of this text without its terminating null. It is plain XML with no binary
    // header.
    const juce::MemoryBlock text ("<Zelk><PARAM id=\"FlushDepth\" value=\"0.1\"/></Zelk>", 49);
    const juce::MemoryBlock empty;

    const juce::MemoryBlock* blobs[] = { &wrongMagic, &truncated, &text, &empty };
    for (const auto* blob : blobs)
    {
        ProcessorRig target;
        target.set (ids::flushDepth, 0.25f);
        target.processor->setStateInformation (blob->getData(), (int) blob->getSize());
        // In each of the four cases, the 0.25 set before loading must survive.
        EXPECT_FLOAT_EQ (target.get (ids::flushDepth), 0.25f);
    }
}

// The root element's type is not checked; PARAM children are applied even under another root.
TEST (Processor, StateWithAnotherRootTypeIsApplied)
{
    juce::XmlElement other ("SomethingElse");
    other.setAttribute ("presetName", "foreign");
    auto* depth = other.createNewChildElement ("PARAM");
    depth->setAttribute ("id", "FlushDepth");
    // FlushDepth runs 0..1, so its plain and normalised values are the same 0.2.
    depth->setAttribute ("value", 0.2);
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (other, blob);

    ProcessorRig target;
    target.processor->setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_NEAR (target.get (ids::flushDepth), 0.2f, 1.0e-6f);
}

struct SampleRateCase
{
    double sampleRate;
    float lowMid;
    float midHigh;
};

void PrintTo (const SampleRateCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz, crossovers " << c.lowMid << " Hz, " << c.midHigh << " Hz";
}

class ProcessorSampleRates : public testing::TestWithParam<SampleRateCase>
{
};

TEST_P (ProcessorSampleRates, CrossoversAtOrAboveNyquistStayStable)
{
    const auto& c = GetParam();
    ProcessorRig rig (c.sampleRate, 256);
    pumpHard (rig);
    rig.set (ids::lowMidCrossoverFreq, c.lowMid);
    rig.set (ids::midHighCrossoverFreq, c.midHigh);

    // Half a second of noise at each rate.
    auto audio = makeNoise (2, (int) c.sampleRate / 2, 8, 0.5f);
    rig.process (audio);

    ASSERT_TRUE (allFinite (audio));
    // A peak under 4, eight times the input level, counts as stable.
    EXPECT_LT (audio.getMagnitude (0, audio.getNumSamples()), 4.0f);
}

// The cases put crossovers exactly at Nyquist (4000 at 8 kHz, 11025 at 22050 Hz, 16000 at 32 kHz)
// and above it (20000 at 8 kHz). They also include the two crossovers equal, reversed, and just
// one hertz apart.
INSTANTIATE_TEST_SUITE_P (
    Rates, ProcessorSampleRates,
    testing::Values (SampleRateCase { 8000.0, 20.0f, 20000.0f }, SampleRateCase { 8000.0, 20000.0f, 20000.0f },
                     SampleRateCase { 8000.0, 4000.0f, 3999.0f }, SampleRateCase { 22050.0, 11025.0f, 20000.0f },
                     SampleRateCase { 32000.0, 16000.0f, 20000.0f }, SampleRateCase { 44100.0, 20.0f, 20000.0f },
                     SampleRateCase { 96000.0, 20.0f, 20.0f }, SampleRateCase { 384000.0, 20000.0f, 20.0f }));

TEST (Processor, TheCrossoverParameterKeepsItsValueAboveNyquist)
{
    // At 32 kHz Nyquist is 16 kHz, so the 20 kHz set below lies above it.
    ProcessorRig rig (32000.0, 256);
    rig.set (ids::midHighCrossoverFreq, 20000.0f);
    auto audio = makeNoise (2, 1024, 9);
    rig.process (audio);
    // Processing must not rewrite the stored parameter value.
    EXPECT_FLOAT_EQ (rig.get (ids::midHighCrossoverFreq), 20000.0f);
}

TEST (Processor, AnySettingsInRangeKeepTheOutputFinite)
{
    std::mt19937 rng (42);
    // FlushOn is not in the list and stays at its default of on, so every round runs the full
    // processing.
    const juce::Identifier all[] = { ids::flushSyncOn,
                                     ids::flushDepth,
                                     ids::flushGain,
                                     ids::flushAtackBias,
                                     ids::flushReleaseBias,
                                     ids::flushAtackAngleStart,
                                     ids::flushAtackAngleEnd,
                                     ids::flushReleaseAngleStart,
                                     ids::flushReleaseAngleEnd,
                                     ids::flushRate,
                                     ids::flushRateSync,
                                     ids::lowMidCrossoverFreq,
                                     ids::midHighCrossoverFreq };
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    // A 300-sample block is not a power of two, and 1500 samples make five of them.
    ProcessorRig rig (44100.0, 300);
    for (int round = 0; round < 120; ++round)
    {
        for (const auto& id : all)
        {
            auto* parameter = rig.processor->getApvts().getParameter (id.toString());
            // Favour the ends of each range, where the formulas degenerate.
            const float pick = unit (rng);
            // Each parameter goes to the bottom of its range with probability 0.2, to the top with
            // 0.2, and otherwise to a uniform value.
            const float normalised = pick < 0.2f ? 0.0f : pick > 0.8f ? 1.0f : unit (rng);
            parameter->setValueNotifyingHost (normalised);
        }
        // The host plays in about 70% of rounds.
        rig.playHead.playing = unit (rng) > 0.3f;
        // In about 20% of rounds the song position is negative, down to -4 quarter notes;
        // otherwise it lies between 0 and 100.
        rig.playHead.ppq = unit (rng) < 0.2f ? -4.0 * unit (rng) : 100.0 * unit (rng);
        // Tempo is drawn from 20 to 300 BPM.
        rig.playHead.bpm = 20.0 + 280.0 * unit (rng);

        // The noise is at full scale, with a different seed each round.
        auto audio = makeNoise (2, 1500, (unsigned) round, 1.0f);
        rig.process (audio);
        ASSERT_TRUE (allFinite (audio)) << "round " << round;
        ASSERT_LT (audio.getMagnitude (0, audio.getNumSamples()), 20.0f) << "round " << round;
    }
}
