#include "HostApp.h"

#include "EditorView.h"
#include "HostError.h"
#include "ParameterControl.h"
#include "PluginLoader.h"
#include "RegularFile.h"
#include "RenderEngine.h"
#include "RenderReport.h"
#include "SafeXml.h"
#include "StateReader.h"
#include "WholeFile.h"

#include <cmath>
#include <ostream>

namespace zelk::host
{
namespace
{
constexpr const char* toolName = "zelk-vst3host";

void loadState (juce::AudioProcessor& plugin, const juce::File& file)
{
    juce::MemoryBlock data;

    // Only a regular file of a state's size, checked once it is open: a pipe
    // swapped in after a check of the path would block the read.
    if (const auto problem = RegularFile::read (file, SafeXml::maxBytes + 8, data);
        problem != RegularFile::Problem::none)
        fail ("cannot read state file " + file.getFullPathName() + ": " + RegularFile::describe (problem));

    // The host keeps a VST3 plug-in's state as its component and controller
    // streams in JUCE's binary XML; anything else would be silently ignored.
    // The file may come from anyone, and JUCE's VST3 hosting reads it with
    // juce::XmlDocument, which hangs, overflows its stack or reads out of
    // bounds on some malformed text: the plug-in's own checked reader must
    // accept it first.
    const auto xml = StateReader::xmlFromBinary (data.getData(), (int) data.getSize());
    if (xml == nullptr || ! xml->hasTagName ("VST3PluginState"))
        fail ("not a plug-in state file: " + file.getFullPathName());

    plugin.setStateInformation (data.getData(), (int) data.getSize());
}

void saveState (juce::AudioProcessor& plugin, const juce::File& file)
{
    juce::MemoryBlock data;
    plugin.getStateInformation (data);

    if (data.isEmpty())
        fail ("cannot write state file " + file.getFullPathName());

    writeFileWhole (file, [&] (juce::OutputStream& stream) { return stream.write (data.getData(), data.getSize()); });
}

} // namespace

void runHost (const HostOptions& options, std::ostream& out, std::ostream& err)
{
    const auto pluginFile = fileFor (options.pluginPath);
    const auto display = options.wantsEditor() ? prepareDisplayForEditor() : nullptr;
    const auto initialRate = options.sampleRate > 0.0 ? options.sampleRate : defaultSampleRate;
    auto plugin = loadVst3Plugin (pluginFile.getFullPathName(), initialRate, options.preparedBlockSize());

    if (options.loadStatePath.isNotEmpty())
        loadState (*plugin, fileFor (options.loadStatePath));

    ParameterControl parameters (*plugin);

    applySettingsAndList (parameters, options, out);

    if (options.wantsRender())
    {
        const auto input = makeInput (options, err, toolName);
        const auto rate = renderRateFor (options, *input);
        const auto total = input->streamAt (rate)->lengthInSamples();
        const auto seconds = (double) total / rate;
        const auto& description = plugin->getPluginDescription();

        out << "plug-in: " << description.name << " " << description.version << " (" << description.manufacturerName
            << ") from " << pluginFile.getFullPathName() << "\n";
        out << renderLine (options, seconds, input->numChannels(), rate) << "\n";

        RenderRecorder recorder (options, input->numChannels(), rate, total);
        {
            RenderEngine engine (*plugin, input->numChannels());
            runRender (engine, *input, rate, options, options.timedSettings, recorder.sink(),
                       makeProgress (options, seconds, err));
        }
        recorder.finish (out);
    }

    if (options.editorSnapshotPath.isNotEmpty())
        writeEditorSnapshot (*plugin, fileFor (options.editorSnapshotPath), options.editorWidth, out);

    if (options.showEditorSeconds > 0.0)
        showEditor (*plugin, options.showEditorSeconds, out);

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
    HostOptions options;

    return runCommandLine (
        toolName, out, err, [&] { options = parseHostOptions (args); },
        [&]
        {
            if (options.showHelp)
            {
                out << hostUsage();
                return 0;
            }

            runHost (options, out, err);
            return 0;
        });
}
} // namespace zelk::host
