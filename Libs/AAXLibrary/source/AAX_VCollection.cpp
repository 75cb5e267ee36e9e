/*
 * Describes the plug-in package to the host: it creates the host's collection object through the
 * component factory, forwards package name, manufacturer, version and properties to it, and adds
 * effects whose descriptors it made itself. Descriptors it creates are kept in mEffectDescriptors
 * and property maps are made into mPropertyMaps, so both last as long as the collection.
 */
#include "AAX_VCollection.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VUtils.h"

AAX_VCollection::AAX_VCollection (IACFUnknown* pUnkHost) : mUnkHost (pUnkHost), mDescriptionHost (pUnkHost)
{
    // When the factory yields nothing mIACFCollection stays empty, and AddEffect and the
    // forwarding methods answer AAX_ERROR_NULL_OBJECT.
    AAX_VUtils::CreateThroughFactory (pUnkHost, AAXCompatibleClassID_Collection, IID_IAAXCollectionV1, mIACFCollection);
}

AAX_VCollection::~AAX_VCollection() = default;

AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
    // Each descriptor is held on the heap, so its pointer stays valid when the vector grows.
    mEffectDescriptors.push_back (std::make_unique<AAX_VEffectDescriptor> (mUnkHost.get()));
    return mEffectDescriptors.back().get();
}

AAX_Result AAX_VCollection::AddEffect (const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor)
{
    // Only this library's AAX_VEffectDescriptor passes, since the host needs the interface it
    // wraps; any other descriptor, or null, gives AAX_ERROR_NULL_OBJECT.
    auto* descriptor = dynamic_cast<AAX_VEffectDescriptor*> (inEffectDescriptor);
    if (! mIACFCollection || descriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return mIACFCollection->AddEffect (inEffectID, descriptor->GetIUnknown());
}

AAX_Result AAX_VCollection::SetManufacturerName (const char* inPackageManufacturer)
{
    AAX_FORWARD (mIACFCollection, AAX_ERROR_NULL_OBJECT, SetManufacturerName (inPackageManufacturer));
}

AAX_Result AAX_VCollection::AddPackageName (const char* inPackageName)
{
    AAX_FORWARD (mIACFCollection, AAX_ERROR_NULL_OBJECT, AddPackageName (inPackageName));
}

AAX_Result AAX_VCollection::SetPackageVersion (std::uint32_t inVersion)
{
    AAX_FORWARD (mIACFCollection, AAX_ERROR_NULL_OBJECT, SetPackageVersion (inVersion));
}

AAX_IPropertyMap* AAX_VCollection::NewPropertyMap()
{
    return AAX_VUtils::NewOwnedPropertyMap (mUnkHost.get(), mPropertyMaps);
}

AAX_Result AAX_VCollection::SetProperties (AAX_IPropertyMap* inProperties)
{
    AAX_FORWARD (mIACFCollection, AAX_ERROR_NULL_OBJECT, SetProperties (AAX_VUtils::HostInterfaceOf (inProperties)));
}

const AAX_IDescriptionHost* AAX_VCollection::DescriptionHost() const
{
    // nullptr when the host lacks the description-host interface, so callers must check before
    // use.
    return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

AAX_IDescriptionHost* AAX_VCollection::DescriptionHost()
{
    return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

IACFDefinition* AAX_VCollection::HostDefinition() const { return mDescriptionHost.HostDefinition(); }
