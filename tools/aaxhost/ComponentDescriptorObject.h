/*
 * Records what a module's description registers for one configuration of its effect, so the
 * algorithm runner can later build the context from it. Each field call appends a ContextField
 * with its index and kind, plus a size for data ports, private and temporary blocks and meters,
 * and then returns through succeed. Nothing here checks indexes for gaps or repeats; the
 * AlgorithmRunner constructor does that. Native render callbacks are stored with a copy of their
 * property map's values, while TI and generic registrations are only logged and given proc IDs.
 * Every path that hands out a proc ID draws it from the host-wide nextProcID counter.
 */
#pragma once

// The host's component descriptor: what a module's description registers for
// one configuration of its effect, kept for the algorithm runner: the fields
// of the algorithm context and the native render callbacks.

#include "AAXTestHost.h"
#include "AAX_IACFDescription.h"
#include "AAX_UIDs.h"
#include "HostObject.h"
#include "PropertyMapObject.h"

#include <map>
#include <vector>

namespace aaxhost
{
// One field of the algorithm context as a component descriptor registered it.
struct ContextField
{
    enum class Kind
    {
        // reserved is also the default kind, and the runner leaves the context slot of such a
        // field null.
        reserved,
        audioIn,
        audioOut,
        audioBufferLength,
        sampleRate,
        clock,
        sideChainIn,
        dataInPort,
        privateData,
        temporaryData,
        meters,
        midiNode,
        dmaInstance
    };

    AAX_CFieldIndex index = 0;
    Kind kind = Kind::reserved;
    // Bytes of a data port, private or temporary block; meters: their count.
    std::uint32_t size = 0;
};

// A native render callback with the properties it was registered with.
struct ProcessProcedure
{
    // A procedure whose callback is null makes the AlgorithmRunner constructor throw.
    AAX_CProcessProc process = nullptr;
    AAX_CInstanceInitProc instanceInit = nullptr;
    // Keyed by property ID and copied from the host property map at registration, so later changes
    // to that map do not reach here.
    std::map<std::int32_t, AAX_CPropertyValue> properties;

    // The property's value, or the fallback when it was not given.
    AAX_CPropertyValue property (AAX_EProperty id, AAX_CPropertyValue fallback) const
    {
        // Example: asking for a property that was never set returns the fallback unchanged.
        const auto found = properties.find (id);
        return found != properties.end() ? found->second : fallback;
    }
};

class ComponentDescriptorObject final : public HostObject, public AAX_IACFComponentDescriptor_V3
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        // IACFUnknown and V1 share the V1 base, so createInstance's cast of the IACFUnknown answer
        // gives the V1 view.
        if (iid == IID_IACFUnknown || iid == IID_IAAXComponentDescriptorV1)
            return static_cast<AAX_IACFComponentDescriptor*> (this);
        if (iid == IID_IAAXComponentDescriptorV2)
            return static_cast<AAX_IACFComponentDescriptor_V2*> (this);
        if (iid == IID_IAAXComponentDescriptorV3)
            return static_cast<AAX_IACFComponentDescriptor_V3*> (this);
        // A null answer makes HostObject::query reply that there is no such interface.
        return nullptr;
    }

    AAX_Result Clear() override
    {
        // Dropping fields and procedures lets a description that calls Clear start this
        // configuration over.
        fields.clear();
        processProcedures.clear();
        return succeed ("Clear");
    }
    AAX_Result AddReservedField (AAX_CFieldIndex i, std::uint32_t type) override
    {
        // The field keeps its index occupied so the context has no gap; the type is not kept.
        addField (i, ContextField::Kind::reserved);
        return succeed ("AddReservedField", i, type);
    }
    AAX_Result AddAudioIn (AAX_CFieldIndex i) override
    {
        addField (i, ContextField::Kind::audioIn);
        return succeed ("AddAudioIn", i);
    }
    AAX_Result AddAudioOut (AAX_CFieldIndex i) override
    {
        addField (i, ContextField::Kind::audioOut);
        return succeed ("AddAudioOut", i);
    }
    AAX_Result AddAudioBufferLength (AAX_CFieldIndex i) override
    {
        addField (i, ContextField::Kind::audioBufferLength);
        return succeed ("AddAudioBufferLength", i);
    }
    AAX_Result AddSampleRate (AAX_CFieldIndex i) override
    {
        addField (i, ContextField::Kind::sampleRate);
        return succeed ("AddSampleRate", i);
    }
    AAX_Result AddClock (AAX_CFieldIndex i) override
    {
        addField (i, ContextField::Kind::clock);
        return succeed ("AddClock", i);
    }
    AAX_Result AddSideChainIn (AAX_CFieldIndex i) override
    {
        addField (i, ContextField::Kind::sideChainIn);
        return succeed ("AddSideChainIn", i);
    }
    AAX_Result AddDataInPort (AAX_CFieldIndex i, std::uint32_t size, AAX_EDataInPortType type) override
    {
        // The port type is logged but not kept, because the runner needs only the size.
        addField (i, ContextField::Kind::dataInPort, size);
        return succeed ("AddDataInPort", i, size, type);
    }
    AAX_Result AddAuxOutputStem (AAX_CFieldIndex i, std::int32_t stemFormat, const char* stemName) override
    {
        // Aux output stems add no context field; they only reach the log.
        return succeed ("AddAuxOutputStem", i, stemFormat, stemName);
    }
    AAX_Result AddPrivateData (AAX_CFieldIndex i, std::int32_t size, std::uint32_t options) override
    {
        // A size of zero or less is stored as 0, e.g. -8 gives an empty private block.
        addField (i, ContextField::Kind::privateData, size > 0 ? (std::uint32_t) size : 0u);
        return succeed ("AddPrivateData", i, size, options);
    }
    AAX_Result AddDmaInstance (AAX_CFieldIndex i, std::int32_t mode) override
    {
        addField (i, ContextField::Kind::dmaInstance);
        return succeed ("AddDmaInstance", i, mode);
    }
    AAX_Result AddMIDINode (AAX_CFieldIndex i, AAX_EMIDINodeType type, const char* nodeName,
                            std::uint32_t mask) override
    {
        addField (i, ContextField::Kind::midiNode);
        return succeed ("AddMIDINode", i, type, nodeName, mask);
    }
    AAX_Result AddProcessProc_Native (AAX_CProcessProc proc, IACFUnknown* properties, AAX_CInstanceInitProc init,
                                      AAX_CBackgroundProc background, AAX_CSelector* outProcID) override
    {
        // Logged before the configured result is checked, so a refused registration still appears
        // in the call log.
        record ("AddProcessProc_Native", reinterpret_cast<const void*> (proc), host.describe (properties),
                reinterpret_cast<const void*> (init), reinterpret_cast<const void*> (background));
        // A configured failure returns before anything is stored or an ID is taken, so nextProcID
        // is not advanced.
        if (host.options.addProcessProcResult != AAX_SUCCESS)
            return host.options.addProcessProcResult;
        ProcessProcedure procedure { proc, init, {} };
        // Only a host property map contributes properties; a null or foreign pointer leaves the
        // procedure's properties empty.
        if (auto* map = dynamic_cast<PropertyMapObject*> (properties))
            procedure.properties = map->values;
        processProcedures.push_back (std::move (procedure));
        if (outProcID != nullptr)
            *outProcID = host.options.nextProcID++;
        return AAX_SUCCESS;
    }
    AAX_Result AddProcessProc_TI (const char* dll, const char* processProc, IACFUnknown* properties,
                                  const char* initProc, const char* backgroundProc, AAX_CSelector* outProcID) override
    {
        record ("AddProcessProc_TI", dll, processProc, host.describe (properties), initProc, backgroundProc);
        if (host.options.addProcessProcResult != AAX_SUCCESS)
            return host.options.addProcessProcResult;
        // A TI procedure is not stored, so the runner never calls it.
        if (outProcID != nullptr)
            *outProcID = host.options.nextProcID++;
        return AAX_SUCCESS;
    }
    AAX_Result AddMeters (AAX_CFieldIndex i, const AAX_CTypeID*, std::uint32_t count) override
    {
        // The meter count is kept in size; the runner sizes its meter slots from it.
        addField (i, ContextField::Kind::meters, count);
        return succeed ("AddMeters", i, count);
    }
    AAX_Result AddTemporaryData (AAX_CFieldIndex i, std::uint32_t size) override
    {
        addField (i, ContextField::Kind::temporaryData, size);
        return succeed ("AddTemporaryData", i, size);
    }
    AAX_Result AddProcessProc (IACFUnknown* properties, AAX_CSelector* outProcIDs, std::int32_t size) override
    {
        record ("AddProcessProc", host.describe (properties), size);
        // Ignores the configured registration result, and writes only when the array has at least
        // two slots: the proc ID, then 0 after it. With a size of 1 nothing is written.
        if (outProcIDs != nullptr && size > 1)
        {
            outProcIDs[0] = host.options.nextProcID++;
            outProcIDs[1] = 0;
        }
        return AAX_SUCCESS;
    }

    // The algorithm context's fields and the native render callbacks.
    std::vector<ContextField> fields;
    std::vector<ProcessProcedure> processProcedures;

private:
    void addField (AAX_CFieldIndex index, ContextField::Kind kind, std::uint32_t size = 0)
    {
        // Repeated or out-of-order indexes are kept as given and are caught only when the runner
        // builds the context.
        fields.push_back ({ index, kind, size });
    }
};
} // namespace aaxhost
