/*
 * Declares a wrapper that puts the module's automation delegate interface over one host object. It
 * holds a counted reference through ACFPtr, which is released when the wrapper is destroyed.
 * Because ACFPtr cannot be copied, neither can the wrapper.
 */
#pragma once

#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IAutomationDelegate.h"
#include "ACF/ACFPtr.h"

// Wraps the host's automation delegate.
class AAX_VAutomationDelegate : public AAX_IAutomationDelegate
{
public:
    explicit AAX_VAutomationDelegate (IACFUnknown* pUnknown);
    ~AAX_VAutomationDelegate() override;

    AAX_Result RegisterParameter (AAX_CParamID inParameterID) override;
    AAX_Result UnregisterParameter (AAX_CParamID inParameterID) override;
    // These can be const and still call the host, because ACFPtr's operator-> is const but returns
    // a non-const pointer.
    AAX_Result PostSetValueRequest (AAX_CParamID inParameterID, double inNormalizedValue) const override;
    AAX_Result PostCurrentValue (AAX_CParamID inParameterID, double inNormalizedValue) const override;
    AAX_Result PostTouchRequest (AAX_CParamID inParameterID) override;
    AAX_Result PostReleaseRequest (AAX_CParamID inParameterID) override;
    AAX_Result GetTouchState (AAX_CParamID inParameterID, AAX_CBoolean* outTouched) override;

private:
    ACFPtr<AAX_IACFAutomationDelegate> mIAutomationDelegate;
};
