/*
 * Gives ACF objects a reference count and a private unknown that forwards to the non-delegating
 * methods, while a process-wide atomic counter rises with every construction and falls with every
 * destruction. When the count drops to zero, Finalize runs before the object deletes itself.
 */
#include "ACF/CACFUnknown.h"

std::atomic<acfSInt32> ACFLiveObjectCount { 0 };

CACFUnknown::CACFUnknown() : m_pUnkOuter (&m_PrivateUnknown), m_PrivateUnknown (this)
{
    ACFLiveObjectCount.fetch_add (1);
}

CACFUnknown::~CACFUnknown() { ACFLiveObjectCount.fetch_sub (1); }

void CACFUnknown::DeleteSelf() { delete this; }

acfRESULT CACFUnknown::NonDelegatingQueryInterface (const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_POINTER;

    *ppOut = nullptr;
    if (iid == IID_IACFUnknown)
    {
        *ppOut = static_cast<IACFUnknown*> (&m_PrivateUnknown);
        m_PrivateUnknown.AddRef();
        return ACF_OK;
    }
    return ACF_E_NOINTERFACE;
}

acfUInt32 CACFUnknown::NonDelegatingAddRef() { return m_cRef.fetch_add (1) + 1; }

acfUInt32 CACFUnknown::NonDelegatingRelease()
{
    // fetch_sub returns the old value, so a count of 1 becomes 0 here and ends the object.
    const acfUInt32 count = m_cRef.fetch_sub (1) - 1;
    if (count == 0)
    {
        Finalize();
        DeleteSelf();
    }
    return count;
}

acfRESULT CACFUnknown::PrivateUnknown::QueryInterface (const acfIID& iid, void** ppOut)
{
    return m_pOwner->NonDelegatingQueryInterface (iid, ppOut);
}

acfUInt32 CACFUnknown::PrivateUnknown::AddRef() { return m_pOwner->NonDelegatingAddRef(); }

acfUInt32 CACFUnknown::PrivateUnknown::Release() { return m_pOwner->NonDelegatingRelease(); }
