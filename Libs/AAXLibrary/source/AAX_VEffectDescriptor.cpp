/*
 * Builds an effect description for the host: the constructor creates the host-side descriptor
 * through the factory, and each Add call forwards to it. Component descriptors made here are owned
 * by this object. The pointers handed out stay valid until this object is destroyed and are not
 * the caller's to delete.
 */
#include "AAX_VEffectDescriptor.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VUtils.h"

// mUnkHost is kept so that component descriptors and property maps created later are built against
// the same host.
AAX_VEffectDescriptor::AAX_VEffectDescriptor (IACFUnknown* pUnkHost) : mUnkHost (pUnkHost)
{
    AAX_VUtils::CreateThroughFactory (pUnkHost, AAXCompatibleClassID_EffectDescriptor, IID_IAAXEffectDescriptorV1,
                                      mIACFEffectDescriptor);
    // Version 2 is queried from the created descriptor, not from the host; if creation failed,
    // both members stay empty.
    mIACFEffectDescriptorV2.query (mIACFEffectDescriptor.get(), IID_IAAXEffectDescriptorV2);
}

AAX_VEffectDescriptor::~AAX_VEffectDescriptor() = default;

AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
    // Each descriptor sits in a unique_ptr, so growing the vector moves only the pointers and
    // earlier returned addresses stay valid.
    mComponentDescriptors.push_back (std::make_unique<AAX_VComponentDescriptor> (mUnkHost.get()));
    return mComponentDescriptors.back().get();
}

AAX_Result AAX_VEffectDescriptor::AddComponent (AAX_IComponentDescriptor* inComponentDescriptor)
{
    // Only descriptors of the concrete AAX_VComponentDescriptor type can be unwrapped; any other
    // implementation reaches the host as a null component.
    auto* component = dynamic_cast<AAX_VComponentDescriptor*> (inComponentDescriptor);
    AAX_FORWARD (mIACFEffectDescriptor, AAX_ERROR_NULL_OBJECT,
                 AddComponent (component != nullptr ? component->GetIUnknown() : nullptr));
}

AAX_Result AAX_VEffectDescriptor::AddName (const char* inPlugInName)
{
    AAX_FORWARD (mIACFEffectDescriptor, AAX_ERROR_NULL_OBJECT, AddName (inPlugInName));
}

AAX_Result AAX_VEffectDescriptor::AddCategory (std::uint32_t inCategory)
{
    AAX_FORWARD (mIACFEffectDescriptor, AAX_ERROR_NULL_OBJECT, AddCategory (inCategory));
}

AAX_Result AAX_VEffectDescriptor::AddCategoryBypassParameter (std::uint32_t inCategory, AAX_CParamID inParamID)
{
    AAX_FORWARD (mIACFEffectDescriptor, AAX_ERROR_NULL_OBJECT, AddCategoryBypassParameter (inCategory, inParamID));
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr (void* inProcPtr, AAX_CProcPtrID inProcID)
{
    AAX_FORWARD (mIACFEffectDescriptor, AAX_ERROR_NULL_OBJECT, AddProcPtr (inProcPtr, inProcID));
}

AAX_IPropertyMap* AAX_VEffectDescriptor::NewPropertyMap()
{
    return AAX_VUtils::NewOwnedPropertyMap (mUnkHost.get(), mPropertyMaps);
}

AAX_Result AAX_VEffectDescriptor::SetProperties (AAX_IPropertyMap* inProperties)
{
    AAX_FORWARD (mIACFEffectDescriptor, AAX_ERROR_NULL_OBJECT,
                 SetProperties (AAX_VUtils::HostInterfaceOf (inProperties)));
}

AAX_Result AAX_VEffectDescriptor::AddResourceInfo (AAX_EResourceType inResourceType, const char* inInfo)
{
    AAX_FORWARD (mIACFEffectDescriptor, AAX_ERROR_NULL_OBJECT, AddResourceInfo (inResourceType, inInfo));
}

AAX_Result AAX_VEffectDescriptor::AddMeterDescription (AAX_CTypeID inMeterID, const char* inMeterName,
                                                       AAX_IPropertyMap* inProperties)
{
    AAX_FORWARD (mIACFEffectDescriptor, AAX_ERROR_NULL_OBJECT,
                 AddMeterDescription (inMeterID, inMeterName, AAX_VUtils::HostInterfaceOf (inProperties)));
}

AAX_Result AAX_VEffectDescriptor::AddControlMIDINode (AAX_CTypeID inNodeID, AAX_EMIDINodeType inNodeType,
                                                      const char inNodeName[], std::uint32_t inChannelMask)
{
    // MIDI control nodes need version 2 of the descriptor and report AAX_ERROR_UNIMPLEMENTED
    // without it.
    AAX_FORWARD (mIACFEffectDescriptorV2, AAX_ERROR_UNIMPLEMENTED,
                 AddControlMIDINode (inNodeID, inNodeType, inNodeName, inChannelMask));
}
