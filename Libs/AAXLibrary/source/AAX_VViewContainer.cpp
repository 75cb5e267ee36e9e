/*
 * Wraps the host's view container for the plug-in editor: the constructor asks the host object for
 * two versions of the interface, each method forwards through AAX_FORWARD to the version that has
 * it, and the destructor gives both back. When a version is missing, the methods return a fallback
 * without calling the host: a null type or pointer, AAX_ERROR_UNIMPLEMENTED, or success for
 * SetViewSize. Exceptions the host raises on release are caught and traced in the destructor,
 * never passed on.
 */
#include "AAX_VViewContainer.h"

#include "AAX_Assert.h"
#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VUtils.h"

#include <cstdint>

namespace
{
// Gives a held version back; a host that raises while letting go is traced
// and the wrapper still goes.
template <class T>
void Detach (ACFPtr<T>& held, const char* memberName) noexcept
{
    // detach empties the holder before Release, so the member's own destructor finds nothing and
    // the host object is released once.
    T* const pointer = held.detach();
    if (pointer == nullptr)
        return;
    // The function is noexcept and runs from a destructor, so anything the host throws must be
    // caught here or the program would terminate.
    try
    {
        pointer->Release();
    }
    catch (std::int32_t error)
    {
        // A bare 32-bit integer, the form QueryRequiredFactory throws, is traced with its own
        // value.
        AAX_TRACE (AAX_eTracePriorityHost_High, "AAX_VViewContainer error when detaching %s: %d", memberName,
                   static_cast<int> (error));
    }
    catch (...)
    {
        // Anything else has no code of its own, so AAX_ERROR_UNKNOWN_EXCEPTION is traced in its
        // place.
        AAX_TRACE (AAX_eTracePriorityHost_High, "AAX_VViewContainer error when detaching %s: %d", memberName,
                   static_cast<int> (AAX_ERROR_UNKNOWN_EXCEPTION));
    }
}
} // namespace

AAX_VViewContainer::AAX_VViewContainer (IACFUnknown* pUnknown)
{
    mIViewContainer.query (pUnknown, IID_IAAXViewContainerV1);
    mIViewContainerV2.query (pUnknown, IID_IAAXViewContainerV2);
}

AAX_VViewContainer::~AAX_VViewContainer()
{
    // The second version is given back before the first, the reverse of the order the constructor
    // asked for them.
    Detach (mIViewContainerV2, "mIViewContainerV2");
    Detach (mIViewContainer, "mIViewContainer");
}

std::int32_t AAX_VViewContainer::GetType() { AAX_FORWARD (mIViewContainer, AAX_eViewContainer_Type_NULL, GetType()); }

void* AAX_VViewContainer::GetPtr() { AAX_FORWARD (mIViewContainer, nullptr, GetPtr()); }

AAX_Result AAX_VViewContainer::GetModifiers (std::uint32_t* outModifiers)
{
    AAX_FORWARD (mIViewContainer, AAX_ERROR_UNIMPLEMENTED, GetModifiers (outModifiers));
}

AAX_Result AAX_VViewContainer::SetViewSize (AAX_Point& inSize)
{
    // Without a container there is nothing to refuse the size, so the editor
    // keeps the size it chose rather than snapping back.
    AAX_FORWARD (mIViewContainer, AAX_SUCCESS, SetViewSize (inSize));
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

// Multi-parameter handling needs the second version; with only the first, these return
// AAX_ERROR_UNIMPLEMENTED even though single-parameter handling still works.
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
