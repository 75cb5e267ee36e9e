/*
 * Declares the host's automation delegate as a pure abstract interface on IACFUnknown. Through it
 * a plug-in registers its parameters with the host and posts value, touch and release requests for
 * them.
 */
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

// The host's automation delegate (one version).
class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    virtual AAX_Result RegisterParameter (AAX_CParamID inParameterID) = 0;
    virtual AAX_Result UnregisterParameter (AAX_CParamID inParameterID) = 0;
    virtual AAX_Result PostSetValueRequest (AAX_CParamID inParameterID, double inNormalizedValue) const = 0;
    virtual AAX_Result PostCurrentValue (AAX_CParamID inParameterID, double inNormalizedValue) const = 0;
    virtual AAX_Result PostTouchRequest (AAX_CParamID inParameterID) = 0;
    virtual AAX_Result PostReleaseRequest (AAX_CParamID inParameterID) = 0;
    virtual AAX_Result GetTouchState (AAX_CParamID inParameterID, AAX_CBoolean* outTouched) = 0;

protected:
    // The destructor is protected and non-virtual, so no caller can delete the object through this
    // pointer.
    ~AAX_IACFAutomationDelegate() = default;
};
