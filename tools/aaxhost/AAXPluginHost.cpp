/*
 * AAXPluginHost starts a module with the TestHost's unknown, registers its plug-in and keeps each
 * effect from the returned collection. AAXPluginInstance creates an effect-parameters object,
 * initialises it with its own instance services, and builds an AlgorithmRunner for the first
 * process procedure whose stem format in and out matches the settings. Each render answers pending
 * requests, generates coefficients, delivers newly posted packets to the runner, renders, then
 * advances the transport clock. Instances hold references to the host's TestHost and its
 * registeredEffects entries, so they must be destroyed before the host.
 */
#include "AAXPluginHost.h"

#include "AAX_IACFEffectParameters.h"
#include "AlgorithmRunner.h"
#include "ControllerObjects.h"
#include "HostUnknownObject.h"
#include "InstanceServices.h"
#include "NativeWindow.h"
#include "PluginHostCalls.h"

namespace aaxhost
{
using calls::check;
using calls::resultText;

namespace
{
// For example, AAX_eStemFormat_Stereo gives 2 and mono gives 1.
int channelsOf (AAX_EStemFormat format) { return (int) AAX_STEM_FORMAT_CHANNEL_COUNT (format); }
} // namespace

//==============================================================================
AAXPluginHost::AAXPluginHost (const std::string& modulePath) : loaded (modulePath)
{
    if (! loaded.isLoaded())
        throw HostFailure ("cannot load " + modulePath + ": " + loaded.error());

    // A nonzero ACFRESULT is a failure; a throw here leaves started false, so ACFShutdown is never
    // paired with a failed startup.
    const auto startup = loaded.startup (host.unknown());
    if (startup != 0)
        throw HostFailure (resultText ("ACFStartup", startup));
    started = true;

    IACFPluginDefinition* definition = nullptr;
    const auto registration = loaded.registerPlugin (host.unknown(), &definition);
    // Effects are read only from the TestHost's own CollectionObject type; a null or foreign
    // definition gives no effects, which fails below as "registered no effect".
    auto* collection = dynamic_cast<CollectionObject*> (static_cast<IACFUnknown*> (definition));

    if (collection != nullptr)
        for (const auto& [id, descriptor] : collection->effects)
            registeredEffects.push_back ({ id, descriptor->names, descriptor });

    if (definition != nullptr)
        definition->Release();

    // Shutdown is called by hand because the destructor does not run when the constructor throws.
    if (registration != 0 || registeredEffects.empty())
    {
        loaded.shutdown (host.unknown());
        throw HostFailure (registration != 0 ? resultText ("ACFRegisterPlugin", registration)
                                             : modulePath + " registered no effect");
    }
}

AAXPluginHost::~AAXPluginHost()
{
    if (started)
        loaded.shutdown (host.unknown());
}

std::unique_ptr<AAXPluginInstance> AAXPluginHost::createInstance (const InstanceSettings& settings,
                                                                  const std::string& effectID)
{
    // An empty ID takes the first registered effect; otherwise the ID must match exactly.
    for (const auto& effect : registeredEffects)
        if (effectID.empty() || effect.id == effectID)
            return std::unique_ptr<AAXPluginInstance> (new AAXPluginInstance (host, effect, settings));

    // Reached only with a non-empty unknown ID, since the constructor refuses a module that
    // registered no effect.
    throw HostFailure ("the module registered no effect " + effectID);
}

std::int32_t AAXPluginHost::canUnloadNow() { return loaded.canUnloadNow (host.unknown()); }

//==============================================================================
AAXPluginInstance::AAXPluginInstance (TestHost& h, const RegisteredEffect& e, const InstanceSettings& s)
    : host (h), settings (s), registered (e), services (h.makeInstanceServices())
{
    // Any stem format other than 1 or 2 channels is refused before the effect is created.
    const auto channels = channelsOf (settings.stemFormat);
    if (channels < 1 || channels > 2)
        throw HostFailure ("the host plays mono or stereo, not " + std::to_string (channels) + " channels");

    // The controller gets the rate and formats, and the clock its default transport, before the
    // effect is created and initialised, so Initialize reads these values.
    services.controller->sampleRate = (AAX_CSampleRate) settings.sampleRate;
    services.controller->inputStemFormat = settings.stemFormat;
    services.controller->outputStemFormat = settings.stemFormat;
    setTransport ({});

    auto* made = calls::create<AAX_IACFEffectParameters_V4> (registered, kAAX_ProcPtrID_Create_EffectParameters,
                                                             "effect parameters");
    effect = calls::takeReference (made, IID_IAAXEffectParametersV4, "effect-parameters object");
    // Pointing the instance's unknown at the effect lets calls that come back through the instance
    // services reach it.
    services.unknown->effectParameters = effect;

    // Any failure from Initialize onward, including finding no matching component, uninitialises,
    // unlinks and releases the effect before rethrowing, because the destructor will not run for a
    // throwing constructor.
    try
    {
        check ("Initialize", effect->Initialize (static_cast<IACFUnknown*> (services.unknown)));

        // The component whose render callback plays this stem format.
        for (const auto* component : registered.descriptor->components)
            for (const auto& procedure : component->processProcedures)
                if (procedure.property (AAX_eProperty_InputStemFormat, AAX_eStemFormat_None) == settings.stemFormat
                    && procedure.property (AAX_eProperty_OutputStemFormat, AAX_eStemFormat_None) == settings.stemFormat)
                {
                    runner = std::make_unique<AlgorithmRunner> (component->fields, procedure, *effect, channels,
                                                                (float) settings.sampleRate);
                    return;
                }

        throw HostFailure (registered.id + " registered no component for " + std::to_string (channels)
                           + " channel(s) in and out");
    }
    catch (...)
    {
        effect->Uninitialize();
        services.unknown->effectParameters = nullptr;
        effect->Release();
        throw;
    }
}

// Teardown runs in reverse of setup: the editor and runner go before Uninitialize, and the unknown
// is unlinked before the last Release.
AAXPluginInstance::~AAXPluginInstance()
{
    closeEditor();
    runner.reset();
    effect->Uninitialize();
    services.unknown->effectParameters = nullptr;
    effect->Release();
}

// runner is always set once construction succeeds, so this is never called on a null runner.
int AAXPluginInstance::numChannels() const noexcept { return runner->numChannels(); }

//==============================================================================
void AAXPluginInstance::setTransport (const zelk::host::TransportSettings& transportSettings)
{
    // Replaces the clock outright, so the position restarts from the settings' start position.
    services.transport->clock = TransportClock (transportSettings, settings.sampleRate);
}

const TransportClock& AAXPluginInstance::transport() const noexcept { return services.transport->clock; }

TransportClock& AAXPluginInstance::transport() noexcept { return services.transport->clock; }

// The state chunks are captured before Uninitialize and restored after Initialize at the new rate;
// answerRequests then lands any requests the restore raised. For example, going from 48000 to
// 96000 leaves the parameters as they were, and only then are the runner and clock switched to the
// new rate.
void AAXPluginInstance::setSampleRate (double rate)
{
    if (rate == settings.sampleRate)
        return;

    const auto chunks = getAllChunks();
    check ("Uninitialize", effect->Uninitialize());

    settings.sampleRate = rate;
    services.controller->sampleRate = (AAX_CSampleRate) rate;
    check ("Initialize", effect->Initialize (static_cast<IACFUnknown*> (services.unknown)));

    for (const auto& chunk : chunks)
        setChunk (chunk);
    answerRequests();

    runner->setSampleRate ((float) rate);
    services.transport->clock.setSampleRate (rate);
}

void AAXPluginInstance::render (const float* const* inputs, float* const* outputs, int numSamples)
{
    // Pending requests are answered first, so their values are in place before
    // GenerateCoefficients posts packets for this block.
    answerRequests();
    effect->GenerateCoefficients();

    const auto& packets = services.controller->packets;
    // packetsDelivered indexes the controller's packet list, so each packet reaches the runner
    // once, however many blocks pass.
    for (; packetsDelivered < packets.size(); ++packetsDelivered)
        runner->deliver (packets[packetsDelivered]);

    runner->render (inputs, outputs, numSamples);
    // The clock advances only after the render, so each block sees the position at its own start.
    services.transport->clock.advance (numSamples);
}

const std::vector<PostedPacket>& AAXPluginInstance::postedPackets() const noexcept
{
    return services.controller->packets;
}

void AAXPluginInstance::clearPackets()
{
    // Both reset together; clearing the packets alone would leave packetsDelivered past the end
    // and skip the packets posted next.
    services.controller->packets.clear();
    packetsDelivered = 0;
}
} // namespace aaxhost
