#pragma once

#include "acfunknown.h"

// Holds one reference to a host interface and releases it when destroyed.
template <class T>
class ACFPtr
{
public:
    ACFPtr() = default;

    // Holds a reference of its own to `p`.
    explicit ACFPtr (T* p) : mPtr (p)
    {
        if (mPtr != nullptr)
            mPtr->AddRef();
    }
    ~ACFPtr() { reset(); }

    ACFPtr (const ACFPtr&) = delete;
    ACFPtr& operator= (const ACFPtr&) = delete;

    // Takes over a reference that the caller already holds.
    void attach (T* p) noexcept
    {
        reset();
        mPtr = p;
    }

    // Asks `source` for `iid`; stays null when the source does not answer.
    acfRESULT query (IACFUnknown* source, const acfIID& iid)
    {
        reset();
        if (source == nullptr)
            return ACF_E_POINTER;
        void* out = nullptr;
        const acfRESULT result = source->QueryInterface (iid, &out);
        if (result == ACF_OK && out != nullptr)
            mPtr = static_cast<T*> (out);
        return result;
    }

    void reset() noexcept
    {
        if (mPtr != nullptr)
        {
            T* p = mPtr;
            mPtr = nullptr;
            p->Release();
        }
    }

    // Hands the reference to the caller.
    T* detach() noexcept
    {
        T* p = mPtr;
        mPtr = nullptr;
        return p;
    }

    T* get() const noexcept { return mPtr; }
    T* operator->() const noexcept { return mPtr; }
    explicit operator bool() const noexcept { return mPtr != nullptr; }

private:
    T* mPtr = nullptr;
};
