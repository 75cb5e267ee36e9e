/*
 * Builds a component's description for the host: field calls such as audio ports, meters and MIDI
 * nodes pass straight to the host's descriptor interface, while procedure registration uses the
 * newest interface the host offers. A host with the third interface registers every procedure from
 * one property map in a single call; otherwise ManuallyAddProcessProcs reads the plug-in IDs and
 * procedure pointers from the map and registers native and TI procedures one at a time, stripping
 * the buffer-length property for the native one. Property maps it creates are made into
 * mPropertyMaps through NewOwnedPropertyMap.
 */
#include "AAX_VComponentDescriptor.h"

#include "AAX_Assert.h"
#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VUtils.h"

#include <algorithm>
#include <vector>

namespace
{
// Source name under which failed checks in this file are reported to the host, a fixed text
// instead of the build machine's path.
constexpr const char* kSourcePath = "Libs/AAXLibrary/source/AAX_VComponentDescriptor";

// A failed lookup and a stored null both give nullptr, so callers cannot tell a missing property
// from one set to null.
const void* PointerProperty (const AAX_IPropertyMap& map, AAX_EProperty property)
{
    const void* value = nullptr;
    if (! map.GetPointerProperty (property, &value))
        return nullptr;
    return value;
}

// A pointer property that the procedure registration needs; its absence is traced.
const void* RequiredPointerProperty (const AAX_IPropertyMap& map, AAX_EProperty property, const char* propertyName)
{
    const void* value = PointerProperty (map, property);
    // Only traced: the null is still returned and the caller goes on with it.
    if (value == nullptr)
        AAX_HostTrace (AAX_eTracePriorityHost_High,
                       "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for %s", propertyName);
    return value;
}

// Hosts without AddProcessProc do not know the buffer-length property: the
// native procedure is registered with a copy of the map that lacks it.
AAX_IPropertyMap* NativeProperties (const AAX_IComponentDescriptor& descriptor, AAX_IPropertyMap* properties)
{
    AAX_CPropertyValue value = 0;
    // A map without the buffer-length property is passed on unchanged, and no copy is made.
    if (! properties->GetProperty (AAX_eProperty_AudioBufferLength, &value))
        return properties;

    // The copy is made through the descriptor, so it is kept in mPropertyMaps and outlives this
    // call.
    AAX_IPropertyMap* copy = descriptor.DuplicatePropertyMap (properties);
    // A copy with no host interface could not reach the host, so the original map, buffer length
    // included, is used instead.
    if (copy == nullptr || copy->GetHostInterface() == nullptr)
        return properties;
    // The copy should hold the property just found in the original; if not, that is reported and
    // the original is used.
    if (! copy->GetProperty (AAX_eProperty_AudioBufferLength, &value))
    {
        AAX_ReportAssertion (kSourcePath, 89, "0 != gotPropertySuccess");
        return properties;
    }
    // A failed removal is reported, but the copy is still returned.
    if (copy->RemoveProperty (AAX_eProperty_AudioBufferLength) != AAX_SUCCESS)
        AAX_ReportAssertion (kSourcePath, 93, "AAX_SUCCESS == removeNativeAudioBufferLengthResult");
    return copy;
}
} // namespace

AAX_VComponentDescriptor::AAX_VComponentDescriptor (IACFUnknown* pUnkHost) : mUnkHost (pUnkHost)
{
    // Created through the host's factory; V2 and V3 are then queried from that same object, so
    // they exist only when the host's descriptor offers them.
    AAX_VUtils::CreateThroughFactory (pUnkHost, AAXCompatibleClassID_ComponentDescriptor, IID_IAAXComponentDescriptorV1,
                                      mIACFComponentDescriptor);
    mIACFComponentDescriptorV2.query (mIACFComponentDescriptor.get(), IID_IAAXComponentDescriptorV2);
    mIACFComponentDescriptorV3.query (mIACFComponentDescriptor.get(), IID_IAAXComponentDescriptorV3);
}

AAX_VComponentDescriptor::~AAX_VComponentDescriptor() = default;

AAX_Result AAX_VComponentDescriptor::Clear() { AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, Clear()); }

AAX_Result AAX_VComponentDescriptor::AddAudioIn (AAX_CFieldIndex inFieldIndex)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddAudioIn (inFieldIndex));
}

AAX_Result AAX_VComponentDescriptor::AddAudioOut (AAX_CFieldIndex inFieldIndex)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddAudioOut (inFieldIndex));
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength (AAX_CFieldIndex inFieldIndex)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddAudioBufferLength (inFieldIndex));
}

AAX_Result AAX_VComponentDescriptor::AddSampleRate (AAX_CFieldIndex inFieldIndex)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddSampleRate (inFieldIndex));
}

AAX_Result AAX_VComponentDescriptor::AddClock (AAX_CFieldIndex inFieldIndex)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddClock (inFieldIndex));
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn (AAX_CFieldIndex inFieldIndex)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddSideChainIn (inFieldIndex));
}

AAX_Result AAX_VComponentDescriptor::AddDataInPort (AAX_CFieldIndex inFieldIndex, std::uint32_t inPacketSize,
                                                    AAX_EDataInPortType inPortType)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT,
                 AddDataInPort (inFieldIndex, inPacketSize, inPortType));
}

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem (AAX_CFieldIndex inFieldIndex, std::int32_t inStemFormat,
                                                       const char inNameUTF8[])
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT,
                 AddAuxOutputStem (inFieldIndex, inStemFormat, inNameUTF8));
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData (AAX_CFieldIndex inFieldIndex, std::int32_t inDataSize,
                                                     std::uint32_t inOptions)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddPrivateData (inFieldIndex, inDataSize, inOptions));
}

AAX_Result AAX_VComponentDescriptor::AddTemporaryData (AAX_CFieldIndex inFieldIndex, std::uint32_t inDataElementSize)
{
    // Temporary data needs the second interface, so a host without it gets AAX_ERROR_UNIMPLEMENTED
    // instead of AAX_ERROR_NULL_OBJECT.
    AAX_FORWARD (mIACFComponentDescriptorV2, AAX_ERROR_UNIMPLEMENTED,
                 AddTemporaryData (inFieldIndex, inDataElementSize));
}

AAX_Result AAX_VComponentDescriptor::AddDmaInstance (AAX_CFieldIndex inFieldIndex, std::int32_t inDmaMode)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddDmaInstance (inFieldIndex, inDmaMode));
}

AAX_Result AAX_VComponentDescriptor::AddMeters (AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs,
                                                std::uint32_t inMeterCount)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddMeters (inFieldIndex, inMeterIDs, inMeterCount));
}

AAX_Result AAX_VComponentDescriptor::AddMIDINode (AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType,
                                                  const char inNodeName[], std::uint32_t inChannelMask)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT,
                 AddMIDINode (inFieldIndex, inNodeType, inNodeName, inChannelMask));
}

AAX_Result AAX_VComponentDescriptor::AddReservedField (AAX_CFieldIndex inFieldIndex, std::uint32_t inFieldType)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT, AddReservedField (inFieldIndex, inFieldType));
}

AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap() const
{
    return AAX_VUtils::NewOwnedPropertyMap (mUnkHost.get(), mPropertyMaps);
}

AAX_IPropertyMap* AAX_VComponentDescriptor::DuplicatePropertyMap (AAX_IPropertyMap* inPropertyMap) const
{
    // With a null source an empty new map is still returned; nullptr comes back only when no map
    // could be made.
    AAX_IPropertyMap* copy = NewPropertyMap();
    if (copy == nullptr || inPropertyMap == nullptr)
        return copy;

    // Walks every property id from AAX_eProperty_MinProp through AAX_eProperty_MaxProp inclusive,
    // copying each one the source holds.
    for (std::int32_t id = AAX_eProperty_MinProp; id <= AAX_eProperty_MaxProp; ++id)
    {
        const auto property = static_cast<AAX_EProperty> (id);
        AAX_CPropertyValue value = 0;
        const void* pointer = nullptr;
        // A property found as a number is copied as a number and not also looked up as a pointer;
        // ids held in neither form are skipped.
        if (inPropertyMap->GetProperty (property, &value))
            copy->AddProperty (property, value);
        else if (inPropertyMap->GetPointerProperty (property, &pointer))
            copy->AddPointerProperty (property, pointer);
    }
    return copy;
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native (AAX_CProcessProc inProcessProc,
                                                            AAX_IPropertyMap* inProperties,
                                                            AAX_CInstanceInitProc inInstanceInitProc,
                                                            AAX_CBackgroundProc inBackgroundProc,
                                                            AAX_CSelector* outProcID)
{
    // HostInterfaceOf hands the host its own side of the property map, not the wrapper.
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT,
                 AddProcessProc_Native (inProcessProc, AAX_VUtils::HostInterfaceOf (inProperties), inInstanceInitProc,
                                        inBackgroundProc, outProcID));
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_TI (const char inDLLFileNameUTF8[],
                                                        const char inProcessProcSymbol[],
                                                        AAX_IPropertyMap* inProperties,
                                                        const char inInstanceInitProcSymbol[],
                                                        const char inBackgroundProcSymbol[], AAX_CSelector* outProcID)
{
    AAX_FORWARD (mIACFComponentDescriptor, AAX_ERROR_NULL_OBJECT,
                 AddProcessProc_TI (inDLLFileNameUTF8, inProcessProcSymbol, AAX_VUtils::HostInterfaceOf (inProperties),
                                    inInstanceInitProcSymbol, inBackgroundProcSymbol, outProcID));
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc (AAX_IPropertyMap* inProperties, AAX_CSelector* outProcIDs,
                                                     std::int32_t inProcIDsSize)
{
    // Preferred path: the host does the whole registration from the map itself.
    if (mIACFComponentDescriptorV3)
        return mIACFComponentDescriptorV3->AddProcessProc (AAX_VUtils::HostInterfaceOf (inProperties), outProcIDs,
                                                           inProcIDsSize);
    // Fallback for hosts without the third interface; it needs the first interface and a map to
    // read from.
    if (mIACFComponentDescriptor && inProperties != nullptr)
        return ManuallyAddProcessProcs (inProperties, outProcIDs, inProcIDsSize);
    return AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::ManuallyAddProcessProcs (AAX_IPropertyMap* inProperties, AAX_CSelector* outProcIDs,
                                                              std::int32_t inProcIDsSize)
{
    // Selectors in registration order, native first and then TI, so at most two.
    std::vector<AAX_CSelector> procIDs;

    AAX_CPropertyValue value = 0;
    // value is only a scratch target: each lookup matters only for whether that ID is present.
    const bool hasNativeID = inProperties->GetProperty (AAX_eProperty_PlugInID_Native, &value) != 0;
    const bool hasAudioSuiteID = inProperties->GetProperty (AAX_eProperty_PlugInID_AudioSuite, &value) != 0;
    const bool hasTIID = inProperties->GetProperty (AAX_eProperty_PlugInID_TI, &value) != 0;

    // A native or AudioSuite ID alone is enough; both together still register just one native
    // procedure.
    if (hasNativeID || hasAudioSuiteID)
    {
        // Only the process procedure is required; instance-init and background procedures may be
        // absent and go on as null.
        const void* processProc =
            RequiredPointerProperty (*inProperties, AAX_eProperty_NativeProcessProc, "AAX_eProperty_NativeProcessProc");
        const void* initProc = PointerProperty (*inProperties, AAX_eProperty_NativeInstanceInitProc);
        const void* backgroundProc = PointerProperty (*inProperties, AAX_eProperty_NativeBackgroundProc);

        AAX_CSelector procID = 0;
        // The procedures are stored untyped in the map and cast back to their types here;
        // NativeProperties supplies the map, stripped of buffer length when it had one.
        const AAX_Result result =
            AddProcessProc_Native (reinterpret_cast<AAX_CProcessProc> (const_cast<void*> (processProc)),
                                   NativeProperties (*this, inProperties),
                                   reinterpret_cast<AAX_CInstanceInitProc> (const_cast<void*> (initProc)),
                                   reinterpret_cast<AAX_CBackgroundProc> (const_cast<void*> (backgroundProc)), &procID);
        // A failed registration stops here: no TI procedure is tried and outProcIDs is left
        // untouched.
        if (result != AAX_SUCCESS)
            return result;
        procIDs.push_back (procID);
    }

    if (hasTIID)
    {
        // For TI the map holds text: the DLL file name and the procedure symbol names, all read as
        // C strings.
        const auto* dllName = static_cast<const char*> (
            RequiredPointerProperty (*inProperties, AAX_eProperty_TIDLLFileName, "AAX_eProperty_TIDLLFileName"));
        const auto* processProc = static_cast<const char*> (
            RequiredPointerProperty (*inProperties, AAX_eProperty_TIProcessProc, "AAX_eProperty_TIProcessProc"));

        const auto* initProc =
            static_cast<const char*> (PointerProperty (*inProperties, AAX_eProperty_TIInstanceInitProc));
        const auto* backgroundProc =
            static_cast<const char*> (PointerProperty (*inProperties, AAX_eProperty_TIBackgroundProc));

        AAX_CSelector procID = 0;
        // The TI registration gets the original map, buffer length included.
        const AAX_Result result =
            AddProcessProc_TI (dllName, processProc, inProperties, initProc, backgroundProc, &procID);
        if (result != AAX_SUCCESS)
            return result;
        procIDs.push_back (procID);
    }

    // With no output buffer the selectors are dropped and the result is still success.
    if (outProcIDs != nullptr)
    {
        // One slot is kept for the closing 0: two selectors need inProcIDsSize of at least 3, and
        // with 2 the call fails without writing anything.
        if (static_cast<std::int64_t> (procIDs.size()) >= static_cast<std::int64_t> (inProcIDsSize))
            return AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW;
        std::copy (procIDs.begin(), procIDs.end(), outProcIDs);
        // The list ends with a 0 after the last selector.
        outProcIDs[procIDs.size()] = 0;
    }
    // A map with none of the three plug-in IDs reaches here having registered nothing; a buffer of
    // size 1 or more then holds only the 0.
    return AAX_SUCCESS;
}
