#pragma once

// The host's objects that the module's description fills: the collection,
// effect and component descriptors, and the description host with its
// stem-format feature.

#include "AAXTestHost.h"
#include "AAX_IACFDescription.h"
#include "AAX_UIDs.h"
#include "HostObject.h"

namespace aaxhost
{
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
        return succeed ("AddComponent", host.describe (inComponentDescriptor));
    }
    AAX_Result AddName (const char* inPlugInName) override { return succeed ("AddName", inPlugInName); }
    AAX_Result AddCategory (std::uint32_t inCategory) override { return succeed ("AddCategory", inCategory); }
    AAX_Result AddCategoryBypassParameter (std::uint32_t inCategory, AAX_CParamID inParamID) override
    {
        return succeed ("AddCategoryBypassParameter", inCategory, inParamID);
    }
    AAX_Result AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID) override
    {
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

    AAX_Result Clear() override { return succeed ("Clear"); }
    AAX_Result AddReservedField (AAX_CFieldIndex i, std::uint32_t type) override
    {
        return succeed ("AddReservedField", i, type);
    }
    AAX_Result AddAudioIn (AAX_CFieldIndex i) override { return succeed ("AddAudioIn", i); }
    AAX_Result AddAudioOut (AAX_CFieldIndex i) override { return succeed ("AddAudioOut", i); }
    AAX_Result AddAudioBufferLength (AAX_CFieldIndex i) override { return succeed ("AddAudioBufferLength", i); }
    AAX_Result AddSampleRate (AAX_CFieldIndex i) override { return succeed ("AddSampleRate", i); }
    AAX_Result AddClock (AAX_CFieldIndex i) override { return succeed ("AddClock", i); }
    AAX_Result AddSideChainIn (AAX_CFieldIndex i) override { return succeed ("AddSideChainIn", i); }
    AAX_Result AddDataInPort (AAX_CFieldIndex i, std::uint32_t size, AAX_EDataInPortType type) override
    {
        return succeed ("AddDataInPort", i, size, type);
    }
    AAX_Result AddAuxOutputStem (AAX_CFieldIndex i, std::int32_t stemFormat, const char* stemName) override
    {
        return succeed ("AddAuxOutputStem", i, stemFormat, stemName);
    }
    AAX_Result AddPrivateData (AAX_CFieldIndex i, std::int32_t size, std::uint32_t options) override
    {
        return succeed ("AddPrivateData", i, size, options);
    }
    AAX_Result AddDmaInstance (AAX_CFieldIndex i, std::int32_t mode) override
    {
        return succeed ("AddDmaInstance", i, mode);
    }
    AAX_Result AddMIDINode (AAX_CFieldIndex i, AAX_EMIDINodeType type, const char* nodeName,
                            std::uint32_t mask) override
    {
        return succeed ("AddMIDINode", i, type, nodeName, mask);
    }
    AAX_Result AddProcessProc_Native (AAX_CProcessProc proc, IACFUnknown* properties, AAX_CInstanceInitProc init,
                                      AAX_CBackgroundProc background, AAX_CSelector* outProcID) override
    {
        record ("AddProcessProc_Native", reinterpret_cast<const void*> (proc), host.describe (properties),
                reinterpret_cast<const void*> (init), reinterpret_cast<const void*> (background));
        if (host.options.addProcessProcResult != AAX_SUCCESS)
            return host.options.addProcessProcResult;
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
        return succeed ("AddMeters", i, count);
    }
    AAX_Result AddTemporaryData (AAX_CFieldIndex i, std::uint32_t size) override
    {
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
};
} // namespace aaxhost
