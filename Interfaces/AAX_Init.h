#pragma once

// The module's side of the seven ACF exports (see AAX_Exports.cpp).

#include "AAX.h"
#include "ACF/acfunknown.h"

class AAX_ICollection;

// The module's description entry, supplied by the plug-in: fills the collection.
AAX_Result GetEffectDescriptions (AAX_ICollection* outCollection);

ACFRESULT AAXStartup (IACFUnknown* pUnkHost);
ACFRESULT AAXShutdown (IACFUnknown* pUnkHost);
ACFRESULT AAXCanUnloadNow (IACFUnknown* pUnkHost);
ACFRESULT AAXGetClassFactory (IACFUnknown* pUnkHost, const acfCLSID& clsid, const acfIID& iid, void** ppOut);
ACFRESULT AAXRegisterComponent (IACFUnknown* pUnkHost, acfUInt32 index,
                                IACFComponentDefinition** ppComponentDefinition);
ACFRESULT AAXGetSDKVersion (acfUInt64* oSDKVersion);

// Runs the description entry against the host's collection and hands back
// the host's plug-in definition. Stops and traces every exception.
AAX_Result AAXRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition);
