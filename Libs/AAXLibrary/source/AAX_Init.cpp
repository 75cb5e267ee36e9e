/*
 * Entry points the host calls on the module: startup stores the host unknown in AAX_CHostServices
 * and shutdown clears it, so host services are reachable only between the two calls.
 */
#include "AAX_Init.h"

#include "AAX_CHostServices.h"
#include "AAX_Errors.h"
#include "AAX_Version.h"
#include "ACF/CACFUnknown.h"

ACFRESULT AAXStartup (IACFUnknown* pUnkHost)
{
    AAX_CHostServices::Set (pUnkHost);
    return ACF_OK;
}

ACFRESULT AAXShutdown (IACFUnknown*)
{
    AAX_CHostServices::Set (nullptr);
    return ACF_OK;
}

// Returns the number of live ACF objects as the result, 0 when none remain.
ACFRESULT AAXCanUnloadNow (IACFUnknown*) { return ACFLiveObjectCount.load(); }

ACFRESULT AAXGetClassFactory (IACFUnknown*, const acfCLSID&, const acfIID&, void** ppOut)
{
    // The module offers no class factory.
    if (ppOut != nullptr)
        *ppOut = nullptr;
    // ppOut is nulled first so a caller never reads a stale pointer after the error.
    return AAX_ERROR_UNIMPLEMENTED;
}

ACFRESULT AAXRegisterComponent (IACFUnknown*, acfUInt32, IACFComponentDefinition** ppComponentDefinition)
{
    // The module registers no components.
    if (ppComponentDefinition != nullptr)
        *ppComponentDefinition = nullptr;
    return ACF_OK;
}

ACFRESULT AAXGetSDKVersion (acfUInt64* oSDKVersion)
{
    if (oSDKVersion == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oSDKVersion = AAX_SDK_VERSION;
    return ACF_OK;
}
