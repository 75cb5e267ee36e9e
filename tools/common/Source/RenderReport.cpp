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

juce::String levelText (const LevelStats& stats)
{
    const auto db = [] (float v) { return juce::String (juce::Decibels::gainToDecibels (v, -150.0f), 2) + " dBFS"; };
    return "peak " + juce::String (stats.peak, 4) + " (" + db (stats.peak) + "), RMS " + juce::String (stats.rms, 4)
           + " (" + db (stats.rms) + ")";
}

juce::String modulationText (const ModulationReport& report, double tempo)
{
    const auto dip = "dip " + juce::String (100.0f * report.depth, 1) + " % (envelope " + juce::String (report.low, 4)
                     + " to " + juce::String (report.high, 4) + ")";

    if (! report.periodSeconds.has_value())
        return "none, " + dip;

    const auto period = *report.periodSeconds;
    return "period " + juce::String (period, 4) + " s (" + juce::String (1.0 / period, 3) + " Hz, "
           + juce::String (period * tempo / 60.0, 3) + " quarter notes at " + juce::String (tempo) + " bpm), " + dip;
}

// Envelope windows grow with long renders so the analysis stays quick.
double envelopeWindowFor (const AudioClip& clip) { return std::max (0.005, clip.seconds() / 4000.0); }
} // namespace

juce::File fileFor (const juce::String& path) { return juce::File::getCurrentWorkingDirectory().getChildFile (path); }

AudioClip makeInput (const RenderOptions& options, std::ostream& err, const juce::String& toolName)
{
    if (options.inputPath.isNotEmpty())
    {
        const auto warn = [&err, toolName] (const juce::String& warning)
        { err << toolName << ": warning: " << warning << std::endl; };
        auto clip = readAudioFile (fileFor (options.inputPath), warn);
        return options.sampleRate > 0.0 ? resample (clip, options.sampleRate) : clip;
    }

    const auto rate = options.sampleRate > 0.0 ? options.sampleRate : defaultSampleRate;
    return generateSignal (*options.signal, options.signalFrequency, options.signalAmplitude, options.signalSeconds,
                           options.signalChannels, rate);
}

ProgressCallback makeProgress (const RenderOptions& options, const AudioClip& input, std::ostream& err)
{
    const auto seconds = input.seconds();
    const auto show = options.progress == RenderOptions::Progress::always
                      || (options.progress == RenderOptions::Progress::automatic && seconds > progressThresholdSeconds);

    if (! show)
        return {};

    return [&err, seconds, lastTenth = -1] (juce::int64 done, juce::int64 total) mutable
    {
        const auto tenth = (int) (10 * done / std::max<juce::int64> (1, total));
        if (tenth == lastTenth)
            return;

        lastTenth = tenth;
        err << "rendering: " << (10 * tenth) << " % (" << juce::String (seconds * (double) done / (double) total, 1)
            << " s of " << juce::String (seconds, 1) << " s)" << std::endl;
    };
}

juce::String renderLine (const RenderOptions& options, const AudioClip& input)
{
    std::ostringstream line;
    line << "render: " << juce::String (input.seconds(), 3) << " s, " << input.buffer.getNumChannels() << " ch, "
         << input.sampleRate << " Hz, blocks of " << options.blockSize << "; transport " << options.transport.tempo
         << " bpm " << options.transport.timeSigNumerator << "/" << options.transport.timeSigDenominator << " from "
         << options.transport.startPpq << " ppq, " << (options.transport.playing ? "playing" : "stopped");
    return line.str();
}

void reportRender (const RenderOptions& options, const AudioClip& input, const AudioClip& output, std::ostream& out)
{
    const auto window = envelopeWindowFor (input);
    const auto inputEnvelope = blockRmsEnvelope (input.buffer, input.sampleRate, window);
    const auto outputEnvelope = blockRmsEnvelope (output.buffer, output.sampleRate, window);
    // The modulation is measured after the plug-in's start-up: its depth
    // glides in over the first half second.
    const auto modulation = analyseModulation (outputEnvelope, std::min (startUpSeconds, input.seconds() / 4.0));

    out << "input: " << levelText (measureLevels (input.buffer)) << "\n";
    out << "output: " << levelText (measureLevels (output.buffer)) << "\n";
    out << "modulation: " << modulationText (modulation, options.transport.tempo) << "\n";

    if (options.outputPath.isNotEmpty())
    {
        const auto file = fileFor (options.outputPath);
        writeWavFile (file, output, options.bitDepth);
        out << "wrote: " << file.getFullPathName() << "\n";
    }

    if (options.plotPath.isNotEmpty())
    {
        const auto title = "Zelk: "
                           + (options.inputPath.isNotEmpty() ? fileFor (options.inputPath).getFileName()
                                                             : juce::String ("test signal"))
                           + ", " + juce::String (options.transport.tempo) + " bpm, "
                           + (options.transport.playing ? "playing" : "stopped") + "; modulation "
                           + (modulation.periodSeconds.has_value() ? juce::String (*modulation.periodSeconds, 3) + " s"
                                                                   : juce::String ("none"));
        const auto file = fileFor (options.plotPath);
        AmplitudePlot (inputEnvelope, outputEnvelope, title).writePng (file);
        out << "wrote: " << file.getFullPathName() << "\n";
    }
}
} // namespace zelk::host
