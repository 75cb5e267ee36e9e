/*
 * Declares a wrapper over the host's information on one feature, storing the feature's identifier
 * by value beside a counted reference to the host object.
 */
#pragma once

#include "AAX_IACFDescription.h"
#include "AAX_IFeatureInfo.h"
#include "ACF/ACFPtr.h"

// Wraps the host's information on one feature.
class AAX_VFeatureInfo : public AAX_IFeatureInfo
{
public:
    AAX_VFeatureInfo (const AAX_Feature_UID& inFeatureID, IACFUnknown* pUnknown);
    ~AAX_VFeatureInfo() override;

    AAX_Result SupportLevel (AAX_ESupportLevel& oSupportLevel) const override;
    const AAX_IPropertyMap* AcquireProperties() const override;
    // Returns a reference to the stored copy, so it lasts only as long as the wrapper.
    const AAX_Feature_UID& ID() const override;

private:
    AAX_Feature_UID mFeatureID;
    ACFPtr<AAX_IACFFeatureInfo> mIACFFeatureInfo;
};
