/*
 * Declares a wrapper over the host's description facilities that keeps counted references to two
 * host interfaces and releases both when destroyed.
 */
#pragma once

#include "AAX_IACFDescription.h"
#include "AAX_IDescriptionHost.h"
#include "ACF/ACFPtr.h"

// Wraps the host's description facilities.
class AAX_VDescriptionHost : public AAX_IDescriptionHost
{
public:
    explicit AAX_VDescriptionHost (IACFUnknown* pUnknown);
    ~AAX_VDescriptionHost() override;

    const AAX_IFeatureInfo* AcquireFeatureProperties (const AAX_Feature_UID& inFeatureID) const override;

    // True only when the host supplied the description-host interface; HostDefinition is held
    // separately and may be null either way.
    bool Supported() const noexcept { return static_cast<bool> (mIACFDescriptionHost); }
    // A raw pointer that carries no reference of its own, so it is valid only while this wrapper
    // lives.
    IACFDefinition* HostDefinition() const noexcept { return mIACFDefinition.get(); }

private:
    ACFPtr<AAX_IACFDescriptionHost> mIACFDescriptionHost;
    ACFPtr<IACFDefinition> mIACFDefinition;
};
