#include "AAX_VViewContainer.h"

#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VUtils.h"

namespace
{
// The host keeps its container alive while it is attached, so the wrapper
// holds the pointer without a reference of its own: the reference that the
// query added goes straight back, and destruction releases nothing.
template <class T>
T* QueryWithoutOwnership (IACFUnknown* source, const acfIID& iid)
{
    void* out = nullptr;
    if (source == nullptr || source->QueryInterface (iid, &out) != ACF_OK || out == nullptr)
        return nullptr;
    auto* pointer = static_cast<T*> (out);
    pointer->Release();
    return pointer;
}
} // namespace

AAX_VViewContainer::AAX_VViewContainer (IACFUnknown* pUnknown)
    : mIViewContainer (QueryWithoutOwnership<AAX_IACFViewContainer> (pUnknown, IID_IAAXViewContainerV1)),
      mIViewContainerV2 (QueryWithoutOwnership<AAX_IACFViewContainer_V2> (pUnknown, IID_IAAXViewContainerV2))
{
}

AAX_VViewContainer::~AAX_VViewContainer() = default;

std::int32_t AAX_VViewContainer::GetType() { AAX_FORWARD (mIViewContainer, AAX_eViewContainer_Type_NULL, GetType()); }

void* AAX_VViewContainer::GetPtr() { AAX_FORWARD (mIViewContainer, nullptr, GetPtr()); }

AAX_Result AAX_VViewContainer::GetModifiers (std::uint32_t* outModifiers)
{
    AAX_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, GetModifiers (outModifiers));
}

AAX_Result AAX_VViewContainer::SetViewSize (AAX_Point& inSize)
{
    // Without a container nothing is resized, so say so.
    AAX_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, SetViewSize (inSize));
}

AAX_Result AAX_VViewContainer::HandleParameterMouseDown (AAX_CParamID inParamID, std::uint32_t inModifiers)
{
    AAX_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, HandleParameterMouseDown (inParamID, inModifiers));
}

AAX_Result AAX_VViewContainer::HandleParameterMouseDrag (AAX_CParamID inParamID, std::uint32_t inModifiers)
{
    AAX_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, HandleParameterMouseDrag (inParamID, inModifiers));
}

AAX_Result AAX_VViewContainer::HandleParameterMouseUp (AAX_CParamID inParamID, std::uint32_t inModifiers)
{
    AAX_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, HandleParameterMouseUp (inParamID, inModifiers));
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDown (const AAX_CParamID* inParamIDs,
                                                                  std::uint32_t inNumOfParams,
                                                                  std::uint32_t inModifiers)
{
    AAX_FORWARD (mIViewContainerV2, AAX_ERROR_UNIMPLEMENTED,
                 HandleMultipleParametersMouseDown (inParamIDs, inNumOfParams, inModifiers));
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDrag (const AAX_CParamID* inParamIDs,
                                                                  std::uint32_t inNumOfParams,
                                                                  std::uint32_t inModifiers)
{
    AAX_FORWARD (mIViewContainerV2, AAX_ERROR_UNIMPLEMENTED,
                 HandleMultipleParametersMouseDrag (inParamIDs, inNumOfParams, inModifiers));
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseUp (const AAX_CParamID* inParamIDs,
                                                                std::uint32_t inNumOfParams, std::uint32_t inModifiers)
{
    AAX_FORWARD (mIViewContainerV2, AAX_ERROR_UNIMPLEMENTED,
                 HandleMultipleParametersMouseUp (inParamIDs, inNumOfParams, inModifiers));
}
