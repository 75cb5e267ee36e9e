// The seven C entry points of an AAX module. Compile this file into the
// module (it is not part of the library); everything else comes from the library.

#include "AAX_Init.h"

namespace
{
// Runs an entry point's work; nothing thrown crosses into the host.
template <class Work>
ACFRESULT CatchingAll (Work&& work)
{
    try
    {
        return work();
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}
} // namespace

ACFAPI ACFRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    return CatchingAll ([&] { return AAXRegisterPlugin (pUnkHost, ppPluginDefinition); });
}

ACFAPI ACFRegisterComponent (IACFUnknown* pUnkHost, acfUInt32 index, IACFComponentDefinition** ppComponentDefinition)
{
    return CatchingAll ([&] { return AAXRegisterComponent (pUnkHost, index, ppComponentDefinition); });
}

ACFAPI ACFGetClassFactory (IACFUnknown* pUnkHost, const acfCLSID& clsid, const acfIID& iid, void** ppOut)
{
    return CatchingAll ([&] { return AAXGetClassFactory (pUnkHost, clsid, iid, ppOut); });
}

ACFAPI ACFCanUnloadNow (IACFUnknown* pUnkHost) { return AAXCanUnloadNow (pUnkHost); }

ACFAPI ACFStartup (IACFUnknown* pUnkHost)
{
    return CatchingAll ([&] { return AAXStartup (pUnkHost); });
}

ACFAPI ACFShutdown (IACFUnknown* pUnkHost)
{
    return CatchingAll ([&] { return AAXShutdown (pUnkHost); });
}

ACFAPI ACFGetSDKVersion (acfUInt64* oSDKVersion) { return AAXGetSDKVersion (oSDKVersion); }
