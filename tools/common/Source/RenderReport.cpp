/*
 * Builds the input a test host renders and reports what the render produced. makeInput,
 * renderRateFor, makeProgress and renderLine prepare and describe the run. RenderRecorder collects
 * input and output levels, fine output envelopes and the optional WAV as each block passes through
 * add. finish then prints the levels and modulation, commits the WAV and writes the plot. The plot
 * title reuses the modulation that printLevels measured, so that step must come first.
 * reportRender takes the same path for clips held in memory, using a single add call.
 */
#include "RenderReport.h"

#include "AmplitudePlot.h"
#include "Analysis.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace zelk::host
{
namespace
{
// The part of a render that the modulation analysis leaves out.
constexpr double startUpSeconds = 0.5;

// Renders longer than this show progress unless asked otherwise.
constexpr double progressThresholdSeconds = 5.0;

// Each value is printed as a linear gain to 4 decimals and in dBFS. Gains at or below -150 dB,
// including silence, read as -150.00 dBFS.
juce::String levelText (const LevelStats& stats)
{
    const auto db = [] (float v) { return juce::String (juce::Decibels::gainToDecibels (v, -150.0f), 2) + " dBFS"; };
    return "peak " + juce::String (stats.peak, 4) + " (" + db (stats.peak) + "), RMS " + juce::String (stats.rms, 4)
           + " (" + db (stats.rms) + ")";
}

// A number of seconds with at most the given decimals, no trailing zeros.
juce::String secondsText (double seconds, int decimals)
{
    // For example, (2.5, 3) gives "2.500", which trims to "2.5", and (2.0, 3) trims to "2". The
    // '.' check stops whole numbers like "100" from losing their zeros.
    auto text = juce::String (seconds, decimals);
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return text;
}

juce::String modulationText (const ModulationReport& report, double tempo)
{
    // Depth is a fraction shown as a percentage: 0.25 reads "25.0 %".
    const auto dip = "dip " + juce::String (100.0f * report.depth, 1) + " % (envelope " + juce::String (report.low, 4)
                     + " to " + juce::String (report.high, 4) + ")";
    // Where it was measured: a long render's modulation is read from a
    // stretch of it.
    const auto window = report.windowSeconds < 1.0 ? secondsText (1000.0 * report.windowSeconds, 2) + " ms"
                                                   : secondsText (report.windowSeconds, 3) + " s";
    // Windows under a second are shown in milliseconds, so 0.005 reads "5 ms" and 1.5 reads "1.5
    // s".
    const auto stretch = ", from " + secondsText (report.fromSeconds, 3) + " s to " + secondsText (report.toSeconds, 3)
                         + " s in " + window + " windows";

    // With no period found, the dip and stretch are still reported, led by "none".
    if (! report.periodSeconds.has_value())
        return "none, " + dip + stretch;

    const auto period = *report.periodSeconds;
    // For example, a period of 0.5 s at 120 bpm reads 2 Hz and 0.5 * 120 / 60 = 1 quarter note.
    return "period " + juce::String (period, 4) + " s (" + juce::String (1.0 / period, 3) + " Hz, "
           + juce::String (period * tempo / 60.0, 3) + " quarter notes at " + juce::String (tempo) + " bpm), " + dip
           + stretch;
}

// The plot's envelopes hold a few thousand windows of the whole render; the
// modulation is measured on finer ones besides (EnvelopeStretches).
double envelopeWindowFor (double seconds) { return std::max (0.005, seconds / 4000.0); }

// The summary lines, then the plot; the output file goes between them.
void printLevels (const RenderOptions& options, const LevelFollower& input, const LevelFollower& output,
                  const EnvelopeStretches& outputStretches, double seconds, std::ostream& out,
                  ModulationReport& modulation)
{
    // The modulation is measured after the plug-in's start-up, on the
    // finest envelope that resolves it.
    auto envelopes = outputStretches.envelopes();
    // The whole-render envelope goes after the finer stretches, as the coarsest choice.
    envelopes.push_back (&output.envelope());
    // The skipped start is half a second, or a quarter of the render when that is shorter: a 1 s
    // render skips 0.25 s.
    modulation = analyseModulation (envelopes, std::min (startUpSeconds, seconds / 4.0));

    out << "input: " << levelText (input.levels()) << "\n";
    out << "output: " << levelText (output.levels()) << "\n";
    out << "modulation: " << modulationText (modulation, options.transport.tempo) << "\n";
}

void writePlot (const RenderOptions& options, const LevelFollower& input, const LevelFollower& output,
                const ModulationReport& modulation, std::ostream& out)
{
    // The title holds the input file's name or "test signal", the tempo, the transport state and
    // the period to 3 decimals or "none".
    const auto title =
        "Zelk: "
        + (options.inputPath.isNotEmpty() ? fileFor (options.inputPath).getFileName() : juce::String ("test signal"))
        + ", " + juce::String (options.transport.tempo) + " bpm, " + (options.transport.playing ? "playing" : "stopped")
        + "; modulation "
        + (modulation.periodSeconds.has_value() ? juce::String (*modulation.periodSeconds, 3) + " s"
                                                : juce::String ("none"));
    const auto file = fileFor (options.plotPath);
    // The plot draws the whole-render envelopes only, not the finer stretches.
    AmplitudePlot (input.envelope(), output.envelope(), title).writePng (file);
    out << "wrote: " << file.getFullPathName() << "\n";
}
} // namespace

// A relative path resolves against the working folder; JUCE's getChildFile returns an absolute
// path unchanged.
juce::File fileFor (const juce::String& path) { return juce::File::getCurrentWorkingDirectory().getChildFile (path); }

std::unique_ptr<AudioInput> makeInput (const RenderOptions& options, std::ostream& err, const juce::String& toolName)
{
    if (options.inputPath.isNotEmpty())
    {
        const auto warn = [&err, toolName] (const juce::String& warning)
        { err << toolName << ": warning: " << warning << std::endl; };
        return openAudioInput (fileFor (options.inputPath), warn);
    }

    // A rate of 0 or less means none was asked for. Without an input path, the options must hold a
    // signal, since it is dereferenced here.
    const auto rate = options.sampleRate > 0.0 ? options.sampleRate : defaultSampleRate;
    return signalInput (*options.signal, options.signalFrequency, options.signalAmplitude, options.signalSeconds,
                        options.signalChannels, rate);
}

double renderRateFor (const RenderOptions& options, const AudioInput& input)
{
    // The same rule as makeInput: an asked rate wins, otherwise the input's own rate is used.
    return options.sampleRate > 0.0 ? options.sampleRate : input.sampleRate();
}

ProgressCallback makeProgress (const RenderOptions& options, double seconds, std::ostream& err)
{
    // "always" shows progress; "automatic" shows it only for renders over 5 s; any other setting
    // returns an empty callback.
    const auto show = options.progress == RenderOptions::Progress::always
                      || (options.progress == RenderOptions::Progress::automatic && seconds > progressThresholdSeconds);

    if (! show)
        return {};

    // lastTenth starts at -1 so the very first call prints, even at 0 % done.
    return [&err, seconds, lastTenth = -1] (juce::int64 done, juce::int64 total) mutable
    {
        // Integer tenths: 2500 of 10000 gives 2, printed as "20 %", and later calls in the same
        // tenth print nothing. The max keeps a total of 0 from dividing by zero here.
        const auto tenth = (int) (10 * done / std::max<juce::int64> (1, total));
        if (tenth == lastTenth)
            return;

        lastTenth = tenth;
        err << "rendering: " << (10 * tenth) << " % (" << juce::String (seconds * (double) done / (double) total, 1)
            << " s of " << juce::String (seconds, 1) << " s)" << std::endl;
    };
}

juce::String renderLine (const RenderOptions& options, double seconds, int channels, double sampleRate)
{
    std::ostringstream line;
    line << "render: " << juce::String (seconds, 3) << " s, " << channels << " ch, " << sampleRate << " Hz, blocks of ";

    // The pattern is printed comma-separated, e.g. "512,64".
    const auto pattern = options.blockPattern();
    for (size_t i = 0; i < pattern.size(); ++i)
        line << (i > 0 ? "," : "") << pattern[i];
    if (options.faultPreparedBlockSize > 0)
        line << " (prepared for " << options.faultPreparedBlockSize << ")";

    line << "; transport " << options.transport.tempo << " bpm " << options.transport.timeSigNumerator << "/"
         << options.transport.timeSigDenominator << " from " << options.transport.startPpq << " ppq, "
         << (options.transport.playing ? "playing" : "stopped");

    // Transport changes are counted, not listed.
    if (! options.transport.changes.empty())
        line << ", " << options.transport.changes.size() << " change(s)";
    // Runs at other rates are listed in the order they play.
    for (const auto& run : options.runsFirst)
        line << "; first " << run.seconds << " s at " << run.sampleRate << " Hz";

    return line.str();
}

// seconds comes from samples over rate: 480000 samples at 48000 Hz gives 10 s, and a window of
// max(0.005, 10 / 4000) = 0.005 s.
RenderRecorder::RenderRecorder (const RenderOptions& o, int channels, double sampleRate, juce::int64 totalSamples)
    : options (o), seconds ((double) totalSamples / sampleRate)
{
    // All three followers share one window width, so their envelopes line up.
    const auto window = envelopeWindowFor (seconds);
    inputLevels = std::make_unique<LevelFollower> (channels, sampleRate, window);
    outputLevels = std::make_unique<LevelFollower> (channels, sampleRate, window);
    outputStretches = std::make_unique<EnvelopeStretches> (channels, sampleRate, window);

    // The writer exists only when an output path is set; add and finish skip writing otherwise.
    if (options.outputPath.isNotEmpty())
        outputFile = makeWavWriter (fileFor (options.outputPath), sampleRate, channels, options.bitDepth);
}

RenderRecorder::~RenderRecorder() = default;

void RenderRecorder::add (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int numSamples)
{
    inputLevels->add (input, numSamples);
    outputLevels->add (output, numSamples);
    outputStretches->add (output, numSamples);

    // The output is written block by block as it arrives, not held until the end.
    if (outputFile != nullptr)
        outputFile->write (output, 0, numSamples);
}

void RenderRecorder::finish (std::ostream& out)
{
    // printLevels fills this report, and writePlot later reads it for the title.
    ModulationReport modulation;
    printLevels (options, *inputLevels, *outputLevels, *outputStretches, seconds, out, modulation);

    if (outputFile != nullptr)
    {
        // Commit moves the file into place before the writer is released, and only then is "wrote"
        // printed.
        outputFile->commit();
        outputFile.reset();
        out << "wrote: " << fileFor (options.outputPath).getFullPathName() << "\n";
    }

    // The plot comes after the WAV, so its "wrote" line follows the WAV's.
    if (options.plotPath.isNotEmpty())
        writePlot (options, *inputLevels, *outputLevels, modulation, out);
}

void reportRender (const RenderOptions& options, const AudioClip& input, const AudioClip& output, std::ostream& out)
{
    // The clip is fed as a single block. Channels, rate and length are all taken from the input
    // clip, so the output clip must be at least as large.
    RenderRecorder recorder (options, input.buffer.getNumChannels(), input.sampleRate, input.buffer.getNumSamples());
    recorder.add (input.buffer, output.buffer, input.buffer.getNumSamples());
    recorder.finish (out);
}
} // namespace zelk::host
