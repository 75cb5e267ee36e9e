/*
 * Declares a host-side property map that answers the V1 to V3 property map interfaces from one
 * object. It keeps plain and pointer properties in two maps, which the host can also read and fill
 * directly because they are public.
 */
#pragma once

#include "AAX_IACFDescription.h"
#include "HostObject.h"

#include <map>

namespace aaxhost
{
// A host property map; also used for the stem-format feature's properties.
class PropertyMapObject final : public HostObject, public AAX_IACFPropertyMap_V3
{
public:
    PropertyMapObject (TestHost& h, std::string n) : HostObject (h, std::move (n)) {}

    AAXHOST_UNKNOWN
    void* interfaceFor (const acfIID& iid) override;

    AAX_CBoolean GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const override;
    AAX_Result AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue) override;
    AAX_Result RemoveProperty (AAX_EProperty inProperty) override;
    AAX_Result AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad* inPluginIDs,
                                       std::uint32_t inNumPluginIDs) override;
    AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad** outPluginIDs,
                                         std::uint32_t* outNumPluginIDs) const override;
    AAX_CBoolean GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const override;
    AAX_Result AddPointerProperty (AAX_EProperty inProperty, const void* inValue) override;

    // Keyed by the property's number; adds that the host refuses never reach it.
    std::map<std::int32_t, AAX_CPropertyValue> values;
    std::map<std::int32_t, const void*> pointers;
    // Returned by RemoveProperty unless the host's option gives a failure; the property is erased
    // either way.
    AAX_Result removeResult = AAX_SUCCESS;
};
} // namespace aaxhost
