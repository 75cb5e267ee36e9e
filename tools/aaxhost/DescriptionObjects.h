#pragma once

// The host's objects that the module's description fills: the collection,
// effect and component descriptors, and the description host with its
// stem-format feature.

#include "AAXTestHost.h"
#include "AAX_IACFDescription.h"
#include "AAX_UIDs.h"
#include "HostObject.h"
#include "PropertyMapObject.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace aaxhost
{
// One field of the algorithm context as a component descriptor registered it.
struct ContextField
{
    enum class Kind
    {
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
    AAX_CProcessProc process = nullptr;
    AAX_CInstanceInitProc instanceInit = nullptr;
    std::map<std::int32_t, AAX_CPropertyValue> properties;

    // The property's value, or the fallback when it was not given.
    AAX_CPropertyValue property (AAX_EProperty id, AAX_CPropertyValue fallback) const
    {
        const auto found = properties.find (id);
        return found != properties.end() ? found->second : fallback;
    }
};

class FeatureInfoObject final : public HostObject, public AAX_IACFFeatureInfo
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXFeatureInfoV1)
            return static_cast<AAX_IACFFeatureInfo*> (this);
        return nullptr;
    }

    AAX_Result SupportLevel (AAX_ESupportLevel* outSupportLevel) const override
    {
        *outSupportLevel = host.options.stemFormatSupport;
        return succeed ("SupportLevel");
    }

    // The properties stay the host's: no reference is added for the caller.
    AAX_Result AcquireProperties (IACFUnknown** outProperties) override
    {
        auto& properties = host.stemFormatProperties();
        properties.values.clear();
        for (auto format : host.options.supportedStemFormats)
            properties.values[format] = AAX_eSupportLevel_Supported;
        *outProperties = static_cast<AAX_IACFPropertyMap*> (&properties);
        return succeed ("AcquireProperties");
    }
};

class DescriptionHostObject final : public HostObject, public AAX_IACFDescriptionHost, public IACFDefinition
{
public:
    DescriptionHostObject (TestHost& h, std::string n, FeatureInfoObject& feature)
        : HostObject (h, std::move (n)), stemFormatFeature (feature)
    {
    }
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXDescriptionHostV1)
            return static_cast<AAX_IACFDescriptionHost*> (this);
        if (iid == IID_IACFDefinition)
            return static_cast<IACFDefinition*> (this);
        return nullptr;
    }

    // The feature information stays the host's: no reference is added for the caller.
    AAX_Result AcquireFeatureProperties (const AAX_Feature_UID& inFeatureID, IACFUnknown** outFeature) override
    {
        record ("AcquireFeatureProperties", idName (inFeatureID));
        *outFeature = nullptr;
        if (inFeatureID != AAXATTR_ClientFeature_StemFormat)
            return AAX_ERROR_UNKNOWN_ID;
        *outFeature = static_cast<AAX_IACFFeatureInfo*> (&stemFormatFeature);
        return AAX_SUCCESS;
    }

    acfRESULT ACFMETHODCALLTYPE GetAttributeValue (const acfUID& attributeID, void*, acfUInt32 size) override
    {
        record ("GetAttributeValue", idName (attributeID), size);
        return ACF_E_NOINTERFACE;
    }

private:
    FeatureInfoObject& stemFormatFeature;
};

class ComponentDescriptorObject final : public HostObject, public AAX_IACFComponentDescriptor_V3
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXComponentDescriptorV1)
            return static_cast<AAX_IACFComponentDescriptor*> (this);
        if (iid == IID_IAAXComponentDescriptorV2)
            return static_cast<AAX_IACFComponentDescriptor_V2*> (this);
        if (iid == IID_IAAXComponentDescriptorV3)
            return static_cast<AAX_IACFComponentDescriptor_V3*> (this);
        return nullptr;
    }

    AAX_Result Clear() override
    {
        fields.clear();
        processProcedures.clear();
        return succeed ("Clear");
    }
    AAX_Result AddReservedField (AAX_CFieldIndex i, std::uint32_t type) override
    {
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
        addField (i, ContextField::Kind::dataInPort, size);
        return succeed ("AddDataInPort", i, size, type);
    }
    AAX_Result AddAuxOutputStem (AAX_CFieldIndex i, std::int32_t stemFormat, const char* stemName) override
    {
        return succeed ("AddAuxOutputStem", i, stemFormat, stemName);
    }
    AAX_Result AddPrivateData (AAX_CFieldIndex i, std::int32_t size, std::uint32_t options) override
    {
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
        record ("AddProcessProc_Native", reinterpret_cast<const void*> (proc), host.describe (properties),
                reinterpret_cast<const void*> (init), reinterpret_cast<const void*> (background));
        if (host.options.addProcessProcResult != AAX_SUCCESS)
            return host.options.addProcessProcResult;
        ProcessProcedure procedure { proc, init, {} };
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
        if (outProcID != nullptr)
            *outProcID = host.options.nextProcID++;
        return AAX_SUCCESS;
    }
    AAX_Result AddMeters (AAX_CFieldIndex i, const AAX_CTypeID*, std::uint32_t count) override
    {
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
        fields.push_back ({ index, kind, size });
    }
};

class EffectDescriptorObject final : public HostObject, public AAX_IACFEffectDescriptor_V2
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXEffectDescriptorV1)
            return static_cast<AAX_IACFEffectDescriptor*> (this);
        if (iid == IID_IAAXEffectDescriptorV2)
            return static_cast<AAX_IACFEffectDescriptor_V2*> (this);
        return nullptr;
    }

    AAX_Result AddComponent (IACFUnknown* inComponentDescriptor) override
    {
        if (auto* component = dynamic_cast<ComponentDescriptorObject*> (inComponentDescriptor))
            components.push_back (component);
        return succeed ("AddComponent", host.describe (inComponentDescriptor));
    }
    AAX_Result AddName (const char* inPlugInName) override
    {
        names.push_back (inPlugInName != nullptr ? inPlugInName : "");
        return succeed ("AddName", inPlugInName);
    }
    AAX_Result AddCategory (std::uint32_t inCategory) override
    {
        category |= inCategory;
        return succeed ("AddCategory", inCategory);
    }
    AAX_Result AddCategoryBypassParameter (std::uint32_t inCategory, AAX_CParamID inParamID) override
    {
        return succeed ("AddCategoryBypassParameter", inCategory, inParamID);
    }
    AAX_Result AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID) override
    {
        procedures[inProcID] = inProcPtr;
        return succeed ("AddProcPtr", inProcPtr, inProcID);
    }
    AAX_Result SetProperties (IACFUnknown* inProperties) override
    {
        return succeed ("SetProperties", host.describe (inProperties));
    }
    AAX_Result AddResourceInfo (AAX_EResourceType inResourceType, const char* inInfo) override
    {
        return succeed ("AddResourceInfo", inResourceType, inInfo);
    }
    AAX_Result AddMeterDescription (AAX_CTypeID inMeterID, const char* inMeterName, IACFUnknown* inProperties) override
    {
        return succeed ("AddMeterDescription", inMeterID, inMeterName, host.describe (inProperties));
    }
    AAX_Result AddControlMIDINode (AAX_CTypeID inNodeID, AAX_EMIDINodeType inNodeType, const char* inNodeName,
                                   std::uint32_t inChannelMask) override
    {
        return succeed ("AddControlMIDINode", inNodeID, inNodeType, inNodeName, inChannelMask);
    }

    // What the description registered.
    std::vector<std::string> names;
    std::uint32_t category = 0;
    std::map<AAX_CProcPtrID, void*> procedures;
    std::vector<ComponentDescriptorObject*> components;
};

class CollectionObject final : public HostObject, public AAX_IACFCollection, public IACFPluginDefinition
{
public:
    using HostObject::HostObject;

    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override
    {
        const acfRESULT result = query (iid, out);
        if (result == ACF_OK && iid == IID_IACFPluginDefinition)
            return host.options.definitionQueryResult;
        return result;
    }
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return addRef(); }
    acfUInt32 ACFMETHODCALLTYPE Release() override { return release(); }

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IAAXCollectionV1)
            return static_cast<AAX_IACFCollection*> (this);
        if (iid == IID_IACFPluginDefinition || iid == IID_IACFDefinition)
            return static_cast<IACFPluginDefinition*> (this);
        return nullptr;
    }

    AAX_Result GetHostVersion (std::uint32_t* outVersion) const override
    {
        *outVersion = 1;
        return succeed ("GetHostVersion");
    }
    AAX_Result SetSDKVersion (acfUInt64 inVersion) override { return succeed ("SetSDKVersion", inVersion); }
    AAX_Result SetPackageFlags (std::uint32_t inFlags) override { return succeed ("SetPackageFlags", inFlags); }
    AAX_Result AddPackageAlias (const char* inAlias) override { return succeed ("AddPackageAlias", inAlias); }
    AAX_Result AddEffect (const char* inEffectID, IACFUnknown* inEffectDescriptor) override
    {
        if (auto* descriptor = dynamic_cast<EffectDescriptorObject*> (inEffectDescriptor))
            effects.emplace_back (inEffectID != nullptr ? inEffectID : "", descriptor);
        return succeed ("AddEffect", inEffectID, host.describe (inEffectDescriptor));
    }
    AAX_Result SetManufacturerName (const char* inName) override { return succeed ("SetManufacturerName", inName); }
    AAX_Result AddPackageName (const char* inName) override { return succeed ("AddPackageName", inName); }
    AAX_Result SetPackageVersion (std::uint32_t inVersion) override { return succeed ("SetPackageVersion", inVersion); }
    AAX_Result SetProperties (IACFUnknown* inProperties) override
    {
        return succeed ("SetProperties", host.describe (inProperties));
    }
    acfRESULT ACFMETHODCALLTYPE GetAttributeValue (const acfUID& attributeID, void*, acfUInt32 size) override
    {
        record ("GetAttributeValue", idName (attributeID), size);
        return ACF_E_NOINTERFACE;
    }

    // The effects added, in order, with their descriptors.
    std::vector<std::pair<std::string, EffectDescriptorObject*>> effects;
};
} // namespace aaxhost
