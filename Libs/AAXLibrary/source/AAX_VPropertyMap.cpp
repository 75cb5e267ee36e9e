/*
 * Keeps a set of plug-in properties for the host by wrapping up to three versions of its property
 * map interface plus an optional description host. Create makes a new map through the host's
 * factory, and Acquire wraps one the host already has; both return an object the caller deletes.
 * Pointer properties go to version 3 when present and otherwise to a local table limited to a
 * fixed set of IDs. Whether a description host exists decides if large stem formats are accepted.
 */
#include "AAX_VPropertyMap.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VUtils.h"

#include <set>

namespace
{
// Pointer properties that a map keeps by itself when the host's map has no version 3.
const std::set<AAX_EProperty>& LocalPointerPropertyIDs()
{
    // Built once, on the first call, as a function-local static, so every lookup reuses the same
    // set of seven IDs.
    static const std::set<AAX_EProperty> ids { AAX_eProperty_NativeProcessProc,    AAX_eProperty_NativeInstanceInitProc,
                                               AAX_eProperty_NativeBackgroundProc, AAX_eProperty_TIDLLFileName,
                                               AAX_eProperty_TIProcessProc,        AAX_eProperty_TIInstanceInitProc,
                                               AAX_eProperty_TIBackgroundProc };
    return ids;
}

// Older hosts without a description host take at most 12 channels per stem.
bool IsStemFormatRefused (AAX_EProperty property, AAX_CPropertyValue value, bool hostDescribesItself)
{
    // Only the two stem format properties are checked; every other property passes untouched.
    if (property != AAX_eProperty_InputStemFormat && property != AAX_eProperty_OutputStemFormat)
        return false;
    if (hostDescribesItself)
        return false;
    if (value == AAX_eStemFormat_Any || value == AAX_eStemFormat_Unspecified)
        return false;
    // The channel count is the upper 16 bits of the value, so a value whose high half is 16 is
    // refused and one whose high half is 8 passes.
    const auto channelCount = static_cast<std::uint16_t> (static_cast<std::uint32_t> (value) >> 16);
    return channelCount > 12;
}
} // namespace

AAX_VPropertyMap* AAX_VPropertyMap::Create (IACFUnknown* pUnkHost)
{
    ACFPtr<IACFComponentFactory> factory;
    // A failed factory query gives null, but a successful query that yields no factory still gives
    // an empty map.
    if (AAX_VUtils::QueryFactory (pUnkHost, factory) != ACF_OK)
        return nullptr;

    auto* map = new AAX_VPropertyMap();
    if (! factory)
        return map;

    AAX_VUtils::CreateInstance (factory.get(), AAXCompatibleClassID_PropertyMap, IID_IAAXPropertyMapV1,
                                map->mIACFPropertyMap);
    map->mIACFPropertyMapV2.query (map->mIACFPropertyMap.get(), IID_IAAXPropertyMapV2);
    map->mIACFPropertyMapV3.query (map->mIACFPropertyMap.get(), IID_IAAXPropertyMapV3);

    // The description host is looked for on the host first, then the factory, then the new map's
    // versions 2, 3 and 1; the first object that offers one wins.
    IACFUnknown* const descriptionHostSources[] = { pUnkHost, factory.get(), map->mIACFPropertyMapV2.get(),
                                                    map->mIACFPropertyMapV3.get(), map->mIACFPropertyMap.get() };
    for (IACFUnknown* source : descriptionHostSources)
    {
        map->mIACFDescriptionHost.query (source, IID_IAAXDescriptionHostV1);
        if (map->mIACFDescriptionHost)
            break;
    }
    return map;
}

AAX_VPropertyMap* AAX_VPropertyMap::Acquire (IACFUnknown* pUnknown)
{
    auto* map = new AAX_VPropertyMap();
    map->mIACFPropertyMap.query (pUnknown, IID_IAAXPropertyMapV1);
    map->mIACFPropertyMapV2.query (pUnknown, IID_IAAXPropertyMapV2);
    map->mIACFPropertyMapV3.query (pUnknown, IID_IAAXPropertyMapV3);
    map->mIACFDescriptionHost.query (pUnknown, IID_IAAXDescriptionHostV1);
    return map;
}

AAX_VPropertyMap::~AAX_VPropertyMap() = default;

AAX_CBoolean AAX_VPropertyMap::GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const
{
    AAX_FORWARD (mIACFPropertyMap, false, GetProperty (inProperty, outValue));
}

AAX_CBoolean AAX_VPropertyMap::GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const
{
    // Version 3 takes over entirely when present, so the local table is consulted only when the
    // host map lacks it.
    if (mIACFPropertyMapV3)
        return mIACFPropertyMapV3->GetPointerProperty (inProperty, outValue);

    const auto found = mLocalPointerProperties.find (inProperty);
    if (found == mLocalPointerProperties.end() || outValue == nullptr)
        return false;
    *outValue = found->second;
    return true;
}

AAX_Result AAX_VPropertyMap::AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue)
{
    // The stem check runs before the missing-map fallback, so a refused stem format reports
    // AAX_ERROR_PROPERTY_UNDEFINED even when no host map exists.
    if (IsStemFormatRefused (inProperty, inValue, static_cast<bool> (mIACFDescriptionHost)))
        return AAX_ERROR_PROPERTY_UNDEFINED;
    AAX_FORWARD (mIACFPropertyMap, AAX_ERROR_NULL_OBJECT, AddProperty (inProperty, inValue));
}

AAX_Result AAX_VPropertyMap::AddPointerProperty (AAX_EProperty inProperty, const char* inValue)
{
    // In the local path only the string's address is stored, so the string has to outlive this
    // map.
    return AddPointerProperty (inProperty, static_cast<const void*> (inValue));
}

AAX_Result AAX_VPropertyMap::AddPointerProperty (AAX_EProperty inProperty, const void* inValue)
{
    if (mIACFPropertyMapV3)
        return mIACFPropertyMapV3->AddPointerProperty (inProperty, inValue);

    // IDs outside the fixed set get AAX_ERROR_UNIMPLEMENTED; adding an allowed ID twice replaces
    // the earlier pointer.
    if (LocalPointerPropertyIDs().count (inProperty) == 0)
        return AAX_ERROR_UNIMPLEMENTED;
    mLocalPointerProperties[inProperty] = inValue;
    return AAX_SUCCESS;
}

AAX_Result AAX_VPropertyMap::RemoveProperty (AAX_EProperty inProperty)
{
    // Removal reaches only the host map; a pointer kept in the local table stays, and
    // GetPointerProperty still finds it.
    AAX_FORWARD (mIACFPropertyMap, AAX_ERROR_NULL_OBJECT, RemoveProperty (inProperty));
}

AAX_Result AAX_VPropertyMap::AddPropertyWithIDArray (AAX_EProperty inProperty,
                                                     const AAX_SPlugInIdentifierTriad* inPluginIDs,
                                                     std::uint32_t inNumPluginIDs)
{
    AAX_FORWARD (mIACFPropertyMapV2, AAX_ERROR_UNIMPLEMENTED,
                 AddPropertyWithIDArray (inProperty, inPluginIDs, inNumPluginIDs));
}

AAX_CBoolean AAX_VPropertyMap::GetPropertyWithIDArray (AAX_EProperty inProperty,
                                                       const AAX_SPlugInIdentifierTriad** outPluginIDs,
                                                       std::uint32_t* outNumPluginIDs) const
{
    AAX_FORWARD (mIACFPropertyMapV2, false, GetPropertyWithIDArray (inProperty, outPluginIDs, outNumPluginIDs));
}

IACFUnknown* AAX_VPropertyMap::GetHostInterface() const
{
    // The highest version present is handed out, and the result is null when none was obtained.
    if (mIACFPropertyMapV3)
        return mIACFPropertyMapV3.get();
    if (mIACFPropertyMapV2)
        return mIACFPropertyMapV2.get();
    return mIACFPropertyMap.get();
}
