/*
 * Wraps a host page table, which places parameter IDs at page and index positions and also keeps
 * name variations per parameter. Page and mapping calls forward to version 1 of the host interface
 * and name variation calls to version 2. Both versions are queried once, from the same object, in
 * the constructor.
 */
#include "AAX_VPageTable.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VUtils.h"

// Version 2 is queried independently of version 1, so a table with only one of them still serves
// that half of the calls.
AAX_VPageTable::AAX_VPageTable (IACFUnknown* pUnknown)
{
    mIPageTable.query (pUnknown, IID_IAAXPageTableV1);
    mIPageTableV2.query (pUnknown, IID_IAAXPageTableV2);
}

AAX_VPageTable::~AAX_VPageTable() = default;

// Nothing in the plug-in relies on a page table, so every missing version
// gives AAX_ERROR_UNIMPLEMENTED.

AAX_Result AAX_VPageTable::Clear() { AAX_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, Clear()); }

AAX_Result AAX_VPageTable::Empty (AAX_CBoolean& oEmpty) const
{
    AAX_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, Empty (oEmpty));
}

AAX_Result AAX_VPageTable::GetNumPages (std::int32_t& oNumPages) const
{
    AAX_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, GetNumPages (oNumPages));
}

// No range check happens here: page numbers and indexes reach the host exactly as given, and the
// host decides what an out-of-range value does.
AAX_Result AAX_VPageTable::InsertPage (std::int32_t iPage)
{
    AAX_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, InsertPage (iPage));
}

AAX_Result AAX_VPageTable::RemovePage (std::int32_t iPage)
{
    AAX_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, RemovePage (iPage));
}

AAX_Result AAX_VPageTable::GetNumMappedParameterIDs (std::int32_t iPage, std::int32_t& oNumParameterIdentifiers) const
{
    AAX_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, GetNumMappedParameterIDs (iPage, oNumParameterIdentifiers));
}

// Clearing addresses a slot by page and index, while MapParameterID takes the parameter ID first
// and then the same page and index pair.
AAX_Result AAX_VPageTable::ClearMappedParameter (std::int32_t iPage, std::int32_t iIndex)
{
    AAX_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, ClearMappedParameter (iPage, iIndex));
}

AAX_Result AAX_VPageTable::GetMappedParameterID (std::int32_t iPage, std::int32_t iIndex,
                                                 AAX_IString& oParameterIdentifier) const
{
    // The ID is written into the caller's AAX_IString, so that string must exist before the call.
    AAX_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, GetMappedParameterID (iPage, iIndex, oParameterIdentifier));
}

AAX_Result AAX_VPageTable::MapParameterID (AAX_CParamID iParameterIdentifier, std::int32_t iPage, std::int32_t iIndex)
{
    AAX_FORWARD (mIPageTable, AAX_ERROR_UNIMPLEMENTED, MapParameterID (iParameterIdentifier, iPage, iIndex));
}

AAX_Result AAX_VPageTable::GetNumParametersWithNameVariations (std::int32_t& oNumParameterIdentifiers) const
{
    // Everything from here on needs version 2. A table with only version 1 still pages and maps
    // parameters but reports no name variations.
    AAX_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, GetNumParametersWithNameVariations (oNumParameterIdentifiers));
}

AAX_Result AAX_VPageTable::GetNameVariationParameterIDAtIndex (std::int32_t iIndex,
                                                               AAX_IString& oParameterIdentifier) const
{
    AAX_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED,
                 GetNameVariationParameterIDAtIndex (iIndex, oParameterIdentifier));
}

AAX_Result AAX_VPageTable::GetNumNameVariationsForParameter (AAX_CParamID iParameterIdentifier,
                                                             std::int32_t& oNumVariations) const
{
    AAX_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED,
                 GetNumNameVariationsForParameter (iParameterIdentifier, oNumVariations));
}

AAX_Result AAX_VPageTable::GetParameterNameVariationAtIndex (AAX_CParamID iParameterIdentifier, std::int32_t iIndex,
                                                             AAX_IString& oNameVariation, std::int32_t& oLength) const
{
    // oLength is filled alongside the name, as the same int32 length type that
    // SetParameterNameVariation and GetParameterNameVariationOfLength take.
    AAX_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED,
                 GetParameterNameVariationAtIndex (iParameterIdentifier, iIndex, oNameVariation, oLength));
}

AAX_Result AAX_VPageTable::GetParameterNameVariationOfLength (AAX_CParamID iParameterIdentifier, std::int32_t iLength,
                                                              AAX_IString& oNameVariation) const
{
    AAX_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED,
                 GetParameterNameVariationOfLength (iParameterIdentifier, iLength, oNameVariation));
}

AAX_Result AAX_VPageTable::ClearParameterNameVariations()
{
    // Takes no parameter ID, unlike ClearNameVariationsForParameter below, which names one.
    AAX_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, ClearParameterNameVariations());
}

AAX_Result AAX_VPageTable::ClearNameVariationsForParameter (AAX_CParamID iParameterIdentifier)
{
    AAX_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED, ClearNameVariationsForParameter (iParameterIdentifier));
}

AAX_Result AAX_VPageTable::SetParameterNameVariation (AAX_CParamID iParameterIdentifier,
                                                      const AAX_IString& iNameVariation, std::int32_t iLength)
{
    // The length is passed separately from the string, so the wrapper never derives it from
    // iNameVariation.
    AAX_FORWARD (mIPageTableV2, AAX_ERROR_UNIMPLEMENTED,
                 SetParameterNameVariation (iParameterIdentifier, iNameVariation, iLength));
}
