/*
 * Wraps a host description object so the plug-in can ask for a feature's properties by ID and
 * receive them as a new AAX_VFeatureInfo that the caller owns.
 */
#include "AAX_VDescriptionHost.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VFeatureInfo.h"

AAX_VDescriptionHost::AAX_VDescriptionHost (IACFUnknown* pUnknown)
{
    mIACFDescriptionHost.query (pUnknown, IID_IAAXDescriptionHostV1);
    mIACFDefinition.query (pUnknown, IID_IACFDefinition);
}

AAX_VDescriptionHost::~AAX_VDescriptionHost() = default;

const AAX_IFeatureInfo* AAX_VDescriptionHost::AcquireFeatureProperties (const AAX_Feature_UID& inFeatureID) const
{
    if (! mIACFDescriptionHost)
        return nullptr;
    IACFUnknown* featureInfo = nullptr;
    // A failed call and a null object both give null, so callers need only test the pointer.
    if (mIACFDescriptionHost->AcquireFeatureProperties (inFeatureID, &featureInfo) != AAX_SUCCESS
        || featureInfo == nullptr)
        return nullptr;
    return new AAX_VFeatureInfo (inFeatureID, featureInfo);
}
