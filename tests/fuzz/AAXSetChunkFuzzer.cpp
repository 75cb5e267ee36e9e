// libFuzzer target: any bytes as the 'elck' state chunk (the 56-byte header,
// then the data area) that a host hands to the effect-parameters object.
//
// The effect carries the plug-in's parameters, registered as the framework's
// wrapper registers them, on the AAX test host. CompareActiveChunk and
// SetChunk read the chunk without leaving its data area; once the host has
// answered the value requests every parameter holds a value in range, and the
// state the effect then saves is the same when saved again, equals its own
// state and restores into a fresh instance byte for byte.

#include "AAXFuzzChunk.h"
#include "AAXTestHost.h"
#include "EffectTestObjects.h"
#include "FuzzFinding.h"
#include "FuzzRig.h"
#include "HostUnknownObject.h"
#include "InstanceServices.h"
#include "ScopedHostServices.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using zelk::fuzz::ExactChunk;

constexpr AAX_CTypeID kElck = 0x656C636B; // 'elck'

using zelk::fuzz::finding;

// The plug-in's parameters as the framework's wrapper publishes them: its
// identifier, default and number of steps, then the master bypass.
const std::vector<aaxtest::ParameterSpec>& zelkParameterSpecs()
{
    static const std::vector<std::string> ids = []
    {
        std::vector<std::string> result;
        for (auto* parameter : zelk::fuzz::FuzzRig::get().plugin().getParameters())
            if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                result.push_back (withID->paramID.toStdString());
        return result;
    }();
    static const std::vector<aaxtest::ParameterSpec> specs = []
    {
        std::vector<aaxtest::ParameterSpec> result;
        const auto& parameters = zelk::fuzz::FuzzRig::get().plugin().getParameters();
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            const auto* parameter = parameters[static_cast<int> (i)];
            result.push_back ({ ids[i].c_str(), parameter->getDefaultValue(),
                                static_cast<std::uint32_t> (parameter->getNumSteps()) });
        }
        result.push_back ({ cDefaultMasterBypassID, 0.0f, 2 });
        return result;
    }();
    return specs;
}

// One effect instance on its own test host, initialised as a host does it.
struct Instance
{
    Instance()
    {
        effect->specs = zelkParameterSpecs();
        if (effect->Initialize (services.unknown) != AAX_SUCCESS)
            finding ("Initialize failed");
    }

    ~Instance() { effect->Uninitialize(); }

    // The host lands every requested value, as it does between render calls.
    void answerRequests()
    {
        for (int round = 0; round < 4 && ! services.automation->pending.empty(); ++round)
        {
            const auto requests = std::move (services.automation->pending);
            services.automation->pending.clear();
            for (const auto& request : requests)
                if (request.kind == aaxhost::AutomationObject::Request::set)
                    effect->UpdateParameterNormalizedValue (request.id.c_str(), request.value,
                                                            AAX_eUpdateSource_Parameter);
        }
        host.clearCalls();
    }

    void checkValuesInRange() const
    {
        for (const auto& spec : effect->specs)
        {
            double value = -1.0;
            if (effect->GetParameterNormalizedValue (spec.id, &value) != AAX_SUCCESS)
                finding ("a parameter has no value");
            if (! std::isfinite (value) || value < 0.0 || value > 1.0)
            {
                std::fprintf (stderr, "%s = %g\n", spec.id, value);
                finding ("a parameter's normalised value is not finite or out of range");
            }
        }
    }

    // The controls chunk, as a host saves it: the size, then the chunk into
    // an allocation of exactly that size.
    std::unique_ptr<ExactChunk> save() const
    {
        std::uint32_t size = 0;
        if (effect->GetChunkSize (kElck, &size) != AAX_SUCCESS)
            finding ("GetChunkSize failed");
        auto chunk = std::make_unique<ExactChunk> (size);
        chunk->get()->fChunkID = kElck;
        if (effect->GetChunk (kElck, chunk->get()) != AAX_SUCCESS)
            finding ("GetChunk failed");
        if (chunk->get()->fSize != static_cast<std::int32_t> (size))
            finding ("GetChunk wrote another size than GetChunkSize gave");
        return chunk;
    }

    bool sameState (const AAX_SPlugInChunk* chunk) const
    {
        AAX_CBoolean equal = 0;
        if (effect->CompareActiveChunk (chunk, &equal) != AAX_SUCCESS)
            finding ("CompareActiveChunk failed");
        return equal != 0;
    }

    aaxhost::TestHost host;
    ScopedHostServices hostServices { host };
    aaxhost::TestHost::InstanceServices services { host.makeInstanceServices() };
    aaxtest::Held<aaxtest::TestEffect> effect { new aaxtest::TestEffect() };
};

bool sameBytes (ExactChunk& a, ExactChunk& b)
{
    const auto size = a.get()->fSize;
    return size == b.get()->fSize
           && std::memcmp (a.bytes.get(), b.bytes.get(), kAAX_PlugInChunkHeaderSize + static_cast<std::size_t> (size))
                  == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto input = zelk::fuzz::chunkFromInput (data, size);
    if (input == nullptr)
        return 0;
    input->get()->fChunkID = kElck;

    Instance instance;
    instance.sameState (input->get());
    if (instance.effect->SetChunk (kElck, input->get()) != AAX_SUCCESS)
        finding ("SetChunk failed");
    instance.answerRequests();
    instance.checkValuesInRange();
    instance.sameState (input->get());

    const auto saved = instance.save();
    if (! sameBytes (*saved, *instance.save()))
        finding ("saving twice gave two chunks");
    if (! instance.sameState (saved->get()))
        finding ("the saved chunk differs from the state it was saved from");

    Instance fresh;
    if (fresh.effect->SetChunk (kElck, saved->get()) != AAX_SUCCESS)
        finding ("SetChunk of a saved chunk failed");
    fresh.answerRequests();
    if (! sameBytes (*saved, *fresh.save()))
        finding ("the saved chunk restored into a fresh instance saves differently");
    return 0;
}
