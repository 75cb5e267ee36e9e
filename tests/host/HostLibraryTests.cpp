// The host's own building blocks, called directly: the modulation analysis
// the summary relies on, the transport the plug-in reads, and the command
// line.
#include "Analysis.h"
#include "DisplayUse.h"
#include "HostError.h"
#include "HostOptions.h"
#include "TransportPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace
{
using namespace zelk::host;

// The sample rate every generated buffer, envelope and play head here assumes; the transport
// cases' sample counts are worked from it, so 120 bpm is 24000 samples per quarter note.
constexpr double sampleRate = 48000.0;

// A 1 kHz tone whose amplitude follows a raised cosine with the given period
// and dip (0 = steady).
juce::AudioBuffer<float> modulatedTone (double seconds, double period, double dip)
{
    // The length is truncated to whole samples, so 4.0 s gives 192000 frames on each of two
    // channels that carry the same signal.
    juce::AudioBuffer<float> buffer (2, (int) (seconds * sampleRate));
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto t = i / sampleRate;
        // At t = 0 the cosine is 1 and the gain is 1 - dip; at half a period it is -1 and the gain
        // is 1. So dip 1.0 reaches silence once each period, dip 0.3 swings the gain between 0.7
        // and 1.0, and dip 0 leaves the tone steady.
        const auto gain = 1.0 - dip * 0.5 * (1.0 + std::cos (juce::MathConstants<double>::twoPi * t / period));
        // A peak of 0.5 gives the steady tone an RMS of 0.5 / √2 ≈ 0.3536, which the steady and
        // level tests below expect.
        const auto v = (float) (0.5 * gain * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * t));
        buffer.setSample (0, i, v);
        buffer.setSample (1, i, v);
    }
    return buffer;
}

// One row of the modulation cases: the cycle in seconds and the fraction the amplitude falls at
// its lowest.
struct PeriodCase
{
    double period;
    double dip;
};

// Google Test finds this overload by argument-dependent lookup and uses it to name the row in
// failure messages.
void PrintTo (const PeriodCase& c, std::ostream* os) { *os << "period " << c.period << " s, dip " << c.dip; }

class ModulationAnalysis : public testing::TestWithParam<PeriodCase>
{
};

TEST_P (ModulationAnalysis, findsThePeriodAndTheDipOfAnAmplitudeModulatedTone)
{
    const auto [period, dip] = GetParam();
    // Four seconds of the tone are reduced to a block RMS envelope before analysis, so the
    // analysis sees levels, not samples.
    const auto envelope = blockRmsEnvelope (modulatedTone (4.0, period, dip), sampleRate);
    const auto report = analyseModulation (envelope);

    ASSERT_TRUE (report.periodSeconds.has_value());
    // The tolerance scales with the period: 0.5% of 0.5 s is ±2.5 ms.
    EXPECT_NEAR (*report.periodSeconds, period, 0.005 * period);
    // The measured depth is expected to match the dip itself, within 0.05.
    EXPECT_NEAR (report.depth, dip, 0.05);
    // A clean raised cosine is expected to correlate strongly with itself one period later.
    EXPECT_GT (report.periodicity, 0.8f);
}

// Periods from 0.125 s to 1.3 s; even 1.3 s is under half of the 4 s envelope, the limit the
// slow-cycle test below relies on.
INSTANTIATE_TEST_SUITE_P (Periods, ModulationAnalysis,
                          testing::Values (PeriodCase { 0.125, 1.0 }, PeriodCase { 0.5, 1.0 }, PeriodCase { 0.5, 0.3 },
                                           PeriodCase { 0.6667, 0.9 }, PeriodCase { 1.3, 1.0 }));

// A 1 kHz tone whose amplitude rises from silence to full over each cycle
// and drops back at once, as a pump with a short release does.
juce::AudioBuffer<float> rampedTone (double seconds, double period)
{
    // One channel only, which the envelope and analysis must accept as well as two.
    juce::AudioBuffer<float> buffer (1, (int) (seconds * sampleRate));
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto t = i / sampleRate;
        // A sawtooth from 0 to just under 1, then straight back to 0: with period 0.0625 s, t =
        // 0.05 s gives a gain of 0.8.
        const auto gain = std::fmod (t, period) / period;
        buffer.setSample (0, i, (float) (0.5 * gain * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * t)));
    }
    return buffer;
}

class ModulationBetweenWholeWindows : public testing::TestWithParam<double>
{
};

// A cycle of a whole number of windows and a half: the correlation at the
// two lags either side of it is lower than at twice the cycle, yet the
// cycle is what repeats.
TEST_P (ModulationBetweenWholeWindows, isFoundAtItsOwnPeriodNotTwice)
{
    const auto period = GetParam();
    // Three seconds, so even the longest case repeats about 34 times.
    const auto report = analyseModulation (blockRmsEnvelope (rampedTone (3.0, period), sampleRate));

    ASSERT_TRUE (report.periodSeconds.has_value());
    EXPECT_NEAR (*report.periodSeconds, period, 0.005 * period);
}

// 12.5, 14.5 and 17.5 windows of 5 ms.
INSTANTIATE_TEST_SUITE_P (Periods, ModulationBetweenWholeWindows, testing::Values (0.0625, 0.0725, 0.0875));

// A cycle longer than half the envelope repeats at a lag the analysis does
// not measure: the correlation is still rising at its last lag, and no
// shorter period is named instead.
TEST (ModulationAnalysisOfASlowCycle, namesNoPeriodPastHalfTheEnvelope)
{
    // Each period exceeds 2 s, half of the 4 s envelope.
    for (const auto period : { 2.2, 2.6, 3.5 })
    {
        // Labels any failure inside the loop with the period it came from.
        SCOPED_TRACE (period);
        const auto report = analyseModulation (blockRmsEnvelope (modulatedTone (4.0, period, 1.0), sampleRate));
        // The streamed value is evaluated only when the expectation fails, that is when a period
        // was named, so the dereference never meets an empty optional.
        EXPECT_FALSE (report.periodSeconds.has_value()) << *report.periodSeconds;
        // With no period named the swing is still measured: depth stays above 0.5.
        EXPECT_GT (report.depth, 0.5f);
    }
}

TEST (ModulationAnalysisOfSteadyAudio, reportsNoPeriodForASteadyToneOrSilence)
{
    // A dip of 0 makes the period argument irrelevant; the result is a plain tone.
    const auto steady = analyseModulation (blockRmsEnvelope (modulatedTone (3.0, 0.5, 0.0), sampleRate));
    EXPECT_FALSE (steady.periodSeconds.has_value());
    EXPECT_LT (steady.depth, 0.01f);
    // The high level of a steady tone is its RMS, 0.5 / √2.
    EXPECT_NEAR (steady.high, 0.5f / std::sqrt (2.0f), 1.0e-3f);

    // One second of stereo; JUCE leaves a new buffer's samples undefined, so the clear is what
    // makes it silence.
    juce::AudioBuffer<float> silence (2, 48000);
    silence.clear();
    const auto silent = analyseModulation (blockRmsEnvelope (silence, sampleRate));
    EXPECT_FALSE (silent.periodSeconds.has_value());
}

TEST (ModulationAnalysisSkip, leavesOutTheStartWhenAsked)
{
    // Pumping for the first second, then steady: with the first 1.2 s left
    // out there is nothing left to find.
    auto buffer = modulatedTone (4.0, 0.25, 1.0);
    // The same tone unmodulated, in phase with the pumping one, so the splice below makes no step.
    const auto steady = modulatedTone (4.0, 0.25, 0.0);
    for (int ch = 0; ch < 2; ++ch)
        buffer.copyFrom (ch, 48000, steady, ch, 48000, buffer.getNumSamples() - 48000);

    const auto envelope = blockRmsEnvelope (buffer, sampleRate);
    // Over the whole envelope the first second's pumping still shows as depth.
    EXPECT_GT (analyseModulation (envelope).depth, 0.5f);
    // Skipping 1.2 s starts past the last pumped sample, so only steady audio is analysed.
    EXPECT_FALSE (analyseModulation (envelope, 1.2).periodSeconds.has_value());
}

TEST (LevelStatsOfATone, givesPeakAndRms)
{
    // One steady second; at 48 kHz sample 12 falls on sin(π/2) = 1, so the peak is exactly 0.5.
    const auto stats = measureLevels (modulatedTone (1.0, 0.5, 0.0));
    EXPECT_NEAR (stats.peak, 0.5f, 1.0e-4f);
    EXPECT_NEAR (stats.rms, 0.5f / std::sqrt (2.0f), 1.0e-4f);
}

// One transport row: the play head's settings, the samples to render, and the ppq position and
// last bar start expected afterwards.
struct TransportCase
{
    double tempo;
    int numerator, denominator;
    double startPpq;
    bool playing;
    int samples;
    double expectedPpq;
    double expectedBarStart;
};

void PrintTo (const TransportCase& c, std::ostream* os)
{
    *os << c.tempo << " bpm " << c.numerator << "/" << c.denominator << " from " << c.startPpq << " ppq "
        << (c.playing ? "playing" : "stopped") << ", " << c.samples << " samples";
}

class Transport : public testing::TestWithParam<TransportCase>
{
};

TEST_P (Transport, positionAdvancesWithRenderedSamplesOnlyWhilePlaying)
{
    const auto c = GetParam();
    // The settings are given in the order tempo, numerator, denominator, start ppq, playing.
    TransportPlayHead playHead ({ c.tempo, c.numerator, c.denominator, c.startPpq, c.playing }, sampleRate);

    // Rendered as a host would, in blocks of at most 512: 120000 samples are 234 full blocks and a
    // last one of 192.
    for (int done = 0; done < c.samples; done += 512)
        playHead.advance (std::min (512, c.samples - done));

    const auto position = playHead.getPosition();
    ASSERT_TRUE (position.hasValue());
    // The position must land within 1e-9 ppq however the samples were split into blocks.
    EXPECT_NEAR (*position->getPpqPosition(), c.expectedPpq, 1.0e-9);
    EXPECT_NEAR (*position->getPpqPositionOfLastBarStart(), c.expectedBarStart, 1.0e-9);
    EXPECT_DOUBLE_EQ (*position->getBpm(), c.tempo);
    EXPECT_EQ (position->getTimeSignature()->numerator, c.numerator);
    EXPECT_EQ (position->getTimeSignature()->denominator, c.denominator);
    EXPECT_EQ (position->getIsPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P (Cases, Transport,
                          testing::Values (
                              // 120 bpm: 24000 samples per quarter note at 48 kHz.
                              TransportCase { 120.0, 4, 4, 0.0, true, 24000 * 5, 5.0, 4.0 },
                              TransportCase { 120.0, 4, 4, 0.0, false, 24000 * 5, 0.0, 0.0 },
                              TransportCase { 90.0, 4, 4, 2.0, true, 32000 * 3 + 16000, 5.5, 4.0 },
                              // 3/4: bars of three quarter notes; 6/8: bars of three quarter notes.
                              TransportCase { 120.0, 3, 4, 0.0, true, 24000 * 7, 7.0, 6.0 },
                              TransportCase { 120.0, 6, 8, 1.0, true, 24000 * 2 + 12000, 3.5, 3.0 },
                              TransportCase { 60.0, 4, 4, 16.25, false, 48000, 16.25, 16.0 }));

TEST (TransportTime, countsSamplesFromTheStartPosition)
{
    TransportPlayHead playHead ({ 120.0, 4, 4, 2.0, true }, sampleRate);
    // Time in samples counts from ppq zero, not from the first rendered sample: 2 quarters at
    // 24000 samples each are 48000.
    EXPECT_EQ (*playHead.getPosition()->getTimeInSamples(), 48000);
    playHead.advance (100);
    EXPECT_EQ (*playHead.getPosition()->getTimeInSamples(), 48100);
}

// The play head reports the transport as it changes: the tempo at each
// block start and a position that holds while stopped.
TEST (TransportChanges, reachThePlugInAtTheBlockStartWhereTheyFall)
{
    // Changes are given as kind, seconds, ppq, bpm, end seconds and locate ppq, the order the
    // option cases below check.
    TransportSettings settings { 120.0, 4, 4, 0.0, true, {} };
    settings.changes.push_back ({ TransportChange::Kind::tempo, 0.5, {}, 60.0, 0.0, {} });
    settings.changes.push_back ({ TransportChange::Kind::stop, 1.0, {}, 0.0, 0.0, {} });
    TransportPlayHead playHead (settings, sampleRate);

    // Half a second at 120 bpm is one quarter; the tempo change falls at the start of the next
    // block, so 60 bpm is already reported here.
    playHead.advance (24000);
    auto position = playHead.getPosition();
    EXPECT_DOUBLE_EQ (*position->getBpm(), 60.0);
    EXPECT_NEAR (*position->getPpqPosition(), 1.0, 1.0e-12);
    EXPECT_TRUE (position->getIsPlaying());

    // The second half second at 60 bpm adds half a quarter, reaching 1.5 at 1.0 s, where the stop
    // falls; the third block is rendered stopped.
    playHead.advance (24000);
    playHead.advance (24000);
    position = playHead.getPosition();
    EXPECT_FALSE (position->getIsPlaying());
    // While stopped neither ppq nor time in samples moves: both stay where playing ended.
    EXPECT_NEAR (*position->getPpqPosition(), 1.5, 1.0e-12);
    EXPECT_EQ (*position->getTimeInSamples(), 48000);
}

// One option row: the text after "--signal sine" and the single change it must yield, with empty
// optionals where the option gives no ppq or locate position.
struct ChangeOptionCase
{
    const char* args;
    TransportChange::Kind kind;
    double seconds;
    std::optional<double> ppq;
    double bpm;
    double endSeconds;
    std::optional<double> locatePpq;
};

void PrintTo (const ChangeOptionCase& c, std::ostream* os) { *os << c.args; }

class TransportChangeOption : public testing::TestWithParam<ChangeOptionCase>
{
};

TEST_P (TransportChangeOption, isReadAsAChangeOfTheTransport)
{
    const auto c = GetParam();
    // A signal is given first because changes during a render need a render; without it the
    // options are refused.
    juce::StringArray args { "--signal", "sine" };
    // The row's text is split on spaces into further arguments.
    args.addTokens (c.args, " ", "");
    const auto options = parseHostOptions (args);

    // Each option row yields exactly one change.
    ASSERT_EQ (options.transport.changes.size(), 1u);
    const auto& change = options.transport.changes.front();
    EXPECT_EQ (change.kind, c.kind);
    EXPECT_DOUBLE_EQ (change.seconds, c.seconds);
    EXPECT_EQ (change.ppq, c.ppq);
    // The bpm is compared only for the two tempo kinds; stop and start rows leave it unchecked.
    if (c.kind == TransportChange::Kind::tempo || c.kind == TransportChange::Kind::tempoRamp)
    {
        EXPECT_DOUBLE_EQ (change.bpm, c.bpm);
    }
    EXPECT_DOUBLE_EQ (change.endSeconds, c.endSeconds);
    EXPECT_EQ (change.locatePpq, c.locatePpq);
}

// "2.5" and "2.5s" both mean seconds; "16ppq" gives a ppq and leaves seconds 0; "1:3=140" ramps
// from 1 s to 3 s; "5=-2" starts at 5 s and locates to -2 ppq.
INSTANTIATE_TEST_SUITE_P (
    Cases, TransportChangeOption,
    testing::Values (
        ChangeOptionCase { "--tempo-change 2.5=180", TransportChange::Kind::tempo, 2.5, {}, 180.0, 0.0, {} },
        ChangeOptionCase { "--tempo-change 2.5s=180", TransportChange::Kind::tempo, 2.5, {}, 180.0, 0.0, {} },
        ChangeOptionCase { "--tempo-change 16ppq=90", TransportChange::Kind::tempo, 0.0, 16.0, 90.0, 0.0, {} },
        ChangeOptionCase { "--tempo-ramp 1:3=140", TransportChange::Kind::tempoRamp, 1.0, {}, 140.0, 3.0, {} },
        ChangeOptionCase { "--stop-at 4", TransportChange::Kind::stop, 4.0, {}, 0.0, 0.0, {} },
        ChangeOptionCase { "--start-at 5", TransportChange::Kind::start, 5.0, {}, 0.0, 0.0, {} },
        ChangeOptionCase { "--start-at 5=-2", TransportChange::Kind::start, 5.0, {}, 0.0, 0.0, -2.0 }));

TEST (CommandLine, readsTheHostsChangesAndBlocks)
{
    const auto options =
        parseHostOptions ({ "--signal", "sine", "--set-at", "1.25:FlushRateSync=1/8", "--set-at", "0:FlushOn=Off",
                            "--block-sizes", "512,0,100", "--fault-oversized-blocks", "64", "--run-first", "44100:2",
                            "--run-first", "96000:0.5", "--length", "7200" });
    // Timed settings keep their command-line order, 1.25 s before 0 s, not the order of their
    // times.
    ASSERT_EQ (options.timedSettings.size(), 2u);
    EXPECT_DOUBLE_EQ (options.timedSettings[0].seconds, 1.25);
    EXPECT_EQ (options.timedSettings[0].setting.id, "FlushRateSync");
    EXPECT_EQ (options.timedSettings[0].setting.value, "1/8");
    EXPECT_DOUBLE_EQ (options.timedSettings[1].seconds, 0.0);
    // The pattern keeps a zero-length block between the others.
    EXPECT_EQ (options.blockPattern(), (std::vector<int> { 512, 0, 100 }));
    // With the fault asked for, the plug-in is prepared for 64 samples while the pattern holds
    // blocks of 512.
    EXPECT_EQ (options.preparedBlockSize(), 64);
    ASSERT_EQ (options.runsFirst.size(), 2u);
    EXPECT_DOUBLE_EQ (options.runsFirst[1].sampleRate, 96000.0);
    EXPECT_DOUBLE_EQ (options.runsFirst[1].seconds, 0.5);
    // A length of two hours is accepted; 86401 s is refused among the bad command lines below.
    EXPECT_DOUBLE_EQ (options.signalSeconds, 7200.0);

    // Prepared for the largest block of the pattern, without the fault.
    EXPECT_EQ (parseHostOptions ({ "--block-sizes", "256,4096,0" }).preparedBlockSize(), 4096);
    EXPECT_EQ (parseHostOptions ({ "--block-size", "333" }).preparedBlockSize(), 333);
}

TEST (CommandLine, readsARenderRequest)
{
    // Mixes "--tempo=90" with options whose values come as separate arguments.
    const auto options = parseHostOptions ({ "--signal",
                                             "sine",
                                             "--length",
                                             "2.5",
                                             "--tempo=90",
                                             "--time-signature",
                                             "6/8",
                                             "--position",
                                             "-4",
                                             "--stopped",
                                             "--set",
                                             "FlushDepth=1",
                                             "--set-normalised",
                                             "FlushRate=0.25",
                                             "--block-size",
                                             "100",
                                             "--sample-rate",
                                             "44100",
                                             "--output",
                                             "a.wav" });
    EXPECT_TRUE (options.wantsRender());
    EXPECT_EQ (options.signal, SignalKind::sine);
    EXPECT_DOUBLE_EQ (options.signalSeconds, 2.5);
    EXPECT_DOUBLE_EQ (options.transport.tempo, 90.0);
    EXPECT_EQ (options.transport.timeSigNumerator, 6);
    EXPECT_EQ (options.transport.timeSigDenominator, 8);
    // A start position before zero is accepted.
    EXPECT_DOUBLE_EQ (options.transport.startPpq, -4.0);
    EXPECT_FALSE (options.transport.playing);
    ASSERT_EQ (options.settings.size(), 2u);
    EXPECT_EQ (options.settings[0].id, "FlushDepth");
    EXPECT_EQ (options.settings[0].value, "1");
    // "--set" takes the value as given; "--set-normalised" marks it normalised.
    EXPECT_FALSE (options.settings[0].normalised);
    EXPECT_TRUE (options.settings[1].normalised);
    EXPECT_EQ (options.blockSize, 100);
    EXPECT_DOUBLE_EQ (options.sampleRate, 44100.0);
    EXPECT_EQ (options.outputPath, "a.wav");
}

class BadCommandLine : public testing::TestWithParam<std::vector<std::string>>
{
};

TEST_P (BadCommandLine, isRefusedWithAOneLineMessage)
{
    juce::StringArray args;
    for (const auto& a : GetParam())
        args.add (a);

    try
    {
        parseHostOptions (args);
        // Reaching this line means the arguments were accepted; the message shows which ones.
        FAIL() << "accepted: " << args.joinIntoString (" ");
    }
    catch (const HostError& e)
    {
        const juce::String message (e.what());
        EXPECT_TRUE (message.isNotEmpty());
        // The message must be a single line: any carriage return or line feed fails the test.
        EXPECT_FALSE (message.containsAnyOf ("\r\n"));
    }
}

// Each row must be refused with a HostError. Among them: numbers in hexadecimal, inf or nan;
// positions past ±1e9; a zero tempo or block size; a block of 70000; "--block-size" together with
// "--block-sizes"; "--fault-oversized-blocks" alone or with "--block-size", though it is accepted
// beside "--block-sizes" above.
INSTANTIATE_TEST_SUITE_P (
    Cases, BadCommandLine,
    testing::Values (
        std::vector<std::string> { "--frobnicate" }, std::vector<std::string> { "--tempo" },
        std::vector<std::string> { "--tempo", "fast" }, std::vector<std::string> { "--tempo", "0" },
        std::vector<std::string> { "--block-size", "0" }, std::vector<std::string> { "--block-size", "1.5" },
        std::vector<std::string> { "--sample-rate", "100" }, std::vector<std::string> { "--time-signature", "4/3" },
        std::vector<std::string> { "--time-signature", "four" }, std::vector<std::string> { "--signal", "square" },
        std::vector<std::string> { "--set", "FlushDepth" }, std::vector<std::string> { "--set", "=1" },
        std::vector<std::string> { "--channels", "3" }, std::vector<std::string> { "--bit-depth", "12" },
        std::vector<std::string> { "--length", "-1" }, std::vector<std::string> { "--output", "x.wav" },
        std::vector<std::string> { "--input", "a.wav", "--signal", "sine" }, std::vector<std::string> { "--list=yes" },
        std::vector<std::string> { "--tempo", "0x10" }, std::vector<std::string> { "--tempo", "inf" },
        std::vector<std::string> { "--tempo", "nan" }, std::vector<std::string> { "--length", "0x1p1" },
        std::vector<std::string> { "--position", "1e10" }, std::vector<std::string> { "--position", "-1000000001" },
        std::vector<std::string> { "--position", "1e999" }, std::vector<std::string> { "--position", "0x10" },
        std::vector<std::string> { "--tempo-change", "2" }, std::vector<std::string> { "--tempo-change", "2=0" },
        std::vector<std::string> { "--tempo-change", "-1=90" },
        std::vector<std::string> { "--tempo-change", "xppq=90" }, std::vector<std::string> { "--tempo-ramp", "3:1=90" },
        std::vector<std::string> { "--tempo-ramp", "1=90" }, std::vector<std::string> { "--stop-at", "soon" },
        std::vector<std::string> { "--stop-at", "1e6" }, std::vector<std::string> { "--start-at", "1=x" },
        std::vector<std::string> { "--set-at", "FlushGain=-6" },
        std::vector<std::string> { "--set-at", "x:FlushGain=-6" },
        std::vector<std::string> { "--set-at", "1:FlushGain" }, std::vector<std::string> { "--block-sizes", "0,0" },
        std::vector<std::string> { "--block-sizes", "512,-1" }, std::vector<std::string> { "--block-sizes", "" },
        std::vector<std::string> { "--block-sizes", "70000" },
        std::vector<std::string> { "--block-size", "256", "--block-sizes", "512" },
        std::vector<std::string> { "--fault-oversized-blocks", "512" },
        std::vector<std::string> { "--block-size", "256", "--fault-oversized-blocks", "512" },
        std::vector<std::string> { "--run-first", "44100" }, std::vector<std::string> { "--run-first", "100:1" },
        std::vector<std::string> { "--run-first", "44100:0" }, std::vector<std::string> { "--length", "86401" },
        // Changes while a render runs need a render.
        std::vector<std::string> { "--stop-at", "1" }, std::vector<std::string> { "--set-at", "1:FlushGain=-6" },
        std::vector<std::string> { "--run-first", "44100:1" }));

// An empty expectation means the text must be refused as a number.
struct NumberCase
{
    const char* text;
    std::optional<double> expected;
};

void PrintTo (const NumberCase& c, std::ostream* os)
{
    *os << "'" << c.text << "' is ";
    if (c.expected.has_value())
        *os << *c.expected;
    else
        *os << "no number";
}

class DecimalNumber : public testing::TestWithParam<NumberCase>
{
};

TEST_P (DecimalNumber, isReadOnlyFromPlainDecimalText)
{
    const auto c = GetParam();
    const auto value = readNumber (c.text);
    // Asserted first, so the comparison below dereferences only when both sides hold a value.
    ASSERT_EQ (value.has_value(), c.expected.has_value()) << c.text;
    if (value.has_value())
    {
        EXPECT_DOUBLE_EQ (*value, *c.expected) << c.text;
    }
}

// Accepted: an optional sign, surrounding spaces, a leading or trailing point, and an exponent.
// Refused: hexadecimal including hex floats, inf, infinity, nan, a bare exponent or point, empty
// text, a comma, two numbers, a doubled sign and a second point.
INSTANTIATE_TEST_SUITE_P (Cases, DecimalNumber,
                          testing::Values (NumberCase { "1", 1.0 }, NumberCase { " 2.5 ", 2.5 },
                                           NumberCase { "-4", -4.0 }, NumberCase { "+3", 3.0 },
                                           NumberCase { ".5", 0.5 }, NumberCase { "5.", 5.0 },
                                           NumberCase { "1e3", 1000.0 }, NumberCase { "2.5E-1", 0.25 },
                                           NumberCase { "0x10", std::nullopt }, NumberCase { "0X1A", std::nullopt },
                                           NumberCase { "0x1p3", std::nullopt }, NumberCase { "inf", std::nullopt },
                                           NumberCase { "-infinity", std::nullopt }, NumberCase { "nan", std::nullopt },
                                           NumberCase { "1e", std::nullopt }, NumberCase { ".", std::nullopt },
                                           NumberCase { "", std::nullopt }, NumberCase { "1,5", std::nullopt },
                                           NumberCase { "1 2", std::nullopt }, NumberCase { "--1", std::nullopt },
                                           NumberCase { "1.5.2", std::nullopt }));

// Only a run that shows the editor may reach an X server; any other keeps
// off the one DISPLAY names (a test's private server may end mid-render).
TEST (DisplayUse, onlyEditorRunsReachAnXServer)
{
    EXPECT_FALSE (hostShowsWindows ({ "--signal", "noise", "--length", "6", "--output", "out.wav" }));
    EXPECT_FALSE (hostShowsWindows ({ "--list" }));
    // The snapshot option without a file name is not taken as an editor run.
    EXPECT_FALSE (hostShowsWindows ({ "--editor-snapshot" }));
    EXPECT_TRUE (hostShowsWindows ({ "--editor-snapshot", "editor.png" }));
    EXPECT_TRUE (hostShowsWindows ({ "--show-editor", "1" }));

#if defined(__unix__) && ! defined(__APPLE__)
    // Where windows live on an X server, DISPLAY then names none.
    const auto* before = std::getenv ("DISPLAY");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = before != nullptr ? before : "";

    setenv ("DISPLAY", ":7", 1);
    // With windows wanted, DISPLAY is left as it was.
    keepOffTheDisplayUnless (true);
    EXPECT_STREQ (std::getenv ("DISPLAY"), ":7");
    keepOffTheDisplayUnless (false);
    // Without them, DISPLAY is set to "none".
    EXPECT_STREQ (std::getenv ("DISPLAY"), "none");

    unsetenv ("DISPLAY");
    // "none" is also set when DISPLAY was unset to begin with.
    keepOffTheDisplayUnless (false);
    EXPECT_STREQ (std::getenv ("DISPLAY"), "none");

    // Restores the test process's own DISPLAY, or its absence, for the tests that follow.
    if (before != nullptr)
        setenv ("DISPLAY", saved.c_str(), 1);
    else
        unsetenv ("DISPLAY");
#endif
}

TEST (CommandLinePosition, acceptsTheWholeRangeOfARealSong)
{
    // ±1e9 quarter notes are accepted, while 1e10 and -1000000001 are refused among the bad
    // command lines.
    EXPECT_DOUBLE_EQ (parseHostOptions ({ "--position", "1000000000" }).transport.startPpq, 1.0e9);
    EXPECT_DOUBLE_EQ (parseHostOptions ({ "--position", "-1000000000" }).transport.startPpq, -1.0e9);
}

TEST (HexadecimalOption, isRefusedWithAMessageSayingNumbersAreDecimal)
{
    try
    {
        parseHostOptions ({ "--tempo", "0x10" });
        FAIL() << "accepted 0x10";
    }
    catch (const HostError& e)
    {
        // The message must name the option, say it expects a decimal number, and quote the text it
        // was given.
        EXPECT_TRUE (juce::String (e.what()).contains ("--tempo expects a decimal number, got '0x10'")) << e.what();
    }
}
} // namespace
