/*
 * Pure interface to the host container of an editor view. Size requests and parameter mouse events
 * go to the host and each returns an AAX_Result, while GetType and GetPtr return raw values with
 * no result code.
 */
#pragma once

#include "AAX.h"

// The host's container of an editor view.
class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() = default;

    virtual std::int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    virtual AAX_Result GetModifiers (std::uint32_t* outModifiers) = 0;
    // Takes the size by non-const reference, so the caller must pass an lvalue AAX_Point.
    virtual AAX_Result SetViewSize (AAX_Point& inSize) = 0;
    virtual AAX_Result HandleParameterMouseDown (AAX_CParamID inParamID, std::uint32_t inModifiers) = 0;
    virtual AAX_Result HandleParameterMouseDrag (AAX_CParamID inParamID, std::uint32_t inModifiers) = 0;
    virtual AAX_Result HandleParameterMouseUp (AAX_CParamID inParamID, std::uint32_t inModifiers) = 0;
    // inParamIDs points to inNumOfParams IDs. These three calls do for a group what the
    // single-parameter down, drag and up calls do for one.
    virtual AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID* inParamIDs, std::uint32_t inNumOfParams,
                                                          std::uint32_t inModifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID* inParamIDs, std::uint32_t inNumOfParams,
                                                          std::uint32_t inModifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID* inParamIDs, std::uint32_t inNumOfParams,
                                                        std::uint32_t inModifiers) = 0;
};
