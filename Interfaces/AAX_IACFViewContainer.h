/*
 * Declares the host's view container of an editor. It reports its type, a raw pointer, modifiers
 * and view size, and it receives mouse-down, drag and up events on parameters: one parameter at a
 * time in version 1, and as lists in version 2.
 */
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

// The host's view container of an editor (versions 1 and 2).
class AAX_IACFViewContainer : public IACFUnknown
{
public:
    virtual std::int32_t GetType() = 0;
    // The pointer is untyped, and GetType is the only other hint this interface gives about it.
    virtual void* GetPtr() = 0;
    virtual AAX_Result GetModifiers (std::uint32_t* outModifiers) = 0;
    virtual AAX_Result SetViewSize (AAX_Point& inSize) = 0;
    virtual AAX_Result HandleParameterMouseDown (AAX_CParamID inParamID, std::uint32_t inModifiers) = 0;
    virtual AAX_Result HandleParameterMouseDrag (AAX_CParamID inParamID, std::uint32_t inModifiers) = 0;
    virtual AAX_Result HandleParameterMouseUp (AAX_CParamID inParamID, std::uint32_t inModifiers) = 0;

protected:
    ~AAX_IACFViewContainer() = default;
};

class AAX_IACFViewContainer_V2 : public AAX_IACFViewContainer
{
public:
    // inParamIDs points to inNumOfParams parameter IDs that are handled together in one event.
    virtual AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID* inParamIDs, std::uint32_t inNumOfParams,
                                                          std::uint32_t inModifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID* inParamIDs, std::uint32_t inNumOfParams,
                                                          std::uint32_t inModifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID* inParamIDs, std::uint32_t inNumOfParams,
                                                        std::uint32_t inModifiers) = 0;

protected:
    ~AAX_IACFViewContainer_V2() = default;
};
