/*
 * Holds one feature's ID together with the host's feature info interface. It forwards the support
 * level query and wraps the feature's property map in a new AAX_VPropertyMap for the caller.
 */
#include "AAX_VFeatureInfo.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VUtils.h"

AAX_VFeatureInfo::AAX_VFeatureInfo (const AAX_Feature_UID& inFeatureID, IACFUnknown* pUnknown)
    : mFeatureID (inFeatureID)
{
    mIACFFeatureInfo.query (pUnknown, IID_IAAXFeatureInfoV1);
}

AAX_VFeatureInfo::~AAX_VFeatureInfo() = default;

AAX_Result AAX_VFeatureInfo::SupportLevel (AAX_ESupportLevel& oSupportLevel) const
{
    AAX_FORWARD (mIACFFeatureInfo, AAX_ERROR_NULL_OBJECT, SupportLevel (&oSupportLevel));
}

const AAX_IPropertyMap* AAX_VFeatureInfo::AcquireProperties() const
{
    if (! mIACFFeatureInfo)
        return nullptr;
    IACFUnknown* properties = nullptr;
    if (mIACFFeatureInfo->AcquireProperties (&properties) != AAX_SUCCESS || properties == nullptr)
        return nullptr;
    // Acquire queries every property map version from the host's object, unlike Create, which
    // makes a fresh map.
    return AAX_VPropertyMap::Acquire (properties);
}

const AAX_Feature_UID& AAX_VFeatureInfo::ID() const { return mFeatureID; }
