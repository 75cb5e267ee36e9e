#pragma once

#include "AAX_IACFDescription.h"
#include "AAX_ICollection.h"
#include "AAX_VDescriptionHost.h"
#include "ACF/ACFPtr.h"

#include <memory>
#include <vector>

class AAX_VEffectDescriptor;
class AAX_VPropertyMap;

// Wraps the host's collection for one registration; owns the whole
// description tree it hands out. Throws the bare integer ACF_E_POINTER when
// the host's factory is null.
class AAX_VCollection : public AAX_ICollection
{
public:
    explicit AAX_VCollection (IACFUnknown* pUnkHost);
    ~AAX_VCollection() override;

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect (const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor) override;
    AAX_Result SetManufacturerName (const char* inPackageManufacturer) override;
    AAX_Result AddPackageName (const char* inPackageName) override;
    AAX_Result SetPackageVersion (std::uint32_t inVersion) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties (AAX_IPropertyMap* inProperties) override;
    const AAX_IDescriptionHost* DescriptionHost() const override;
    AAX_IDescriptionHost* DescriptionHost() override;
    IACFDefinition* HostDefinition() const override;

    // The host's collection object, without a reference; null when the host made none.
    AAX_IACFCollection* GetIUnknown() const noexcept { return mIACFCollection.get(); }

private:
    ACFPtr<IACFUnknown> mUnkHost;
    AAX_VDescriptionHost mDescriptionHost;
    ACFPtr<AAX_IACFCollection> mIACFCollection;
    // Destroyed in reverse: the descriptors go first, then the maps, then the host's collection.
    std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
    std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mEffectDescriptors;
};
