/*
 * Adapts the host's automation delegate interface to the library's own. The constructor queries
 * the given unknown once for IID_IAAXAutomationDelegateV1, and each method passes its call
 * straight on through AAX_FORWARD, naming AAX_ERROR_NULL_OBJECT as the result for when that query
 * found nothing. Parameters are named by identifier, and values cross as normalized doubles.
 */
#include "AAX_VAutomationDelegate.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VUtils.h"

AAX_VAutomationDelegate::AAX_VAutomationDelegate (IACFUnknown* pUnknown)
{
    // A failed query is not reported here; the object is still made, and each method's fallback
    // result then applies.
    mIAutomationDelegate.query (pUnknown, IID_IAAXAutomationDelegateV1);
}

AAX_VAutomationDelegate::~AAX_VAutomationDelegate() = default;

AAX_Result AAX_VAutomationDelegate::RegisterParameter (AAX_CParamID inParameterID)
{
    AAX_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, RegisterParameter (inParameterID));
}

AAX_Result AAX_VAutomationDelegate::UnregisterParameter (AAX_CParamID inParameterID)
{
    AAX_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, UnregisterParameter (inParameterID));
}

AAX_Result AAX_VAutomationDelegate::PostSetValueRequest (AAX_CParamID inParameterID, double inNormalizedValue) const
{
    AAX_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, PostSetValueRequest (inParameterID, inNormalizedValue));
}

AAX_Result AAX_VAutomationDelegate::PostCurrentValue (AAX_CParamID inParameterID, double inNormalizedValue) const
{
    AAX_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, PostCurrentValue (inParameterID, inNormalizedValue));
}

AAX_Result AAX_VAutomationDelegate::PostTouchRequest (AAX_CParamID inParameterID)
{
    AAX_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, PostTouchRequest (inParameterID));
}

AAX_Result AAX_VAutomationDelegate::PostReleaseRequest (AAX_CParamID inParameterID)
{
    AAX_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, PostReleaseRequest (inParameterID));
}

AAX_Result AAX_VAutomationDelegate::GetTouchState (AAX_CParamID inParameterID, AAX_CBoolean* outTouched)
{
    AAX_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, GetTouchState (inParameterID, outTouched));
}
