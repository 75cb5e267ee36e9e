#pragma once

// Helpers shared by the host-interface wrappers.

#include "ACF/ACFPtr.h"

#include <cstdint>

// Forwards to a host interface version, or returns the null result without
// calling the host when the host lacks that version.
#define AAX_FORWARD(pointer, nullResult, call)                                                                         \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(pointer))                                                                                                \
            return nullResult;                                                                                         \
        return (pointer)->call;                                                                                        \
    } while (false)

namespace AAX_VUtils
{
// Asks the host unknown for its component factory. Returns the query's
// result; the factory stays null when the host does not answer.
inline acfRESULT QueryFactory (IACFUnknown* pUnkHost, ACFPtr<IACFComponentFactory>& outFactory)
{
    if (pUnkHost == nullptr)
        return ACF_E_POINTER;
    return outFactory.query (pUnkHost, IID_IACFComponentFactory);
}

// Has the factory create a host object of class `clsid`, asked for `iid`.
// A failed creation leaves `outObject` null.
template <class T>
void CreateInstance (IACFComponentFactory* factory, const acfCLSID& clsid, const acfIID& iid, ACFPtr<T>& outObject)
{
    if (factory == nullptr)
        return;
    void* out = nullptr;
    if (factory->CreateInstance (clsid, nullptr, iid, &out) == ACF_OK && out != nullptr)
        outObject.attach (static_cast<T*> (out));
}

// The usual construction through the factory: nothing when the host has no
// factory, the bare integer ACF_E_POINTER when its factory is null.
template <class T>
void CreateThroughFactory (IACFUnknown* pUnkHost, const acfCLSID& clsid, const acfIID& iid, ACFPtr<T>& outObject)
{
    ACFPtr<IACFComponentFactory> factory;
    if (QueryFactory (pUnkHost, factory) != ACF_OK)
        return;
    if (!factory)
        throw static_cast<std::int32_t> (ACF_E_POINTER);
    CreateInstance (factory.get(), clsid, iid, outObject);
}
} // namespace AAX_VUtils
