#pragma once

// Helpers shared by the host-interface wrappers.

#include "AAX_IPropertyMap.h"
#include "AAX_VPropertyMap.h"
#include "ACF/ACFPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

// Forwards to a host interface version, or returns the null result without
// calling the host when the host lacks that version.
#define AAX_FORWARD(pointer, nullResult, call)                                                                         \
    do                                                                                                                 \
    {                                                                                                                  \
        if (! (pointer))                                                                                               \
            return nullResult;                                                                                         \
        return (pointer)->call;                                                                                        \
    } while (false)

namespace AAX_VUtils
{
// Asks the host unknown for its component factory. Returns the query's
// result; the factory stays null when the host does not answer.
inline acfRESULT QueryFactory (IACFUnknown* pUnkHost, ACFPtr<IACFComponentFactory>& outFactory)
{
    return outFactory.query (pUnkHost, IID_IACFComponentFactory);
}

// Asks the host unknown for a factory that it must have. False when the host
// has no factory; the bare integer ACF_E_POINTER when its factory is null.
inline bool QueryRequiredFactory (IACFUnknown* pUnkHost, ACFPtr<IACFComponentFactory>& outFactory)
{
    if (QueryFactory (pUnkHost, outFactory) != ACF_OK)
        return false;
    if (! outFactory)
        throw static_cast<std::int32_t> (ACF_E_POINTER);
    return true;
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
    if (QueryRequiredFactory (pUnkHost, factory))
        CreateInstance (factory.get(), clsid, iid, outObject);
}

// The host interface that stands for a map, or null.
inline IACFUnknown* HostInterfaceOf (const AAX_IPropertyMap* map)
{
    return map != nullptr ? map->GetHostInterface() : nullptr;
}

// A new property map kept in `owner`; null when the host makes none.
inline AAX_IPropertyMap* NewOwnedPropertyMap (IACFUnknown* pUnkHost,
                                              std::vector<std::unique_ptr<AAX_VPropertyMap>>& owner)
{
    AAX_VPropertyMap* map = AAX_VPropertyMap::Create (pUnkHost);
    if (map != nullptr)
        owner.emplace_back (map);
    return map;
}
} // namespace AAX_VUtils
