#pragma once

// The class interface of an effect-parameters object: every operation the
// host calls through the four versions of AAX_IACFEffectParameters.

#include "AAX_IACFEffectParameters.h"

// Identifier of the bypass parameter that hosts look for.
inline constexpr const char* cDefaultMasterBypassID = "MasterBypassID";

class AAX_IEffectParameters : public AAX_IACFEffectParameters_V4
{
protected:
    ~AAX_IEffectParameters() = default;
};
