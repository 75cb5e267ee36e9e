#pragma once

#include "acfbasetypes.h"

// {00000000-0000-0000-C000-000000000046}
inline constexpr acfIID IID_IACFUnknown = { 0x00000000,
                                            0x0000,
                                            0x0000,
                                            { 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };

// Base of every interface that crosses between host and module.
// The three operations keep this order; objects are destroyed through
// Release only, never through a pointer to an interface.
class IACFUnknown
{
public:
    virtual acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** ppOut) = 0;
    virtual acfUInt32 ACFMETHODCALLTYPE AddRef() = 0;
    virtual acfUInt32 ACFMETHODCALLTYPE Release() = 0;

protected:
    ~IACFUnknown() = default;
};

// Factory through which a host makes its own objects by class ID.
// {382B6A96-7FD0-11D6-BCFE-00306542A024}
inline constexpr acfIID IID_IACFComponentFactory = { 0x382B6A96,
                                                     0x7FD0,
                                                     0x11D6,
                                                     { 0xBC, 0xFE, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24 } };

class IACFComponentFactory : public IACFUnknown
{
public:
    virtual acfRESULT ACFMETHODCALLTYPE CreateInstance (const acfCLSID& clsid, IACFUnknown* pUnkOuter,
                                                        const acfIID& iid, void** ppOut) = 0;

protected:
    ~IACFComponentFactory() = default;
};

// Host's definition object beside its description host.
// {E51741F1-7FCF-11D6-AAC3-00306542A024}
inline constexpr acfIID IID_IACFDefinition = { 0xE51741F1,
                                               0x7FCF,
                                               0x11D6,
                                               { 0xAA, 0xC3, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24 } };

class IACFDefinition : public IACFUnknown
{
public:
    virtual acfRESULT ACFMETHODCALLTYPE GetAttributeValue (const acfUID& attributeID, void* outValue,
                                                           acfUInt32 size) = 0;

protected:
    ~IACFDefinition() = default;
};

// Plug-in definition handed back by ACFRegisterPlugin.
// {00EEF015-7FD0-11D6-8485-00306542A024}
inline constexpr acfIID IID_IACFPluginDefinition = { 0x00EEF015,
                                                     0x7FD0,
                                                     0x11D6,
                                                     { 0x84, 0x85, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24 } };

class IACFPluginDefinition : public IACFDefinition
{
protected:
    ~IACFPluginDefinition() = default;
};

// Component definition handed back by ACFRegisterComponent (the module registers none).
class IACFComponentDefinition : public IACFDefinition
{
protected:
    ~IACFComponentDefinition() = default;
};

// Class factory handed back by ACFGetClassFactory (the module offers none).
class IACFClassFactory : public IACFUnknown
{
public:
    virtual acfRESULT ACFMETHODCALLTYPE CreateInstance (IACFUnknown* pUnkHost, IACFUnknown* pUnkOuter,
                                                        const acfIID& iid, void** ppOut) = 0;

protected:
    ~IACFClassFactory() = default;
};
