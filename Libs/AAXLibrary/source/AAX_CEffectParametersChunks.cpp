// The effect-parameters object's state chunk: every parameter that is not
// filtered, in registration order, as one record of the chunk parser.

#include "AAX_Assert.h"
#include "AAX_CEffectParameters.h"
#include "AAX_Errors.h"

#include <cstring>

namespace
{
// Where the registry has no parameter for an index: reported, then skipped.
void ReportMissingParameter() { AAX_ReportAssertion (__FILE__, __LINE__, "NULL != parameter"); }

// Restores one parameter from the record of its first value kind. A parameter
// without a matching record keeps its value.
void RestoreFromRecord (AAX_IParameter& parameter, AAX_CChunkDataParser& parser)
{
    const AAX_CParamID id = parameter.Identifier();
    float floatValue = 0.0f;
    std::int32_t intValue = 0;
    bool boolValue = false;
    double doubleValue = 0.0;
    AAX_CString text;

    if (parameter.GetValueAsFloat (&floatValue))
    {
        if (parser.FetchDouble (id, &doubleValue))
            parameter.SetValueWithFloat (static_cast<float> (doubleValue));
    }
    else if (parameter.GetValueAsInt32 (&intValue))
    {
        if (parser.FetchInt32 (id, &intValue))
            parameter.SetValueWithInt32 (intValue);
    }
    else if (parameter.GetValueAsBool (&boolValue))
    {
        if (parser.FetchInt32 (id, &intValue))
            parameter.SetValueWithBool (intValue != 0);
    }
    else if (parameter.GetValueAsDouble (&doubleValue))
    {
        if (parser.FetchDouble (id, &doubleValue))
            parameter.SetValueWithDouble (doubleValue);
    }
    else if (parameter.GetValueAsString (&text))
    {
        if (parser.FetchString (id, &text))
            parameter.SetValueWithString (text);
    }
}

// Whether the parameter's value equals its record. A parameter that answers no
// value kind counts as equal; a missing record or a NaN does not.
bool MatchesRecord (const AAX_IParameter& parameter, AAX_CChunkDataParser& parser)
{
    const AAX_CParamID id = parameter.Identifier();
    float floatValue = 0.0f;
    std::int32_t intValue = 0;
    bool boolValue = false;
    double doubleValue = 0.0;
    AAX_CString text;

    if (parameter.GetValueAsFloat (&floatValue))
    {
        double stored = 0.0;
        return parser.FetchDouble (id, &stored) && static_cast<float> (stored) == floatValue;
    }
    if (parameter.GetValueAsInt32 (&intValue))
    {
        std::int32_t stored = 0;
        return parser.FetchInt32 (id, &stored) && stored == intValue;
    }
    if (parameter.GetValueAsBool (&boolValue))
    {
        std::int32_t stored = 0;
        return parser.FetchInt32 (id, &stored) && (stored != 0) == boolValue;
    }
    if (parameter.GetValueAsDouble (&doubleValue))
    {
        double stored = 0.0;
        return parser.FetchDouble (id, &stored) && static_cast<float> (stored) == static_cast<float> (doubleValue);
    }
    if (parameter.GetValueAsString (&text))
    {
        AAX_CString stored;
        return parser.FetchString (id, &stored) && stored == text;
    }
    return true;
}
} // namespace

bool AAX_CEffectParameters::IsFiltered (AAX_CParamID iParameterID) const
{
    return iParameterID != nullptr && mFilteredParameters.count (iParameterID) != 0;
}

void AAX_CEffectParameters::RefreshChunkData() const
{
    mChunkParser.Reset();
    for (std::int32_t index = 0; index < mParameterManager.NumParameters(); ++index)
    {
        const auto* parameter = mParameterManager.GetParameterByIndex (index);
        if (parameter == nullptr)
        {
            ReportMissingParameter();
            continue;
        }
        const AAX_CParamID id = parameter->Identifier();
        if (IsFiltered (id))
            continue;

        float floatValue = 0.0f;
        std::int32_t intValue = 0;
        bool boolValue = false;
        double doubleValue = 0.0;
        AAX_CString text;

        // Floats are kept as doubles.
        if (parameter->GetValueAsFloat (&floatValue))
            mChunkParser.PutDouble (id, static_cast<double> (floatValue));
        else if (parameter->GetValueAsInt32 (&intValue))
            mChunkParser.PutInt32 (id, intValue);
        else if (parameter->GetValueAsBool (&boolValue))
            mChunkParser.PutInt32 (id, boolValue ? 1 : 0);
        else if (parameter->GetValueAsDouble (&doubleValue))
            mChunkParser.PutDouble (id, doubleValue);
        else if (parameter->GetValueAsString (&text))
            mChunkParser.PutString (id, text);
    }
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks (std::int32_t* oNumChunks) const
{
    if (oNumChunks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oNumChunks = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex (std::int32_t iIndex, AAX_CTypeID* oChunkID) const
{
    if (oChunkID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (iIndex != 0)
    {
        *oChunkID = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
    *oChunkID = kAAX_ControlsChunkID;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkSize (AAX_CTypeID iChunkID, std::uint32_t* oSize) const
{
    if (oSize == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (iChunkID != kAAX_ControlsChunkID)
    {
        *oSize = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }

    RefreshChunkData();
    mChunkSize = mChunkParser.ComputeChunkSize();
    if (mChunkSize < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    *oSize = static_cast<std::uint32_t> (mChunkSize);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk (AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const
{
    if (iChunkID != kAAX_ControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (oChunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // The host allocated the data area from the size it asked for last; a
    // different size now would write past it.
    RefreshChunkData();
    const std::int32_t size = mChunkParser.ComputeChunkSize();
    if (size != mChunkSize || mChunkSize == 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;

    oChunk->fVersion = mChunkParser.GetChunkVersion();
    std::memset (oChunk->fName, 0, sizeof (oChunk->fName));
    std::strncpy (reinterpret_cast<char*> (oChunk->fName), kAAX_ControlsChunkName, sizeof (oChunk->fName) - 1);
    return mChunkParser.GetChunkData (oChunk);
}

AAX_Result AAX_CEffectParameters::SetChunk (AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk)
{
    if (iChunkID != kAAX_ControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (iChunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    mChunkParser.ReadChunk (iChunk);
    for (std::int32_t index = 0; index < mParameterManager.NumParameters(); ++index)
    {
        auto* parameter = mParameterManager.GetParameterByIndex (index);
        if (parameter != nullptr && ! IsFiltered (parameter->Identifier()))
            RestoreFromRecord (*parameter, mChunkParser);
    }
    // A rejected chunk restores nothing and is no error.
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk (const AAX_SPlugInChunk* iChunkP, AAX_CBoolean* oIsEqual) const
{
    if (iChunkP == nullptr || oIsEqual == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // Other chunks (the framework's own) always count as equal.
    if (iChunkP->fChunkID != kAAX_ControlsChunkID)
    {
        *oIsEqual = 1;
        return AAX_SUCCESS;
    }

    *oIsEqual = 0;
    mChunkParser.ReadChunk (iChunkP);
    for (std::int32_t index = 0; index < mParameterManager.NumParameters(); ++index)
    {
        const auto* parameter = mParameterManager.GetParameterByIndex (index);
        if (parameter == nullptr)
        {
            ReportMissingParameter();
            continue;
        }
        if (IsFiltered (parameter->Identifier()))
            continue;
        if (! MatchesRecord (*parameter, mChunkParser))
            return AAX_SUCCESS;
    }
    *oIsEqual = 1;
    return AAX_SUCCESS;
}
