/*
 * Declares, as pure abstract IACFUnknown interfaces, the host objects a plug-in fills in while
 * describing itself. A collection takes effects, each effect descriptor takes components, names,
 * categories and procedures, and each component descriptor takes context fields and process
 * procedures. Property maps attach settings at these levels, through SetProperties or a properties
 * argument. The description host and feature info let the plug-in ask what the host supports.
 * Objects are handed between these interfaces as IACFUnknown pointers, not as their concrete
 * types, and versioned classes derive from their predecessor and only append methods.
 */
#pragma once

// The host's side of a plug-in's description: collection, description host,
// feature information, effect and component descriptors, property maps.

#include "AAX_Enums.h"
#include "ACF/acfunknown.h"

class AAX_IACFCollection : public IACFUnknown
{
public:
    // GetHostVersion is the only query on the collection; every other call here sets package data.
    virtual AAX_Result GetHostVersion (std::uint32_t* outVersion) const = 0;
    virtual AAX_Result SetSDKVersion (acfUInt64 inVersion) = 0;
    virtual AAX_Result SetPackageFlags (std::uint32_t inFlags) = 0;
    virtual AAX_Result AddPackageAlias (const char* inAlias) = 0;
    // The descriptor is typed only as IACFUnknown and is keyed by the string inEffectID.
    virtual AAX_Result AddEffect (const char* inEffectID, IACFUnknown* inEffectDescriptor) = 0;
    virtual AAX_Result SetManufacturerName (const char* inPackageManufacturer) = 0;
    virtual AAX_Result AddPackageName (const char* inPackageName) = 0;
    virtual AAX_Result SetPackageVersion (std::uint32_t inVersion) = 0;
    virtual AAX_Result SetProperties (IACFUnknown* inProperties) = 0;

protected:
    // Protected and non-virtual, as in every interface of this file, so lifetime is never ended by
    // deleting through these pointers.
    ~AAX_IACFCollection() = default;
};

class AAX_IACFDescriptionHost : public IACFUnknown
{
public:
    // Hands back the host's information on a feature; the object stays the host's.
    virtual AAX_Result AcquireFeatureProperties (const AAX_Feature_UID& inFeatureID,
                                                 IACFUnknown** outFeatureProperties) = 0;

protected:
    ~AAX_IACFDescriptionHost() = default;
};

class AAX_IACFFeatureInfo : public IACFUnknown
{
public:
    // Reports, through an out pointer, the host's level of support for the feature.
    virtual AAX_Result SupportLevel (AAX_ESupportLevel* outSupportLevel) const = 0;
    // Hands back the feature's property map; the object stays the host's.
    virtual AAX_Result AcquireProperties (IACFUnknown** outProperties) = 0;

protected:
    ~AAX_IACFFeatureInfo() = default;
};

class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
    // Components arrive as IACFUnknown, just as effects do in AAX_IACFCollection::AddEffect.
    virtual AAX_Result AddComponent (IACFUnknown* inComponentDescriptor) = 0;
    virtual AAX_Result AddName (const char* inPlugInName) = 0;
    virtual AAX_Result AddCategory (std::uint32_t inCategory) = 0;
    virtual AAX_Result AddCategoryBypassParameter (std::uint32_t inCategory, AAX_CParamID inParamID) = 0;
    // The procedure is passed as void*, so its signature is not checked here; inProcID identifies
    // which procedure it is.
    virtual AAX_Result AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID) = 0;
    virtual AAX_Result SetProperties (IACFUnknown* inProperties) = 0;
    virtual AAX_Result AddResourceInfo (AAX_EResourceType inResourceType, const char* inInfo) = 0;
    // The meter's settings come as a property map typed only as IACFUnknown.
    virtual AAX_Result AddMeterDescription (AAX_CTypeID inMeterID, const char* inMeterName,
                                            IACFUnknown* inProperties) = 0;

protected:
    ~AAX_IACFEffectDescriptor() = default;
};

class AAX_IACFEffectDescriptor_V2 : public AAX_IACFEffectDescriptor
{
public:
    // Adds a control MIDI node at the effect level, identified by node ID. In contrast,
    // AAX_IACFComponentDescriptor::AddMIDINode binds a node to a context field index.
    virtual AAX_Result AddControlMIDINode (AAX_CTypeID inNodeID, AAX_EMIDINodeType inNodeType, const char* inNodeName,
                                           std::uint32_t inChannelMask) = 0;

protected:
    ~AAX_IACFEffectDescriptor_V2() = default;
};

class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result Clear() = 0;
    virtual AAX_Result AddReservedField (AAX_CFieldIndex inFieldIndex, std::uint32_t inFieldType) = 0;
    virtual AAX_Result AddAudioIn (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddAudioOut (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddAudioBufferLength (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddSampleRate (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddClock (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddSideChainIn (AAX_CFieldIndex inFieldIndex) = 0;
    // inPacketSize fixes the packet size for this port, and inPortType selects its type.
    virtual AAX_Result AddDataInPort (AAX_CFieldIndex inFieldIndex, std::uint32_t inPacketSize,
                                      AAX_EDataInPortType inPortType) = 0;
    virtual AAX_Result AddAuxOutputStem (AAX_CFieldIndex inFieldIndex, std::int32_t inStemFormat,
                                         const char* inNameUTF8) = 0;
    virtual AAX_Result AddPrivateData (AAX_CFieldIndex inFieldIndex, std::int32_t inDataSize,
                                       std::uint32_t inOptions) = 0;
    virtual AAX_Result AddDmaInstance (AAX_CFieldIndex inFieldIndex, std::int32_t inDmaMode) = 0;
    virtual AAX_Result AddMIDINode (AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType, const char* inNodeName,
                                    std::uint32_t inChannelMask) = 0;
    // Native procedures are given as function pointers, and the host writes the procedure's
    // selector into outProcID.
    virtual AAX_Result AddProcessProc_Native (AAX_CProcessProc inProcessProc, IACFUnknown* inProperties,
                                              AAX_CInstanceInitProc inInstanceInitProc,
                                              AAX_CBackgroundProc inBackgroundProc, AAX_CSelector* outProcID) = 0;
    // TI procedures are given as a UTF-8 file name and symbol strings instead of function
    // pointers.
    virtual AAX_Result AddProcessProc_TI (const char* inDLLFileNameUTF8, const char* inProcessProcSymbol,
                                          IACFUnknown* inProperties, const char* inInstanceInitProcSymbol,
                                          const char* inBackgroundProcSymbol, AAX_CSelector* outProcID) = 0;
    // inMeterIDs points to inMeterCount meter IDs, all bound to the one field inFieldIndex.
    virtual AAX_Result AddMeters (AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs,
                                  std::uint32_t inMeterCount) = 0;

protected:
    ~AAX_IACFComponentDescriptor() = default;
};

class AAX_IACFComponentDescriptor_V2 : public AAX_IACFComponentDescriptor
{
public:
    // Version 2 adds temporary data, sized per element by inDataElementSize.
    virtual AAX_Result AddTemporaryData (AAX_CFieldIndex inFieldIndex, std::uint32_t inDataElementSize) = 0;

protected:
    ~AAX_IACFComponentDescriptor_V2() = default;
};

class AAX_IACFComponentDescriptor_V3 : public AAX_IACFComponentDescriptor_V2
{
public:
    // The caller passes an array outProcIDs together with its length in inProcIDsSize. Unlike the
    // other two forms, no procedure or symbol is passed apart from inProperties.
    virtual AAX_Result AddProcessProc (IACFUnknown* inProperties, AAX_CSelector* outProcIDs,
                                       std::int32_t inProcIDsSize) = 0;

protected:
    ~AAX_IACFComponentDescriptor_V3() = default;
};

// Identifier triad of a plug-in type, used by array-valued properties.
struct AAX_SPlugInIdentifierTriad
{
    // The three type IDs together name one plug-in type. AddPropertyWithIDArray stores an array of
    // these triads under one property.
    AAX_CTypeID mManufacturerID;
    AAX_CTypeID mProductID;
    AAX_CTypeID mPlugInID;
};

class AAX_IACFPropertyMap : public IACFUnknown
{
public:
    // The return value is an AAX_CBoolean rather than an AAX_Result, and the value itself comes
    // back through outValue.
    virtual AAX_CBoolean GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const = 0;
    virtual AAX_Result AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue) = 0;
    virtual AAX_Result RemoveProperty (AAX_EProperty inProperty) = 0;

protected:
    ~AAX_IACFPropertyMap() = default;
};

class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap
{
public:
    // Stores inNumPluginIDs triads read from inPluginIDs under the single property inProperty.
    virtual AAX_Result AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad* inPluginIDs,
                                               std::uint32_t inNumPluginIDs) = 0;
    // The caller receives a pointer to a const triad array and its count, rather than filling a
    // buffer of its own.
    virtual AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty inProperty,
                                                 const AAX_SPlugInIdentifierTriad** outPluginIDs,
                                                 std::uint32_t* outNumPluginIDs) const = 0;

protected:
    ~AAX_IACFPropertyMap_V2() = default;
};

class AAX_IACFPropertyMap_V3 : public AAX_IACFPropertyMap_V2
{
public:
    // Version 3 stores pointer-valued properties as const void*, so the map carries no type for
    // what they point to.
    virtual AAX_CBoolean GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const = 0;
    virtual AAX_Result AddPointerProperty (AAX_EProperty inProperty, const void* inValue) = 0;

protected:
    ~AAX_IACFPropertyMap_V3() = default;
};
