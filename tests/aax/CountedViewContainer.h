#pragma once

// A host view container that lives only while someone holds a reference to
// it, as a real host's does: the last Release deletes it. Its reference count
// and its end are kept in a record outside it, so a test can still read them
// once the container is gone.

#include "AAX_Enums.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_UIDs.h"

#include <cstdint>

namespace aaxtest
{
struct ContainerRecord
{
    int references = 0;
    bool destroyed = false;
    // Host operations that reached the container.
    int calls = 0;
    // Non-zero: every Release raises this bare integer after counting down.
    std::int32_t raiseOnRelease = 0;
};

class CountedViewContainer final : public AAX_IACFViewContainer_V2
{
public:
    // A new container holding the host's own reference (count 1).
    static IACFUnknown* create (ContainerRecord& record)
    {
        auto* container = new CountedViewContainer (record);
        container->AddRef();
        return static_cast<AAX_IACFViewContainer*> (container);
    }

    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override
    {
        *out = nullptr;
        if (iid == IID_IACFUnknown || iid == IID_IAAXViewContainerV1)
            *out = static_cast<AAX_IACFViewContainer*> (this);
        else if (iid == IID_IAAXViewContainerV2)
            *out = static_cast<AAX_IACFViewContainer_V2*> (this);
        else
            return ACF_E_NOINTERFACE;
        AddRef();
        return ACF_OK;
    }
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return static_cast<acfUInt32> (++record.references); }
    acfUInt32 ACFMETHODCALLTYPE Release() override
    {
        const int left = --record.references;
        const std::int32_t raise = record.raiseOnRelease;
        if (left == 0)
        {
            record.destroyed = true;
            delete this;
        }
        if (raise != 0)
            throw raise;
        return static_cast<acfUInt32> (left);
    }

    std::int32_t GetType() override { return count (AAX_eViewContainer_Type_HWND); }
    void* GetPtr() override
    {
        ++record.calls;
        return &nativeView;
    }
    AAX_Result GetModifiers (std::uint32_t* outModifiers) override
    {
        *outModifiers = 0;
        return count (AAX_SUCCESS);
    }
    AAX_Result SetViewSize (AAX_Point&) override { return count (AAX_SUCCESS); }
    AAX_Result HandleParameterMouseDown (AAX_CParamID, std::uint32_t) override { return count (AAX_SUCCESS); }
    AAX_Result HandleParameterMouseDrag (AAX_CParamID, std::uint32_t) override { return count (AAX_SUCCESS); }
    AAX_Result HandleParameterMouseUp (AAX_CParamID, std::uint32_t) override { return count (AAX_SUCCESS); }
    AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID*, std::uint32_t, std::uint32_t) override
    {
        return count (AAX_SUCCESS);
    }
    AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID*, std::uint32_t, std::uint32_t) override
    {
        return count (AAX_SUCCESS);
    }
    AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID*, std::uint32_t, std::uint32_t) override
    {
        return count (AAX_SUCCESS);
    }

private:
    explicit CountedViewContainer (ContainerRecord& r) : record (r) {}
    ~CountedViewContainer() = default;

    std::int32_t count (std::int32_t result)
    {
        ++record.calls;
        return result;
    }

    ContainerRecord& record;
    int nativeView = 0;
};
} // namespace aaxtest
