#include "AAXHostApp.h"

#include "AAXParameterControl.h"
#include "AAXPluginHost.h"
#include "ChunkFile.h"
#include "HostError.h"
#include "RenderReport.h"

#include <cinttypes>
#include <cstdio>
#include <ostream>

namespace zelk::host
{
namespace
{
constexpr const char* toolName = "zelk-aaxhost";

AAX_EStemFormat stemFormatFor (int channels) { return channels == 1 ? AAX_eStemFormat_Mono : AAX_eStemFormat_Stereo; }

// Runs a clip through the instance block by block, as a host's audio engine
// does, the transport moving on after every block.
AudioClip render (::aaxhost::AAXPluginInstance& instance, const AudioClip& input, int blockSize,
                  const ProgressCallback& progress)
{
    const auto channels = input.buffer.getNumChannels();
    const auto total = input.buffer.getNumSamples();

    AudioClip output;
    output.sampleRate = input.sampleRate;
    output.buffer.setSize (channels, total);
    output.buffer.clear();

    std::vector<const float*> inputs ((size_t) channels);
    std::vector<float*> outputs ((size_t) channels);

    for (int start = 0; start < total; start += blockSize)
    {
        const auto numSamples = juce::jmin (blockSize, total - start);
        for (int ch = 0; ch < channels; ++ch)
        {
            inputs[(size_t) ch] = input.buffer.getReadPointer (ch, start);
            outputs[(size_t) ch] = output.buffer.getWritePointer (ch, start);
        }

        instance.render (inputs.data(), outputs.data(), numSamples);

        if (progress)
            progress (start + numSamples, total);
    }

    return output;
}

void openEditor (::aaxhost::AAXPluginInstance& instance, std::ostream& out)
{
    if (! instance.openEditor())
        fail ("cannot open the editor: no X display (set DISPLAY, or run under xvfb-run)");

    instance.idle();
    const auto [width, height] = instance.editorSize();
    out << "editor: " << width << " x " << height << " in window 0x"
        << juce::String::toHexString ((juce::int64) instance.editorWindow()) << "\n";
    instance.closeEditor();
}
} // namespace

void runAAXHost (const AAXHostOptions& options, std::ostream& out, std::ostream& err)
{
    const auto moduleFile = fileFor (options.modulePath);
    if (! moduleFile.existsAsFile())
        fail ("module not found: " + moduleFile.getFullPathName());

    // The input decides the instance's rate and channels.
    std::optional<AudioClip> input;
    if (options.wantsRender())
        input = makeInput (options, err, toolName);

    ::aaxhost::AAXPluginHost module (moduleFile.getFullPathName().toStdString());
    const auto& effect = module.effects().front();

    ::aaxhost::InstanceSettings settings;
    settings.sampleRate =
        input.has_value() ? input->sampleRate : (options.sampleRate > 0.0 ? options.sampleRate : defaultSampleRate);
    settings.stemFormat = stemFormatFor (input.has_value() ? input->buffer.getNumChannels() : 2);
    auto instance = module.createInstance (settings);

    if (options.loadChunksPath.isNotEmpty())
    {
        for (const auto& chunk : readChunkFile (fileFor (options.loadChunksPath)))
            instance->setChunk (chunk);
        instance->answerRequests();
    }

    AAXParameterControl parameters (*instance);

    applySettingsAndList (parameters, options, out);

    if (options.openEditor)
        openEditor (*instance, out);

    if (input.has_value())
    {
        out << "plug-in: " << (effect.names.empty() ? effect.id : effect.names.front()) << " (" << effect.id
            << ") from " << moduleFile.getFullPathName() << "\n";
        out << renderLine (options, *input) << "\n";

        instance->setTransport (options.transport);
        const auto output = render (*instance, *input, options.blockSize, makeProgress (options, *input, err));
        reportRender (options, *input, output, out);
    }

    if (options.saveChunksPath.isNotEmpty())
    {
        const auto file = fileFor (options.saveChunksPath);
        writeChunkFile (file, instance->getAllChunks());
        out << "wrote: " << file.getFullPathName() << "\n";
    }

    instance.reset();
    out.flush();
}

int scanModule (const juce::String& modulePath, std::ostream& out)
{
    ::aaxhost::AAXModule module (fileFor (modulePath).getFullPathName().toStdString());
    if (! module.isLoaded())
        fail ("cannot load " + modulePath + ": " + juce::String (module.error()));

    ::aaxhost::TestHost host;

    acfUInt64 sdkVersion = 0;
    module.getSDKVersion (&sdkVersion);
    char version[32];
    std::snprintf (version, sizeof (version), "0x%016" PRIX64, static_cast<std::uint64_t> (sdkVersion));
    out << "SDK version: " << version << "\n";
    out << "ACFStartup: " << module.startup (host.unknown()) << "\n";

    IACFPluginDefinition* definition = nullptr;
    const auto registration = module.registerPlugin (host.unknown(), &definition);
    out << "ACFRegisterPlugin: " << registration << ", definition " << host.describe (definition) << "\n";
    if (definition != nullptr)
        definition->Release();

    out << "ACFShutdown: " << module.shutdown (host.unknown()) << "\n";
    out << "ACFCanUnloadNow: " << module.canUnloadNow (host.unknown()) << "\n";

    out << "\nCalls received by the host:\n";
    for (const auto& call : host.calls())
        out << "  " << call << "\n";

    out << "\nTraces:\n";
    for (const auto& trace : host.traces())
        out << "  [0x" << juce::String::toHexString ((int) trace.priority).paddedLeft ('0', 8) << "] " << trace.text
            << "\n";

    const auto outstanding = host.outstandingReferences();
    out << "\nHost references still held by the module: " << outstanding << "\n";
    out.flush();
    return (registration == 0 && outstanding == 0) ? 0 : 1;
}

int runAAXHostCommandLine (const juce::StringArray& args, std::ostream& out, std::ostream& err)
{
    AAXHostOptions options;

    return runCommandLine (
        toolName, out, err, [&] { options = parseAAXHostOptions (args); },
        [&]
        {
            if (options.showHelp)
            {
                out << aaxHostUsage();
                return 0;
            }
            if (options.wantsScan())
                return scanModule (options.modulePath, out);

            runAAXHost (options, out, err);
            return 0;
        });
}
} // namespace zelk::host
