// The effect-parameters object's state chunk: every parameter that is not
// filtered, in registration order, as one record of the chunk parser.

#include "AAX_Assert.h"
#include "AAX_CEffectParameters.h"
#include "AAX_Errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Where the registry has no parameter for an index: reported, then skipped.
// Reported under the effect-parameters source's name with a fixed line for
// each place, never this file's path, so the module carries no build path.
enum class MissingParameterSite : std::int32_t
{
    refresh = 815,
    compare = 667
};

void ReportMissingParameter (MissingParameterSite site)
{
    AAX_ReportAssertion ("Libs/AAXLibrary/source/AAX_CEffectParameters", static_cast<std::int32_t> (site),
                         "NULL != parameter");
}

// A stored double that is NaN or infinite restores nothing: the chunk comes
// from outside, and such a value would reach the audio path.
bool FetchFiniteDouble (AAX_CChunkDataParser& parser, AAX_CParamID id, double* value)
{
    double stored = 0.0;
    if (! parser.FetchDouble (id, &stored) || ! std::isfinite (stored))
        return false;
    *value = stored;
    return true;
}

// Floats are stored as doubles; one beyond the float range becomes the
// largest float of its sign (the parameter then constrains it).
float ToFloat (double value)
{
    constexpr auto largest = static_cast<double> (std::numeric_limits<float>::max());
    return static_cast<float> (std::clamp (value, -largest, largest));
}

// A parameter's value in the first kind it answers, in the order the chunk
// tries them: float, int32, bool, double, string.
struct CurrentValue
{
    enum Kind
    {
        noKind,
        floatKind,
        int32Kind,
        boolKind,
        doubleKind,
        stringKind
    };

    explicit CurrentValue (const AAX_IParameter& parameter)
    {
        if (parameter.GetValueAsFloat (&floatValue))
            kind = floatKind;
        else if (parameter.GetValueAsInt32 (&intValue))
            kind = int32Kind;
        else if (parameter.GetValueAsBool (&boolValue))
            kind = boolKind;
        else if (parameter.GetValueAsDouble (&doubleValue))
            kind = doubleKind;
        else if (parameter.GetValueAsString (&text))
            kind = stringKind;
    }

    Kind kind = noKind;
    float floatValue = 0.0f;
    std::int32_t intValue = 0;
    bool boolValue = false;
    double doubleValue = 0.0;
    AAX_CString text;
};

// Restores one parameter from the record of its first value kind. A parameter
// without a matching record keeps its value.
void RestoreFromRecord (AAX_IParameter& parameter, AAX_CChunkDataParser& parser)
{
    const AAX_CParamID id = parameter.Identifier();
    double storedDouble = 0.0;
    std::int32_t storedInt = 0;
    AAX_CString storedText;

    switch (CurrentValue (parameter).kind)
    {
        case CurrentValue::floatKind:
            if (FetchFiniteDouble (parser, id, &storedDouble))
                parameter.SetValueWithFloat (ToFloat (storedDouble));
            break;
        case CurrentValue::int32Kind:
            if (parser.FetchInt32 (id, &storedInt))
                parameter.SetValueWithInt32 (storedInt);
            break;
        case CurrentValue::boolKind:
            if (parser.FetchInt32 (id, &storedInt))
                parameter.SetValueWithBool (storedInt != 0);
            break;
        case CurrentValue::doubleKind:
            if (FetchFiniteDouble (parser, id, &storedDouble))
                parameter.SetValueWithDouble (storedDouble);
            break;
        case CurrentValue::stringKind:
            if (parser.FetchString (id, &storedText))
                parameter.SetValueWithString (storedText);
            break;
        case CurrentValue::noKind:
            break;
    }
}

// Whether the parameter's value equals its record. A parameter that answers no
// value kind counts as equal; a missing record or a NaN does not.
bool MatchesRecord (const AAX_IParameter& parameter, AAX_CChunkDataParser& parser)
{
    const AAX_CParamID id = parameter.Identifier();
    const CurrentValue current (parameter);
    double storedDouble = 0.0;
    std::int32_t storedInt = 0;
    AAX_CString storedText;

    switch (current.kind)
    {
        case CurrentValue::floatKind:
            return parser.FetchDouble (id, &storedDouble) && ToFloat (storedDouble) == current.floatValue;
        case CurrentValue::int32Kind:
            return parser.FetchInt32 (id, &storedInt) && storedInt == current.intValue;
        case CurrentValue::boolKind:
            return parser.FetchInt32 (id, &storedInt) && (storedInt != 0) == current.boolValue;
        case CurrentValue::doubleKind:
            return parser.FetchDouble (id, &storedDouble) && ToFloat (storedDouble) == ToFloat (current.doubleValue);
        case CurrentValue::stringKind:
            return parser.FetchString (id, &storedText) && storedText == current.text;
        case CurrentValue::noKind:
            break;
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
            ReportMissingParameter (MissingParameterSite::refresh);
            continue;
        }
        const AAX_CParamID id = parameter->Identifier();
        if (IsFiltered (id))
            continue;

        const CurrentValue current (*parameter);
        switch (current.kind)
        {
            // Floats are kept as doubles.
            case CurrentValue::floatKind:
                mChunkParser.PutDouble (id, static_cast<double> (current.floatValue));
                break;
            case CurrentValue::int32Kind:
                mChunkParser.PutInt32 (id, current.intValue);
                break;
            case CurrentValue::boolKind:
                mChunkParser.PutInt32 (id, current.boolValue ? 1 : 0);
                break;
            case CurrentValue::doubleKind:
                mChunkParser.PutDouble (id, current.doubleValue);
                break;
            case CurrentValue::stringKind:
                mChunkParser.PutString (id, current.text);
                break;
            case CurrentValue::noKind:
                break;
        }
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

    // A chunk beyond the size the parser reads back would not restore: refused
    // rather than saved.
    RefreshChunkData();
    mChunkSize = mChunkParser.ComputeChunkSize();
    if (mChunkSize < 0 || mChunkSize > AAX_CChunkDataParser::kMaxChunkDataSize)
    {
        mChunkSize = 0; // so that GetChunk writes nothing either
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    }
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
            ReportMissingParameter (MissingParameterSite::compare);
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
