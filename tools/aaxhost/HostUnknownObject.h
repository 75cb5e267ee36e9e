#pragma once

// The host's core objects: the component factory that makes every other host
// object, and the host unknowns that hand out the host's services.

#include "AAXTestHost.h"
#include "HostObject.h"

#include <string>
#include <vector>

namespace aaxhost
{
class FactoryObject final : public HostObject, public IACFComponentFactory
{
public:
    using HostObject::HostObject;
    AAXHOST_UNKNOWN

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown || iid == IID_IACFComponentFactory)
            return static_cast<IACFComponentFactory*> (this);
        return nullptr;
    }

    acfRESULT ACFMETHODCALLTYPE CreateInstance (const acfCLSID& clsid, IACFUnknown* pUnkOuter, const acfIID& iid,
                                                void** ppOut) override
    {
        record ("CreateInstance", idName (clsid), host.describe (pUnkOuter), idName (iid));
        return host.createInstance (clsid, iid, ppOut);
    }
};

// A host unknown: hands out the services it was made with (the factory, a
// controller, the transport, the automation delegate, the description host)
// and, for an instance's unknown, the instance's own effect-parameters object,
// through which the instance's editor reaches it.
class HostUnknownObject final : public HostObject, public IACFUnknown
{
public:
    HostUnknownObject (TestHost& h, std::string n, std::vector<HostObject*> servicesToOffer)
        : HostObject (h, std::move (n)), services (std::move (servicesToOffer))
    {
    }

    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override
    {
        if (iid == IID_IACFComponentFactory && host.options.nullFactory && ! host.refuses (iid))
        {
            record ("QueryInterface", idName (iid));
            *out = nullptr;
            return ACF_OK;
        }
        if (effectParameters != nullptr && isEffectParametersID (iid) && ! host.refuses (iid))
        {
            record ("QueryInterface", idName (iid));
            return effectParameters->QueryInterface (iid, out);
        }
        const acfRESULT result = query (iid, out);
        if (result != ACF_E_NOINTERFACE || host.refuses (iid))
            return result;
        return offerService (iid, out);
    }
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return addRef(); }
    acfUInt32 ACFMETHODCALLTYPE Release() override { return release(); }

    void* interfaceFor (const acfIID& iid) override
    {
        if (iid == IID_IACFUnknown)
            return static_cast<IACFUnknown*> (this);
        return nullptr;
    }

    // The instance's effect-parameters object, for an instance's unknown.
    IACFUnknown* effectParameters = nullptr;

private:
    static bool isEffectParametersID (const acfIID& iid)
    {
        return iid == IID_IAAXEffectParametersV1 || iid == IID_IAAXEffectParametersV2
               || iid == IID_IAAXEffectParametersV3 || iid == IID_IAAXEffectParametersV4;
    }

    // Interfaces of the service objects, with the reference going to the service.
    acfRESULT offerService (const acfIID& iid, void** out)
    {
        for (HostObject* service : services)
            if (void* iface = service->interfaceFor (iid))
            {
                static_cast<IACFUnknown*> (iface)->AddRef();
                *out = iface;
                return ACF_OK;
            }
        return ACF_E_NOINTERFACE;
    }

    std::vector<HostObject*> services;
};
} // namespace aaxhost
