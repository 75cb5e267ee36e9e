#include "HostApp.h"

#include "AmplitudePlot.h"
#include "Analysis.h"
#include "AudioFiles.h"
#include "HostError.h"
#include "ParameterControl.h"
#include "PluginLoader.h"
#include "RenderEngine.h"

#include <cmath>
#include <ostream>

namespace zelk::host
{
namespace
{
constexpr double defaultSampleRate = 48000.0;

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

juce::File fileFor (const juce::String& path) { return juce::File::getCurrentWorkingDirectory().getChildFile (path); }

void loadState (juce::AudioProcessor& plugin, const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.existsAsFile() || ! file.loadFileAsData (data))
        fail ("cannot read state file " + file.getFullPathName());

    // The host keeps a VST3 plug-in's state as its component and controller
    // streams in JUCE's binary XML; anything else would be silently ignored.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
    if (xml == nullptr || ! xml->hasTagName ("VST3PluginState"))
        fail ("not a plug-in state file: " + file.getFullPathName());

    plugin.setStateInformation (data.getData(), (int) data.getSize());
}

void saveState (juce::AudioProcessor& plugin, const juce::File& file)
{
    juce::MemoryBlock data;
    plugin.getStateInformation (data);

    if (data.isEmpty() || ! file.getParentDirectory().isDirectory()
        || ! file.replaceWithData (data.getData(), data.getSize()))
        fail ("cannot write state file " + file.getFullPathName());
}

AudioClip makeInput (const HostOptions& options, std::ostream& err)
{
    if (options.inputPath.isNotEmpty())
    {
        const auto warn = [&err] (const juce::String& warning)
        { err << "zelk-vst3host: warning: " << warning << std::endl; };
        auto clip = readAudioFile (fileFor (options.inputPath), warn);
        return options.sampleRate > 0.0 ? resample (clip, options.sampleRate) : clip;
    }

    const auto rate = options.sampleRate > 0.0 ? options.sampleRate : defaultSampleRate;
    return generateSignal (*options.signal, options.signalFrequency, options.signalAmplitude, options.signalSeconds,
                           options.signalChannels, rate);
}

RenderEngine::ProgressCallback makeProgress (const HostOptions& options, const AudioClip& input, std::ostream& err)
{
    const auto seconds = input.seconds();
    const auto show = options.progress == HostOptions::Progress::always
                      || (options.progress == HostOptions::Progress::automatic && seconds > progressThresholdSeconds);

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

// Envelope windows grow with long renders so the analysis stays quick.
double envelopeWindowFor (const AudioClip& clip) { return std::max (0.005, clip.seconds() / 4000.0); }
} // namespace

void runHost (const HostOptions& options, std::ostream& out, std::ostream& err)
{
    const auto pluginFile = fileFor (options.pluginPath);
    const auto initialRate = options.sampleRate > 0.0 ? options.sampleRate : defaultSampleRate;
    auto plugin = loadVst3Plugin (pluginFile.getFullPathName(), initialRate, options.blockSize);

    if (options.loadStatePath.isNotEmpty())
        loadState (*plugin, fileFor (options.loadStatePath));

    ParameterControl parameters (*plugin);

    // Every setting is checked before any is applied, so a bad one changes
    // nothing.
    for (const auto& setting : options.settings)
        parameters.normalisedValueFor (setting);

    for (const auto& setting : options.settings)
    {
        const auto text = parameters.apply (setting);
        if (! options.listParameters)
            out << "set " << setting.id << " = " << text << "\n";
    }

    if (options.listParameters)
        out << parameters.formatTable();

    if (options.wantsRender())
    {
        const auto input = makeInput (options, err);
        const auto& description = plugin->getPluginDescription();

        out << "plug-in: " << description.name << " " << description.version << " (" << description.manufacturerName
            << ") from " << pluginFile.getFullPathName() << "\n";
        out << "render: " << juce::String (input.seconds(), 3) << " s, " << input.buffer.getNumChannels() << " ch, "
            << input.sampleRate << " Hz, blocks of " << options.blockSize << "; transport " << options.tempo << " bpm "
            << options.timeSigNumerator << "/" << options.timeSigDenominator << " from " << options.startPpq << " ppq, "
            << (options.playing ? "playing" : "stopped") << "\n";

        RenderEngine::Settings settings;
        settings.blockSize = options.blockSize;
        settings.transport.tempo = options.tempo;
        settings.transport.timeSigNumerator = options.timeSigNumerator;
        settings.transport.timeSigDenominator = options.timeSigDenominator;
        settings.transport.startPpq = options.startPpq;
        settings.transport.playing = options.playing;

        RenderEngine engine (*plugin, settings);
        const auto output = engine.render (input, makeProgress (options, input, err));

        const auto window = envelopeWindowFor (input);
        const auto inputEnvelope = blockRmsEnvelope (input.buffer, input.sampleRate, window);
        const auto outputEnvelope = blockRmsEnvelope (output.buffer, output.sampleRate, window);
        // The modulation is measured after the plug-in's start-up: its depth
        // glides in over the first half second.
        const auto modulation = analyseModulation (outputEnvelope, std::min (startUpSeconds, input.seconds() / 4.0));

        out << "input: " << levelText (measureLevels (input.buffer)) << "\n";
        out << "output: " << levelText (measureLevels (output.buffer)) << "\n";
        out << "modulation: " << modulationText (modulation, options.tempo) << "\n";

        if (options.outputPath.isNotEmpty())
        {
            const auto file = fileFor (options.outputPath);
            writeWavFile (file, output, options.bitDepth);
            out << "wrote: " << file.getFullPathName() << "\n";
        }

        if (options.plotPath.isNotEmpty())
        {
            const auto title =
                "Zelk: "
                + (options.inputPath.isNotEmpty() ? fileFor (options.inputPath).getFileName()
                                                  : juce::String ("test signal"))
                + ", " + juce::String (options.tempo) + " bpm, " + (options.playing ? "playing" : "stopped")
                + "; modulation "
                + (modulation.periodSeconds.has_value() ? juce::String (*modulation.periodSeconds, 3) + " s"
                                                        : juce::String ("none"));
            const auto file = fileFor (options.plotPath);
            AmplitudePlot (inputEnvelope, outputEnvelope, title).writePng (file);
            out << "wrote: " << file.getFullPathName() << "\n";
        }
    }

    if (options.saveStatePath.isNotEmpty())
    {
        const auto file = fileFor (options.saveStatePath);
        saveState (*plugin, file);
        out << "wrote: " << file.getFullPathName() << "\n";
    }

    out.flush();
}

int runHostCommandLine (const juce::StringArray& args, std::ostream& out, std::ostream& err)
{
    const auto oneLine = [] (const std::string& message)
    { return juce::String (message).replaceCharacters ("\r\n", "  ").trim().toStdString(); };

    HostOptions options;

    try
    {
        options = parseHostOptions (args);
    }
    catch (const std::exception& e)
    {
        err << "zelk-vst3host: " << oneLine (e.what()) << std::endl;
        return 2;
    }

    if (options.showHelp)
    {
        out << hostUsage();
        return 0;
    }

    try
    {
        runHost (options, out, err);
        return 0;
    }
    catch (const std::exception& e)
    {
        out.flush();
        err << "zelk-vst3host: " << oneLine (e.what()) << std::endl;
        return 1;
    }
}
} // namespace zelk::host
