#pragma once

#include "acfunknown.h"

#include <atomic>

// Module-wide number of live CACFUnknown objects; 0 means the module may be unloaded.
extern std::atomic<acfSInt32> ACFLiveObjectCount;

// Reference-counted base of the module's objects. The object's interface
// calls are delegated to its outer unknown, which is always its own inner
// unknown: no object is ever aggregated into another.
class CACFUnknown
{
public:
    CACFUnknown();
    virtual ~CACFUnknown();

    virtual acfRESULT Initialize() { return ACF_OK; }
    virtual void Finalize() {}
    virtual void DeleteSelf();

    virtual acfRESULT NonDelegatingQueryInterface (const acfIID& iid, void** ppOut);
    virtual acfUInt32 NonDelegatingAddRef();
    virtual acfUInt32 NonDelegatingRelease();

    CACFUnknown (const CACFUnknown&) = delete;
    CACFUnknown& operator= (const CACFUnknown&) = delete;

protected:
    IACFUnknown* GetOuterUnknown() const noexcept { return m_pUnkOuter; }
    acfUInt32 GetRefCount() const noexcept { return m_cRef.load(); }

private:
    class PrivateUnknown final : public IACFUnknown
    {
    public:
        explicit PrivateUnknown (CACFUnknown* owner) noexcept : m_pOwner (owner) {}
        virtual ~PrivateUnknown() = default;

        acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** ppOut) override;
        acfUInt32 ACFMETHODCALLTYPE AddRef() override;
        acfUInt32 ACFMETHODCALLTYPE Release() override;

    private:
        CACFUnknown* m_pOwner;
    };

    std::atomic<acfUInt32> m_cRef { 0 };
    IACFUnknown* m_pUnkOuter;
    PrivateUnknown m_PrivateUnknown;

    friend class PrivateUnknown;
};

// Forwards the IACFUnknown operations of an interface that a CACFUnknown-derived
// class implements to the object's outer unknown.
#define ACF_DECLARE_STANDARD_UNKNOWN()                                                                                 \
    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** ppOut) override                              \
    {                                                                                                                  \
        return GetOuterUnknown()->QueryInterface (iid, ppOut);                                                         \
    }                                                                                                                  \
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return GetOuterUnknown()->AddRef(); }                              \
    acfUInt32 ACFMETHODCALLTYPE Release() override { return GetOuterUnknown()->Release(); }
