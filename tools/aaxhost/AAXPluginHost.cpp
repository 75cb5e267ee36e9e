#include "AAXPluginHost.h"

#include "AAX_IACFEffectGUI.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_SPlugInChunk.h"
#include "AlgorithmRunner.h"
#include "ControllerObjects.h"
#include "DescriptionObjects.h"
#include "HostString.h"
#include "HostUnknownObject.h"
#include "InstanceServices.h"
#include "NativeWindow.h"

#include <cstring>

namespace aaxhost
{
namespace
{
// Answers to requests can raise new requests; a host answers a few rounds,
// not forever.
constexpr int maxAnswerRounds = 8;

// The plug-in window's size until the editor tells its own.
constexpr int defaultEditorWidth = 400;
constexpr int defaultEditorHeight = 600;

std::string resultText (const char* operation, AAX_Result result)
{
    return std::string (operation) + " gave " + std::to_string (result);
}

void check (const char* operation, AAX_Result result)
{
    if (result != AAX_SUCCESS)
        throw HostFailure (resultText (operation, result));
}

// Calls a creation procedure that the description registered: it makes an
// effect object and hands back the object's host-facing interface, which is
// its first base.
template <class Interface>
Interface* create (const RegisteredEffect& effect, AAX_CProcPtrID procedureID, const char* what)
{
    const auto found = effect.descriptor->procedures.find (procedureID);
    if (found == effect.descriptor->procedures.end() || found->second == nullptr)
        throw HostFailure (effect.id + " registered no creation procedure for its " + what);

    using Procedure = Interface* (*) ();
    Procedure procedure = nullptr;
    static_assert (sizeof (procedure) == sizeof (found->second), "function and object pointers have the same size");
    std::memcpy (&procedure, &found->second, sizeof (procedure));

    auto* object = procedure();
    if (object == nullptr)
        throw HostFailure (std::string ("the creation procedure made no ") + what);
    return object;
}

// Takes the host's reference on a newly made object, through the interface
// the host holds it by.
template <class Interface>
Interface* takeReference (Interface* object, const acfIID& iid, const char* what)
{
    void* held = nullptr;
    if (object->QueryInterface (iid, &held) != ACF_OK || held == nullptr)
        throw HostFailure (std::string ("the ") + what + " does not answer its interface");
    return static_cast<Interface*> (held);
}

std::vector<std::uint8_t> chunkBuffer (AAX_CTypeID id, std::uint32_t dataSize)
{
    std::vector<std::uint8_t> bytes (kAAX_PlugInChunkHeaderSize + dataSize, 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*> (bytes.data());
    chunk->fSize = (std::int32_t) dataSize;
    chunk->fChunkID = id;
    return bytes;
}

// A host hands the module a whole chunk: header and the size it declares.
void checkChunk (const SavedChunk& saved)
{
    if (saved.bytes.size() < kAAX_PlugInChunkHeaderSize)
        throw HostFailure ("a chunk of " + std::to_string (saved.bytes.size()) + " bytes has no room for its header");

    std::int32_t size = 0;
    std::memcpy (&size, saved.bytes.data(), sizeof (size));
    if (size < 0 || (std::size_t) size != saved.bytes.size() - kAAX_PlugInChunkHeaderSize)
        throw HostFailure ("a chunk's header declares " + std::to_string (size) + " bytes of data, it holds "
                           + std::to_string (saved.bytes.size() - kAAX_PlugInChunkHeaderSize));
}

int channelsOf (AAX_EStemFormat format) { return (int) AAX_STEM_FORMAT_CHANNEL_COUNT (format); }
} // namespace

std::vector<std::uint8_t> SavedChunk::data() const
{
    if (bytes.size() <= kAAX_PlugInChunkHeaderSize)
        return {};
    return { bytes.begin() + (std::ptrdiff_t) kAAX_PlugInChunkHeaderSize, bytes.end() };
}

//==============================================================================
AAXPluginHost::AAXPluginHost (const std::string& modulePath) : loaded (modulePath)
{
    if (! loaded.isLoaded())
        throw HostFailure ("cannot load " + modulePath + ": " + loaded.error());

    const auto startup = loaded.startup (host.unknown());
    if (startup != 0)
        throw HostFailure (resultText ("ACFStartup", startup));
    started = true;

    IACFPluginDefinition* definition = nullptr;
    const auto registration = loaded.registerPlugin (host.unknown(), &definition);
    auto* collection = dynamic_cast<CollectionObject*> (static_cast<IACFUnknown*> (definition));

    if (collection != nullptr)
        for (const auto& [id, descriptor] : collection->effects)
            registeredEffects.push_back ({ id, descriptor->names, descriptor });

    if (definition != nullptr)
        definition->Release();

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
    for (const auto& effect : registeredEffects)
        if (effectID.empty() || effect.id == effectID)
            return std::unique_ptr<AAXPluginInstance> (new AAXPluginInstance (host, effect, settings));

    throw HostFailure ("the module registered no effect " + effectID);
}

std::int32_t AAXPluginHost::canUnloadNow() { return loaded.canUnloadNow (host.unknown()); }

//==============================================================================
AAXPluginInstance::AAXPluginInstance (TestHost& h, const RegisteredEffect& e, const InstanceSettings& s)
    : host (h), settings (s), registered (e), services (h.makeInstanceServices())
{
    const auto channels = channelsOf (settings.stemFormat);
    if (channels < 1 || channels > 2)
        throw HostFailure ("the host plays mono or stereo, not " + std::to_string (channels) + " channels");

    services.controller->sampleRate = (AAX_CSampleRate) settings.sampleRate;
    services.controller->inputStemFormat = settings.stemFormat;
    services.controller->outputStemFormat = settings.stemFormat;
    setTransport ({});

    auto* made =
        create<AAX_IACFEffectParameters_V4> (registered, kAAX_ProcPtrID_Create_EffectParameters, "effect parameters");
    effect = takeReference (made, IID_IAAXEffectParametersV4, "effect-parameters object");
    services.unknown->effectParameters = effect;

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

AAXPluginInstance::~AAXPluginInstance()
{
    closeEditor();
    runner.reset();
    effect->Uninitialize();
    services.unknown->effectParameters = nullptr;
    effect->Release();
}

int AAXPluginInstance::numChannels() const noexcept { return runner->numChannels(); }

//==============================================================================
std::vector<std::string> AAXPluginInstance::parameterIDs() const
{
    std::int32_t count = 0;
    check ("GetNumberOfParameters", effect->GetNumberOfParameters (&count));

    std::vector<std::string> ids;
    for (std::int32_t i = 0; i < count; ++i)
    {
        HostString id;
        check ("GetParameterIDFromIndex", effect->GetParameterIDFromIndex (i, &id));
        ids.push_back (id.str());
    }
    return ids;
}

std::string AAXPluginInstance::parameterName (const std::string& id) const
{
    HostString name;
    check ("GetParameterName", effect->GetParameterName (id.c_str(), &name));
    return name.str();
}

std::string AAXPluginInstance::masterBypassID() const
{
    HostString id;
    check ("GetMasterBypassParameter", effect->GetMasterBypassParameter (&id));
    return id.str();
}

double AAXPluginInstance::normalisedValue (const std::string& id) const
{
    double value = 0.0;
    check ("GetParameterNormalizedValue", effect->GetParameterNormalizedValue (id.c_str(), &value));
    return value;
}

std::string AAXPluginInstance::valueText (const std::string& id) const
{
    HostString text;
    check ("GetParameterStringFromValue",
           effect->GetParameterStringFromValue (id.c_str(), normalisedValue (id), &text, 64));
    return text.str();
}

double AAXPluginInstance::normalisedValueForText (const std::string& id, const std::string& text) const
{
    double value = 0.0;
    const HostString given (text);
    if (effect->GetParameterValueFromString (id.c_str(), &value, given) != AAX_SUCCESS)
        throw HostFailure (id + " does not take the text '" + text + "'");
    return value;
}

void AAXPluginInstance::setParameter (const std::string& id, double value)
{
    check ("UpdateParameterNormalizedValue",
           effect->UpdateParameterNormalizedValue (id.c_str(), value, AAX_eUpdateSource_Parameter));
}

void AAXPluginInstance::requestParameter (const std::string& id, double value)
{
    check ("SetParameterNormalizedValue", effect->SetParameterNormalizedValue (id.c_str(), value));
}

std::vector<std::string> AAXPluginInstance::pendingRequests() const
{
    std::vector<std::string> result;
    for (const auto& request : services.automation->pending)
    {
        switch (request.kind)
        {
            case AutomationObject::Request::touch:
                result.push_back ("Touch(" + request.id + ")");
                break;
            case AutomationObject::Request::set:
                result.push_back ("Set(" + request.id + ", " + logformat::text (request.value) + ")");
                break;
            case AutomationObject::Request::release:
                result.push_back ("Release(" + request.id + ")");
                break;
        }
    }
    return result;
}

void AAXPluginInstance::answerRequests()
{
    auto& automation = *services.automation;

    for (int round = 0; round < maxAnswerRounds && ! automation.pending.empty(); ++round)
    {
        const auto requests = std::move (automation.pending);
        automation.pending.clear();

        for (const auto& request : requests)
        {
            const auto* id = request.id.c_str();
            switch (request.kind)
            {
                case AutomationObject::Request::touch:
                    automation.touched.insert (request.id);
                    effect->UpdateParameterTouch (id, 1);
                    break;
                case AutomationObject::Request::set:
                    effect->UpdateParameterNormalizedValue (id, request.value, AAX_eUpdateSource_Parameter);
                    break;
                case AutomationObject::Request::release:
                    automation.touched.erase (request.id);
                    effect->UpdateParameterTouch (id, 0);
                    break;
            }
        }
    }
}

std::vector<std::string> AAXPluginInstance::touchedParameters() const
{
    return { services.automation->touched.begin(), services.automation->touched.end() };
}

//==============================================================================
void AAXPluginInstance::setTransport (const TransportClock::Settings& transportSettings)
{
    auto clockSettings = transportSettings;
    clockSettings.sampleRate = settings.sampleRate;
    services.transport->clock = TransportClock (clockSettings);
}

const TransportClock& AAXPluginInstance::transport() const noexcept { return services.transport->clock; }

void AAXPluginInstance::render (const float* const* inputs, float* const* outputs, int numSamples)
{
    answerRequests();
    effect->GenerateCoefficients();

    const auto& packets = services.controller->packets;
    for (; packetsDelivered < packets.size(); ++packetsDelivered)
        runner->deliver (packets[packetsDelivered]);

    runner->render (inputs, outputs, numSamples);
    services.transport->clock.advance (numSamples);
}

const std::vector<PostedPacket>& AAXPluginInstance::postedPackets() const noexcept
{
    return services.controller->packets;
}

void AAXPluginInstance::clearPackets()
{
    services.controller->packets.clear();
    packetsDelivered = 0;
}

//==============================================================================
std::vector<AAX_CTypeID> AAXPluginInstance::chunkIDs() const
{
    std::int32_t count = 0;
    check ("GetNumberOfChunks", effect->GetNumberOfChunks (&count));

    std::vector<AAX_CTypeID> ids;
    for (std::int32_t i = 0; i < count; ++i)
    {
        AAX_CTypeID id = 0;
        check ("GetChunkIDFromIndex", effect->GetChunkIDFromIndex (i, &id));
        ids.push_back (id);
    }
    return ids;
}

SavedChunk AAXPluginInstance::getChunk (AAX_CTypeID id) const
{
    std::uint32_t size = 0;
    check ("GetChunkSize", effect->GetChunkSize (id, &size));

    SavedChunk saved { id, chunkBuffer (id, size) };
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*> (saved.bytes.data());
    check ("GetChunk", effect->GetChunk (id, chunk));

    if (chunk->fSize < 0 || (std::uint32_t) chunk->fSize > size)
        throw HostFailure ("GetChunk wrote " + std::to_string (chunk->fSize) + " bytes into room for "
                           + std::to_string (size));

    saved.bytes.resize (kAAX_PlugInChunkHeaderSize + (std::size_t) chunk->fSize);
    return saved;
}

std::vector<SavedChunk> AAXPluginInstance::getAllChunks() const
{
    std::vector<SavedChunk> chunks;
    for (const auto id : chunkIDs())
        chunks.push_back (getChunk (id));
    return chunks;
}

void AAXPluginInstance::setChunk (const SavedChunk& saved)
{
    checkChunk (saved);
    check ("SetChunk", effect->SetChunk (saved.id, reinterpret_cast<const AAX_SPlugInChunk*> (saved.bytes.data())));
}

bool AAXPluginInstance::chunkMatchesState (const SavedChunk& saved) const
{
    checkChunk (saved);
    AAX_CBoolean equal = 0;
    check ("CompareActiveChunk",
           effect->CompareActiveChunk (reinterpret_cast<const AAX_SPlugInChunk*> (saved.bytes.data()), &equal));
    return equal != 0;
}

//==============================================================================
bool AAXPluginInstance::openEditor()
{
    if (isEditorOpen())
        return true;

    // As a host does: its plug-in window first, then the editor in it, the
    // window following the editor's size.
    window = std::make_unique<NativeWindow> (defaultEditorWidth, defaultEditorHeight,
                                             registered.names.empty() ? registered.id : registered.names.front());
    if (! window->isOpen())
    {
        window.reset();
        return false;
    }

    if (gui == nullptr)
    {
        auto* made = create<AAX_IACFEffectGUI> (registered, kAAX_ProcPtrID_Create_EffectGUI, "editor");
        gui = takeReference (made, IID_IAAXEffectGUIV1, "editor object");

        const auto result = gui->Initialize (static_cast<IACFUnknown*> (services.unknown));
        if (result != AAX_SUCCESS)
        {
            closeEditor();
            throw HostFailure (resultText ("the editor's Initialize", result));
        }
    }

    const auto [width, height] = editorSize();
    window->resize (width, height);
    services.viewContainer->nativeView = window->handle();
    check ("SetViewContainer", gui->SetViewContainer (static_cast<AAX_IACFViewContainer*> (services.viewContainer)));
    return true;
}

bool AAXPluginInstance::isEditorOpen() const noexcept { return window != nullptr; }

std::pair<int, int> AAXPluginInstance::editorSize() const
{
    AAX_Point size { 0.0f, 0.0f };
    if (gui != nullptr)
        gui->GetViewSize (&size);
    return { (int) size.horz, (int) size.vert };
}

std::pair<int, int> AAXPluginInstance::requestedEditorSize() const
{
    const auto& size = services.viewContainer->requestedSize;
    return { (int) size.horz, (int) size.vert };
}

std::uintptr_t AAXPluginInstance::editorWindow() const noexcept { return window != nullptr ? window->id() : 0; }

void AAXPluginInstance::idle()
{
    effect->TimerWakeup();
    if (gui != nullptr)
        gui->TimerWakeup();

    if (window != nullptr)
    {
        const auto requested = requestedEditorSize();
        if (requested.first > 0 && requested.second > 0)
            window->resize (requested.first, requested.second);
    }
}

void AAXPluginInstance::closeEditor()
{
    if (gui != nullptr)
    {
        if (services.viewContainer->nativeView != nullptr)
            gui->SetViewContainer (nullptr);

        gui->Uninitialize();
        gui->Release();
        gui = nullptr;
    }

    window.reset();
    services.viewContainer->nativeView = nullptr;
}
} // namespace aaxhost
