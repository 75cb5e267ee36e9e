/*
 * Pure interface over a host page table: numbered pages, each holding parameter IDs at indexed
 * slots, plus a separate store of shortened parameter names keyed by parameter ID and length.
 * Every query writes its answer through a reference argument and returns an AAX_Result, so a
 * caller checks the result before it uses the output.
 */
#pragma once

#include "AAX_IString.h"

// A page table of the host: pages of parameter IDs for control surfaces.
class AAX_IPageTable
{
public:
    virtual ~AAX_IPageTable() = default;

    virtual AAX_Result Clear() = 0;
    virtual AAX_Result Empty (AAX_CBoolean& oEmpty) const = 0;
    virtual AAX_Result GetNumPages (std::int32_t& oNumPages) const = 0;
    virtual AAX_Result InsertPage (std::int32_t iPage) = 0;
    virtual AAX_Result RemovePage (std::int32_t iPage) = 0;
    // Gives the slot count of one page, which pairs with GetMappedParameterID: read the count
    // first, then read each slot by index.
    virtual AAX_Result GetNumMappedParameterIDs (std::int32_t iPage, std::int32_t& oNumParameterIdentifiers) const = 0;
    virtual AAX_Result ClearMappedParameter (std::int32_t iPage, std::int32_t iIndex) = 0;
    virtual AAX_Result GetMappedParameterID (std::int32_t iPage, std::int32_t iIndex,
                                             AAX_IString& oParameterIdentifier) const = 0;
    virtual AAX_Result MapParameterID (AAX_CParamID iParameterIdentifier, std::int32_t iPage, std::int32_t iIndex) = 0;
    virtual AAX_Result GetNumParametersWithNameVariations (std::int32_t& oNumParameterIdentifiers) const = 0;
    // Steps through the parameters that have name variations, with iIndex counted against
    // GetNumParametersWithNameVariations.
    virtual AAX_Result GetNameVariationParameterIDAtIndex (std::int32_t iIndex,
                                                           AAX_IString& oParameterIdentifier) const = 0;
    virtual AAX_Result GetNumNameVariationsForParameter (AAX_CParamID iParameterIdentifier,
                                                         std::int32_t& oNumVariations) const = 0;
    // Returns both the variation and its length through outputs, while
    // GetParameterNameVariationOfLength looks one up by length instead of by index.
    virtual AAX_Result GetParameterNameVariationAtIndex (AAX_CParamID iParameterIdentifier, std::int32_t iIndex,
                                                         AAX_IString& oNameVariation, std::int32_t& oLength) const = 0;
    virtual AAX_Result GetParameterNameVariationOfLength (AAX_CParamID iParameterIdentifier, std::int32_t iLength,
                                                          AAX_IString& oNameVariation) const = 0;
    // Takes no ID, unlike ClearNameVariationsForParameter, which is limited to a single parameter.
    virtual AAX_Result ClearParameterNameVariations() = 0;
    virtual AAX_Result ClearNameVariationsForParameter (AAX_CParamID iParameterIdentifier) = 0;
    virtual AAX_Result SetParameterNameVariation (AAX_CParamID iParameterIdentifier, const AAX_IString& iNameVariation,
                                                  std::int32_t iLength) = 0;
};
