/*
 * Drives the AAX test host from the command line, either as a full run or as a registration scan.
 * A full run loads the module, creates one instance, restores chunks, applies and lists
 * parameters, and can open the editor. It then renders the input through AAXRenderTarget, which
 * feeds each block to the instance's render callback, and finally saves the chunks. A scan instead
 * starts, registers and shuts down the module against a fresh TestHost. It prints every call,
 * trace and leftover reference, and the leftover count decides the exit code.
 */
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

// One channel gives mono. Any other count, including zero or six, gives stereo.
AAX_EStemFormat stemFormatFor (int channels) { return channels == 1 ? AAX_eStemFormat_Mono : AAX_eStemFormat_Stereo; }

// The instance as the render loop plays it: through its render callback, as
// a host's audio engine does, the transport its clock.
class AAXRenderTarget final : public RenderTarget
{
public:
    // The pointer arrays are sized once here to the instance's channel count, so process only
    // refills them and never resizes them.
    AAXRenderTarget (::aaxhost::TestHost& h, ::aaxhost::AAXPluginInstance& i, AAXParameterControl& p)
        : host (h), instance (i), parameters (p), inputs ((size_t) i.numChannels()), outputs ((size_t) i.numChannels())
    {
    }

    TransportTimeline& transport() override { return instance.transport(); }

    // An AAX host tells the plug-in no block size: JUCE's wrapper prepares
    // for 1024 samples and again for any larger block it meets.
    void prepare (double sampleRate, int maximumBlockSize) override
    {
        instance.setSampleRate (sampleRate);
        // Passing true for avoidReallocating lets process resize input to any block up to
        // maximumBlockSize without allocating memory.
        input.setSize (instance.numChannels(), maximumBlockSize, false, false, true);
    }

    // The block must have at least as many channels as the instance, because every channel up to
    // numChannels is read and written.
    void process (juce::AudioBuffer<float>& block) override
    {
        // The callback reads its inputs and writes its outputs apart.
        const auto numSamples = block.getNumSamples();
        input.setSize (instance.numChannels(), numSamples, false, false, true);
        for (int ch = 0; ch < instance.numChannels(); ++ch)
        {
            // The input is copied first because the outputs point into the same block. Rendering
            // in place would let the callback's writes overwrite samples it has not yet read.
            input.copyFrom (ch, 0, block, ch, 0, numSamples);
            inputs[(size_t) ch] = input.getReadPointer (ch);
            outputs[(size_t) ch] = block.getWritePointer (ch);
        }

        instance.render (inputs.data(), outputs.data(), numSamples);

        // The test host records every call and keeps every posted packet for
        // its tests to read; a render keeps neither, so its memory does not
        // grow with its length.
        host.clearCalls();
        instance.clearPackets();
    }

    void apply (const ParameterSetting& setting) override { parameters.apply (setting); }

private:
    ::aaxhost::TestHost& host;
    ::aaxhost::AAXPluginInstance& instance;
    AAXParameterControl& parameters;
    juce::AudioBuffer<float> input;
    std::vector<const float*> inputs;
    std::vector<float*> outputs;
};

void openEditor (::aaxhost::AAXPluginInstance& instance, std::ostream& out)
{
    // Any failure to open, for whatever reason, is reported as a missing X display.
    if (! instance.openEditor())
        fail ("cannot open the editor: no X display (set DISPLAY, or run under xvfb-run)");

    // One idle pass runs before the size is read, so the editor has a chance to set up its window.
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

    // The input decides the instance's rate and channels; the instance
    // starts at the rate it first plays.
    std::unique_ptr<AudioInput> input;
    // A rate of zero or less means no rate was given, and the default is used. A render replaces
    // it with the rate chosen from the input.
    double rate = options.sampleRate > 0.0 ? options.sampleRate : defaultSampleRate;
    if (options.wantsRender())
    {
        input = makeInput (options, err, toolName);
        rate = renderRateFor (options, *input);
    }

    ::aaxhost::AAXPluginHost module (moduleFile.getFullPathName().toStdString());
    // Only the first effect the module registered is hosted.
    const auto& effect = module.effects().front();

    ::aaxhost::InstanceSettings settings;
    // With --run-first, the instance is created at the first run's rate. For example, a run first
    // at 44100 before a 48000 render creates the instance at 44100, and the instance changes rate
    // when it plays.
    settings.sampleRate = input != nullptr && ! options.runsFirst.empty() ? options.runsFirst.front().sampleRate : rate;
    settings.stemFormat = stemFormatFor (input != nullptr ? input->numChannels() : 2);
    auto instance = module.createInstance (settings);

    if (options.loadChunksPath.isNotEmpty())
    {
        for (const auto& chunk : readChunkFile (fileFor (options.loadChunksPath)))
            instance->setChunk (chunk);
        // Restored chunks take effect only when the instance's requests are answered, and this
        // must happen before the parameters are set.
        instance->answerRequests();
    }

    AAXParameterControl parameters (*instance);

    // This comes after any chunk restore, so --set values override the restored state.
    applySettingsAndList (parameters, options, out);

    if (options.openEditor)
        openEditor (*instance, out);

    if (input != nullptr)
    {
        const auto total = input->streamAt (rate)->lengthInSamples();
        // For example, 384000 samples at 48000 Hz give 8 seconds, which is used in the summary
        // line and by the progress display.
        const auto seconds = (double) total / rate;

        // The first registered name is shown when there is one. Otherwise the effect ID is used.
        out << "plug-in: " << (effect.names.empty() ? effect.id : effect.names.front()) << " (" << effect.id
            << ") from " << moduleFile.getFullPathName() << "\n";
        out << renderLine (options, seconds, input->numChannels(), rate) << "\n";

        RenderRecorder recorder (options, input->numChannels(), rate, total);
        AAXRenderTarget target (module.testHost(), *instance, parameters);
        runRender (target, *input, rate, options, options.timedSettings, recorder.sink(),
                   makeProgress (options, seconds, err));
        recorder.finish (out);
    }

    if (options.saveChunksPath.isNotEmpty())
    {
        const auto file = fileFor (options.saveChunksPath);
        // Runs after the render, so the saved chunks include any timed settings applied during
        // playback.
        writeChunkFile (file, instance->getAllChunks());
        out << "wrote: " << file.getFullPathName() << "\n";
    }

    // The instance is released here, before the output is flushed and before the module goes out
    // of scope.
    instance.reset();
    out.flush();
}

// Runs without creating an instance: only the module's startup, registration and shutdown entry
// points are called.
int scanModule (const juce::String& modulePath, std::ostream& out)
{
    ::aaxhost::AAXModule module (fileFor (modulePath).getFullPathName().toStdString());
    if (! module.isLoaded())
        fail ("cannot load " + modulePath + ": " + juce::String (module.error()));

    ::aaxhost::TestHost host;

    acfUInt64 sdkVersion = 0;
    module.getSDKVersion (&sdkVersion);
    char version[32];
    // The version is printed as exactly 16 uppercase hex digits, so version 1 prints as
    // 0x0000000000000001.
    std::snprintf (version, sizeof (version), "0x%016" PRIX64, static_cast<std::uint64_t> (sdkVersion));
    out << "SDK version: " << version << "\n";
    out << "ACFStartup: " << module.startup (host.unknown()) << "\n";

    IACFPluginDefinition* definition = nullptr;
    const auto registration = module.registerPlugin (host.unknown(), &definition);
    out << "ACFRegisterPlugin: " << registration << ", definition " << host.describe (definition) << "\n";
    // The definition from registration is released before shutdown, so it does not count among the
    // references printed below.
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
    // The scan passes only when registration returned zero and the module holds no host
    // references. Any leftover reference gives exit code 1 even when registration succeeded.
    return (registration == 0 && outstanding == 0) ? 0 : 1;
}

int runAAXHostCommandLine (const juce::StringArray& args, std::ostream& out, std::ostream& err)
{
    AAXHostOptions options;

    // The first lambda parses the arguments and the second runs them. Help is checked before scan,
    // and scan before a full run, so --help alone never loads a module.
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
