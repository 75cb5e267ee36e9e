/*
 * Implements the host objects that a module's description fills in: the collection, each effect
 * descriptor, and the description host with its one stem-format feature. The collection accepts
 * effect descriptors from AddEffect, and each descriptor collects components, names, categories
 * and procedure pointers. Those lists and fields are what the test reads back after registration.
 * The description host hands out the feature object, whose support level and property map come
 * from host.options. Objects that are not this host's own types are only described in the call
 * log, and their pointers are not kept.
 */
#pragma once

// The host's objects that the module's description fills: the collection,
// the effect descriptor (the component descriptor has a file of its own),
// and the description host with its stem-format feature.

#include "AAXTestHost.h"
#include "AAX_IACFDescription.h"
#include "AAX_UIDs.h"
#include "ComponentDescriptorObject.h"
#include "HostObject.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace aaxhost
{
// Answers for the stem-format feature. Both its answers come from the test host's options, so a
// test can change what the module is told it supports.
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
        // Each call rebuilds the host's map from scratch, so the property map always matches the
        // options at the time of the latest call.
        properties.values.clear();
        for (auto format : host.options.supportedStemFormats)
            properties.values[format] = AAX_eSupportLevel_Supported;
        *outProperties = static_cast<AAX_IACFPropertyMap*> (&properties);
        return succeed ("AcquireProperties");
    }
};

// Provides feature properties to the module during description. It keeps a reference to a feature
// object it does not own, so that object must outlive this one.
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

    // No attribute is ever provided. The request is recorded, the buffer is left untouched, and
    // ACF_E_NOINTERFACE is returned for every ID.
    acfRESULT ACFMETHODCALLTYPE GetAttributeValue (const acfUID& attributeID, void*, acfUInt32 size) override
    {
        record ("GetAttributeValue", idName (attributeID), size);
        return ACF_E_NOINTERFACE;
    }

private:
    FeatureInfoObject& stemFormatFeature;
};

// Collects what the module registers for one effect. The public fields are the only record of it
// beyond the call log.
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
        // Only this host's own component descriptors are kept. Any other object is still logged
        // through describe and still gets success. The stored pointer has no AddRef here.
        if (auto* component = dynamic_cast<ComponentDescriptorObject*> (inComponentDescriptor))
            components.push_back (component);
        return succeed ("AddComponent", host.describe (inComponentDescriptor));
    }
    AAX_Result AddName (const char* inPlugInName) override
    {
        // A null name is stored as an empty string, so names keeps one entry per call in the order
        // the calls were made.
        names.push_back (inPlugInName != nullptr ? inPlugInName : "");
        return succeed ("AddName", inPlugInName);
    }
    AAX_Result AddCategory (std::uint32_t inCategory) override
    {
        // Categories are combined bit by bit. Adding 0x1 and then 0x4 gives 0x5, and adding the
        // same category twice changes nothing.
        category |= inCategory;
        return succeed ("AddCategory", inCategory);
    }
    AAX_Result AddCategoryBypassParameter (std::uint32_t inCategory, AAX_CParamID inParamID) override
    {
        return succeed ("AddCategoryBypassParameter", inCategory, inParamID);
    }
    AAX_Result AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID) override
    {
        // Keyed by procedure ID, so a second pointer registered under the same ID replaces the
        // first.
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

// The module's top-level registration object. It also serves as the plug-in definition returned by
// registration.
class CollectionObject final : public HostObject, public AAX_IACFCollection, public IACFPluginDefinition
{
public:
    using HostObject::HostObject;

    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override
    {
        // query fills out as usual. For the plug-in definition ID alone, a successful lookup then
        // returns the result configured in the options, so a test can make the module see a
        // failure code while out is still set.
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
        // Both definition IDs return the same base. The configured result above applies only to
        // IID_IACFPluginDefinition.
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
        // Only this host's own descriptors are listed, each paired with its ID. A null ID becomes
        // an empty string, so a descriptor added without an ID is still kept.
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
