/*
 * Declares a plain C++ automation delegate with the same seven calls as
 * AAX_IACFAutomationDelegate. It has no IACFUnknown base and has a public virtual destructor, so
 * it can be deleted through its pointer.
 */
#pragma once

#include "AAX.h"

// Requests to the host's automation system for a parameter.
class AAX_IAutomationDelegate
{
public:
    virtual ~AAX_IAutomationDelegate() = default;

    virtual AAX_Result RegisterParameter (AAX_CParamID inParameterID) = 0;
    virtual AAX_Result UnregisterParameter (AAX_CParamID inParameterID) = 0;
    virtual AAX_Result PostSetValueRequest (AAX_CParamID inParameterID, double inNormalizedValue) const = 0;
    virtual AAX_Result PostCurrentValue (AAX_CParamID inParameterID, double inNormalizedValue) const = 0;
    virtual AAX_Result PostTouchRequest (AAX_CParamID inParameterID) = 0;
    virtual AAX_Result PostReleaseRequest (AAX_CParamID inParameterID) = 0;
    virtual AAX_Result GetTouchState (AAX_CParamID inParameterID, AAX_CBoolean* outTouched) = 0;
};
