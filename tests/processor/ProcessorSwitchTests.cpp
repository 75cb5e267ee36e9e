// FlushOn switched while audio plays, and blocks longer than the processor
// was prepared for.
#include "AudioSteps.h"
#include "ProcessorRig.h"
#include "ZelkParameterIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
namespace ids = ParameterIDs;
using zelk::test::firstDifference;
using zelk::test::largestStep;

juce::AudioBuffer<float> part (const juce::AudioBuffer<float>& audio, int start, int length)
{
    juce::AudioBuffer<float> copy (audio.getNumChannels(), length);
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        copy.copyFrom (ch, 0, audio, ch, start, length);
    return copy;
}

struct SwitchCase
{
    const char* name;
    bool switchesOn; // off, then on; else on, then off
    bool noise;
};

void PrintTo (const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ProcessorFlushOnSwitch : public testing::TestWithParam<SwitchCase>
{
};

TEST_P (ProcessorFlushOnSwitch, NeverStepsTheOutputAndEndsOnTheSignalOfAnInstanceLeftThatWay)
{
    const auto& c = GetParam();
    // Where a block starts, the curve is at its lowest and the tone near its peak.
    constexpr int switchAt = 47 * 512;
    const auto input = c.noise ? makeNoise (2, 96000, 9) : makeSine (2, 96000, 1000.0, 48000.0, 0.5f);

    // The same audio through three instances: one switched at `switchAt`,
    // one left on and one left off throughout.
    ProcessorRig switched, leftOn, leftOff;
    for (auto* rig : { &switched, &leftOn, &leftOff })
        rig->set (ids::flushDepth, 1.0f);
    leftOff.set (ids::flushOn, 0.0f);
    switched.set (ids::flushOn, c.switchesOn ? 0.0f : 1.0f);

    auto switchedOut = input, onOut = input, offOut = input;
    auto before = part (switchedOut, 0, switchAt), after = part (switchedOut, switchAt, 96000 - switchAt);
    switched.process (before);
    switched.set (ids::flushOn, c.switchesOn ? 1.0f : 0.0f);
    switched.process (after);
    leftOn.process (onOut);
    leftOff.process (offOut);

    juce::AudioBuffer<float> out (2, 96000);
    for (int ch = 0; ch < 2; ++ch)
    {
        out.copyFrom (ch, 0, before, ch, 0, switchAt);
        out.copyFrom (ch, switchAt, after, ch, 0, 96000 - switchAt);
    }

    // No sample around the switch steps further than the two signals it goes
    // between step anywhere.
    const auto ramp = switchRampSamples (switched);
    const float ownSteps = std::max (largestStep (onOut, 0, 96000), largestStep (offOut, 0, 96000));
    EXPECT_LE (largestStep (out, switchAt - 2, switchAt + ramp + 2), ownSteps);

    // Once the ramp is over, the output is the other instance's, bit for bit:
    // switched on, the bands and the curve are where an instance left on has
    // them; switched off, the input passes.
    const auto& target = c.switchesOn ? onOut : offOut;
    EXPECT_EQ (firstDifference (out, target, switchAt + ramp), -1);
    EXPECT_EQ (firstDifference (part (out, 0, switchAt), part (c.switchesOn ? offOut : onOut, 0, switchAt), 0), -1);
}

INSTANTIATE_TEST_SUITE_P (Switches, ProcessorFlushOnSwitch,
                          testing::Values (SwitchCase { "on_sine", true, false },
                                           SwitchCase { "off_sine", false, false },
                                           SwitchCase { "on_noise", true, true }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (Processor, AnInstanceCreatedSwitchedOffPassesItsFirstSampleOn)
{
    ProcessorRig rig;
    rig.set (ids::flushOn, 0.0f);
    const auto input = makeNoise (2, 4096, 12);
    auto output = input;
    rig.process (output);
    EXPECT_EQ (firstDifference (output, input, 0), -1);
}

class ProcessorLongBlock : public testing::TestWithParam<int>
{
};

TEST_P (ProcessorLongBlock, RunsInPiecesOfThePreparedSizeWithTheSongMovingOn)
{
    // Prepared for 256 samples, handed longer blocks (hosts must not, but a
    // plug-in must not take a host down when one does).
    const int longBlock = GetParam();
    const auto input = makeNoise (2, longBlock * 6, 21);

    ProcessorRig pieces (48000.0, 256), host (48000.0, 256);
    for (auto* rig : { &pieces, &host })
        rig->set (ids::flushDepth, 0.9f);

    // The same audio in blocks of the prepared size, as the pieces of each
    // long block.
    auto expected = input;
    juce::MidiBuffer midi;
    for (int start = 0; start < expected.getNumSamples(); start += longBlock)
        for (int piece = 0; piece < longBlock; piece += 256)
        {
            const int n = std::min (256, longBlock - piece);
            juce::AudioBuffer<float> view (expected.getArrayOfWritePointers(), 2, start + piece, n);
            host.processor->processBlock (view, midi);
            host.playHead.advance (n, 48000.0);
        }

    auto output = input;
    pieces.blockSize = longBlock;
    pieces.process (output);

    EXPECT_EQ (firstDifference (output, expected, 0), -1);
}

INSTANTIATE_TEST_SUITE_P (Lengths, ProcessorLongBlock, testing::Values (257, 1024, 4096 + 17));
} // namespace
