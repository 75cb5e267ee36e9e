#pragma once

#include "AAX.h"

class AAX_IFeatureInfo;

// Asks the host what it supports while the plug-in describes itself.
class AAX_IDescriptionHost
{
public:
    virtual ~AAX_IDescriptionHost() = default;

    // The host's information on a feature, or null; the caller owns the result.
    virtual const AAX_IFeatureInfo* AcquireFeatureProperties (const AAX_Feature_UID& inFeatureID) const = 0;
};
