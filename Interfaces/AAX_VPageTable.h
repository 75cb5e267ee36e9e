/*
 * Declares a wrapper over a host page table, which maps parameter identifiers to indexed slots on
 * numbered pages and keeps name variations of given lengths for each parameter. Two host interface
 * versions are held by counted reference and released when the wrapper is destroyed. The wrapper
 * cannot be copied because ACFPtr cannot.
 */
#pragma once

#include "AAX_IACFPageTable.h"
#include "AAX_IPageTable.h"
#include "ACF/ACFPtr.h"

// Wraps a host page table.
class AAX_VPageTable : public AAX_IPageTable
{
public:
    explicit AAX_VPageTable (IACFUnknown* pUnknown);
    ~AAX_VPageTable() override;

    AAX_Result Clear() override;
    // Here and below, answers come back through the reference parameters, and the returned
    // AAX_Result carries only the status.
    AAX_Result Empty (AAX_CBoolean& oEmpty) const override;
    AAX_Result GetNumPages (std::int32_t& oNumPages) const override;
    AAX_Result InsertPage (std::int32_t iPage) override;
    AAX_Result RemovePage (std::int32_t iPage) override;
    AAX_Result GetNumMappedParameterIDs (std::int32_t iPage, std::int32_t& oNumParameterIdentifiers) const override;
    AAX_Result ClearMappedParameter (std::int32_t iPage, std::int32_t iIndex) override;
    AAX_Result GetMappedParameterID (std::int32_t iPage, std::int32_t iIndex,
                                     AAX_IString& oParameterIdentifier) const override;
    AAX_Result MapParameterID (AAX_CParamID iParameterIdentifier, std::int32_t iPage, std::int32_t iIndex) override;
    AAX_Result GetNumParametersWithNameVariations (std::int32_t& oNumParameterIdentifiers) const override;
    AAX_Result GetNameVariationParameterIDAtIndex (std::int32_t iIndex,
                                                   AAX_IString& oParameterIdentifier) const override;
    AAX_Result GetNumNameVariationsForParameter (AAX_CParamID iParameterIdentifier,
                                                 std::int32_t& oNumVariations) const override;
    // Returns both the variation text and, through oLength, the length it is stored under.
    AAX_Result GetParameterNameVariationAtIndex (AAX_CParamID iParameterIdentifier, std::int32_t iIndex,
                                                 AAX_IString& oNameVariation, std::int32_t& oLength) const override;
    AAX_Result GetParameterNameVariationOfLength (AAX_CParamID iParameterIdentifier, std::int32_t iLength,
                                                  AAX_IString& oNameVariation) const override;
    AAX_Result ClearParameterNameVariations() override;
    AAX_Result ClearNameVariationsForParameter (AAX_CParamID iParameterIdentifier) override;
    AAX_Result SetParameterNameVariation (AAX_CParamID iParameterIdentifier, const AAX_IString& iNameVariation,
                                          std::int32_t iLength) override;

    // The wrapped host table (version 1), without a reference.
    IACFUnknown* AsUnknown() const noexcept { return mIPageTable.get(); }

private:
    ACFPtr<AAX_IACFPageTable> mIPageTable;
    // Null unless the host supplies version 2. Because it is declared last, it is released before
    // version 1.
    ACFPtr<AAX_IACFPageTable_V2> mIPageTableV2;
};
