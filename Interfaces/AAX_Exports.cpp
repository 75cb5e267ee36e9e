// The seven C entry points of an AAX module. Compile this file into the
// module (it is not part of the library); everything else comes from the library.

#include "AAX_Init.h"

ACFAPI ACFRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    try
    {
        return AAXRegisterPlugin (pUnkHost, ppPluginDefinition);
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFAPI ACFRegisterComponent (IACFUnknown* pUnkHost, acfUInt32 index, IACFComponentDefinition** ppComponentDefinition)
{
    try
    {
        return AAXRegisterComponent (pUnkHost, index, ppComponentDefinition);
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFAPI ACFGetClassFactory (IACFUnknown* pUnkHost, const acfCLSID& clsid, const acfIID& iid, void** ppOut)
{
    try
    {
        return AAXGetClassFactory (pUnkHost, clsid, iid, ppOut);
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFAPI ACFCanUnloadNow (IACFUnknown* pUnkHost) { return AAXCanUnloadNow (pUnkHost); }

ACFAPI ACFStartup (IACFUnknown* pUnkHost)
{
    try
    {
        return AAXStartup (pUnkHost);
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFAPI ACFShutdown (IACFUnknown* pUnkHost)
{
    try
    {
        return AAXShutdown (pUnkHost);
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFAPI ACFGetSDKVersion (acfUInt64* oSDKVersion) { return AAXGetSDKVersion (oSDKVersion); }
