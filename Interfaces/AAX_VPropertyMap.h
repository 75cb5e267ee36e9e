#pragma once

#include "AAX_IACFDescription.h"
#include "AAX_IPropertyMap.h"
#include "ACF/ACFPtr.h"

#include <map>

// Wraps a host property map. Without version 3 of the host's map, the
// pointer properties 36 to 42 are kept by the wrapper itself.
class AAX_VPropertyMap : public AAX_IPropertyMap
{
public:
    // A new host map made through the host's factory; null when the host is
    // null or has no factory, a map without host interfaces when the factory is null.
    static AAX_VPropertyMap* Create (IACFUnknown* pUnkHost);
    // A map on an object that the host handed back.
    static AAX_VPropertyMap* Acquire (IACFUnknown* pUnknown);

    ~AAX_VPropertyMap() override;

    AAX_CBoolean GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const override;
    AAX_CBoolean GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const override;
    AAX_Result AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue) override;
    AAX_Result AddPointerProperty (AAX_EProperty inProperty, const char* inValue) override;
    AAX_Result AddPointerProperty (AAX_EProperty inProperty, const void* inValue) override;
    AAX_Result RemoveProperty (AAX_EProperty inProperty) override;
    AAX_Result AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad* inPluginIDs,
                                       std::uint32_t inNumPluginIDs) override;
    AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad** outPluginIDs,
                                         std::uint32_t* outNumPluginIDs) const override;
    IACFUnknown* GetHostInterface() const override;

    bool HasDescriptionHost() const noexcept { return static_cast<bool> (mIACFDescriptionHost); }

private:
    AAX_VPropertyMap() = default;

    ACFPtr<AAX_IACFPropertyMap> mIACFPropertyMap;
    ACFPtr<AAX_IACFPropertyMap_V2> mIACFPropertyMapV2;
    ACFPtr<AAX_IACFPropertyMap_V3> mIACFPropertyMapV3;
    ACFPtr<AAX_IACFDescriptionHost> mIACFDescriptionHost;
    std::map<AAX_EProperty, const void*> mLocalPointerProperties;
};
