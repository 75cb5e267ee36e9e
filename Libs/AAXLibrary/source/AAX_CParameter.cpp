/*
 * Implements a typed parameter that holds its value in real units and converts it to and from the
 * 0–1 normalized range through a cloned taper delegate, while a cloned display delegate turns
 * values into text and back. When an automation delegate is attached, SetValue only sends the host
 * a request, and the stored value changes when the host answers through UpdateNormalizedValue;
 * without one the value is stored at once. Bool, int32, float or double input and output succeed
 * only when that kind is the parameter's own type, while text works for any type.
 */
#include "AAX_CParameter.h"

#include "AAX_CParameterChecks.h"
#include "AAX_IAutomationDelegate.h"

#include <algorithm>
#include <type_traits>

namespace
{
// Conversions from and to a value kind apply only to the parameter's own kind.
template <typename T, typename Kind>
constexpr bool isKind = std::is_same<T, Kind>::value;

// Chosen at compile time: when Kind is not T the call returns false without converting, so a float
// parameter rejects bool, int32 and double input.
template <typename T, typename Kind>
bool normalizedFromKind (const AAX_ITaperDelegate<T>& taper, Kind value, double* normalizedValue)
{
    if constexpr (isKind<T, Kind>)
    {
        if (normalizedValue == nullptr)
            return false;

        *normalizedValue = taper.RealToNormalized (value);
        return true;
    }
    else
    {
        (void) taper;
        (void) value;
        (void) normalizedValue;
        return false;
    }
}

// The same rule applies to output: a null pointer or a foreign kind gives false and leaves *value
// untouched.
template <typename T, typename Kind>
bool kindFromNormalized (const AAX_ITaperDelegate<T>& taper, double normalizedValue, Kind* value)
{
    if constexpr (isKind<T, Kind>)
    {
        if (value == nullptr)
            return false;

        *value = taper.NormalizedToReal (normalizedValue);
        return true;
    }
    else
    {
        (void) taper;
        (void) normalizedValue;
        (void) value;
        return false;
    }
}
} // namespace

template <typename T>
AAX_CParameter<T>::AAX_CParameter (AAX_CParamID identifier, const AAX_IString& name, T defaultValue,
                                   const AAX_ITaperDelegate<T>& taperDelegate,
                                   const AAX_IDisplayDelegate<T>& displayDelegate, bool automatable)
    : mNames (AAX_CString (name)),
      mAutomatable (automatable),
      mTaperDelegate (taperDelegate.Clone()),
      mDisplayDelegate (displayDelegate.Clone()),
      mValue (identifier, T()),
      mDefaultValue (defaultValue)
{
    // A zero step count gets a default by parameter type, 2 for discrete and 128 for continuous;
    // any other type trips the parameter check and the count stays zero.
    if (mNumSteps == 0)
    {
        switch (mType)
        {
            case AAX_eParameterType_Discrete:
                mNumSteps = 2;
                break;
            case AAX_eParameterType_Continuous:
                mNumSteps = 128;
                break;
            default:
                AAX_PARAMETER_CHECK (0, kUnknownType);
                break;
        }
    }

    // If no automation delegate is set, mNeedNotify makes the store happen even when the default
    // equals T(), and the stored value is the default after a round trip through the taper.
    SetValue (mDefaultValue);
}

template <typename T>
AAX_CParameter<T>::~AAX_CParameter()
{
    // Unregisters the identifier so the delegate does not keep the identifier of a destroyed
    // parameter.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->UnregisterParameter (Identifier());
}

template <typename T>
AAX_IParameterValue* AAX_CParameter<T>::CloneValue() const
{
    return new AAX_CParameterValue<T> (mValue);
}

template <typename T>
void AAX_CParameter<T>::SetAutomationDelegate (AAX_IAutomationDelegate* automationDelegate)
{
    // The parameter unregisters from its old delegate before registering with the new one, so it
    // is registered with at most one delegate; passing null only detaches it.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->UnregisterParameter (Identifier());

    mAutomationDelegate = automationDelegate;

    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->RegisterParameter (Identifier());
}

template <typename T>
void AAX_CParameter<T>::Touch()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostTouchRequest (Identifier());
}

template <typename T>
void AAX_CParameter<T>::Release()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostReleaseRequest (Identifier());
}

template <typename T>
void AAX_CParameter<T>::SetValue (T newValue)
{
    // The value is normalized here and converted back in UpdateNormalizedValue, so what is stored
    // is the taper's mapping of newValue, not newValue itself.
    const auto normalized = mTaperDelegate->RealToNormalized (newValue);

    if (mAutomationDelegate != nullptr)
    {
        // The host answers through UpdateNormalizedValue.
        Touch();
        // The request is wrapped in a touch and a release; nothing is stored here, so mValue
        // changes only if the host calls back.
        mAutomationDelegate->PostSetValueRequest (Identifier(), normalized);
        Release();
        return;
    }

    // Forces UpdateNormalizedValue to store and post the value even when it is unchanged.
    mNeedNotify = true;
    UpdateNormalizedValue (normalized);
}

template <typename T>
void AAX_CParameter<T>::UpdateNormalizedValue (double normalizedValue)
{
    const auto newValue = mTaperDelegate->NormalizedToReal (normalizedValue);

    // A NaN on either side compares unequal, so it is always stored.
    if (! mNeedNotify && mValue.Get() == newValue)
        return;

    mValue.Set (newValue);

    // The delegate receives the normalized value after it is stored; mNeedNotify is cleared
    // whichever call set it.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostCurrentValue (Identifier(), normalizedValue);

    mNeedNotify = false;
}

template <typename T>
void AAX_CParameter<T>::SetNormalizedValue (double normalizedValue)
{
    SetValue (mTaperDelegate->NormalizedToReal (normalizedValue));
}

template <typename T>
double AAX_CParameter<T>::GetNormalizedValue() const
{
    return mTaperDelegate->RealToNormalized (mValue.Get());
}

template <typename T>
void AAX_CParameter<T>::SetNormalizedDefaultValue (double normalizedDefault)
{
    // Unlike SetValue, the default is clamped by ConstrainRealValue and does not change the
    // current value.
    mDefaultValue = mTaperDelegate->ConstrainRealValue (mTaperDelegate->NormalizedToReal (normalizedDefault));
}

template <typename T>
double AAX_CParameter<T>::GetNormalizedDefaultValue() const
{
    return mTaperDelegate->RealToNormalized (mDefaultValue);
}

template <typename T>
void AAX_CParameter<T>::SetToDefaultValue()
{
    SetValue (mDefaultValue);
}

template <typename T>
void AAX_CParameter<T>::SetNumberOfSteps (std::uint32_t numSteps)
{
    // A zero count trips the check and is ignored, so the previous step count stays.
    AAX_PARAMETER_CHECK (0 < numSteps, kStepCount);

    if (numSteps > 0)
        mNumSteps = numSteps;
}

template <typename T>
std::uint32_t AAX_CParameter<T>::GetStepValue() const
{
    return GetStepValueFromNormalizedValue (GetNormalizedValue());
}

template <typename T>
double AAX_CParameter<T>::GetNormalizedValueFromStep (std::uint32_t step) const
{
    if (mNumSteps < 2)
        return 0.0;

    // Steps are spread evenly over 0–1: with 5 steps, step 3 gives 3 × 0.25 = 0.75, and steps
    // beyond the last are clamped to 1.
    const auto normalized = (1.0 / (static_cast<double> (mNumSteps) - 1.0)) * static_cast<double> (step);
    return normalized < 0.0 ? 0.0 : std::min (1.0, normalized);
}

template <typename T>
std::uint32_t AAX_CParameter<T>::GetStepValueFromNormalizedValue (double normalizedValue) const
{
    // With fewer than two steps there is no spacing, so every value maps to step 0.
    if (mNumSteps < 2)
        return 0;

    const auto lastStep = static_cast<double> (mNumSteps) - 1.0;
    // Adding 0.5 rounds to the nearest step: with 5 steps, 0.6 / 0.25 + 0.5 = 2.9, which truncates
    // to step 2; results above the last step are clamped to it.
    const auto step = normalizedValue / (1.0 / lastStep) + 0.5;

    // Written so that a NaN lands on step 0 instead of an undefined conversion.
    if (! (step > 0.0))
        return 0;

    return static_cast<std::uint32_t> (std::min (step, lastStep));
}

template <typename T>
void AAX_CParameter<T>::SetStepValue (std::uint32_t step)
{
    // With fewer than two steps the call changes nothing.
    if (mNumSteps < 2)
        return;

    // Goes through SetNormalizedValue and then SetValue, so with an automation delegate attached
    // the step becomes a request to the host.
    SetNormalizedValue (GetNormalizedValueFromStep (step));
}

template <typename T>
bool AAX_CParameter<T>::GetValueString (std::int32_t maxNumChars, AAX_CString* valueString) const
{
    return mDisplayDelegate->ValueToString (mValue.Get(), maxNumChars, valueString);
}

template <typename T>
bool AAX_CParameter<T>::GetValueString (AAX_CString* valueString) const
{
    return mDisplayDelegate->ValueToString (mValue.Get(), valueString);
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromBool (bool value, double* normalizedValue) const
{
    return normalizedFromKind (*mTaperDelegate, value, normalizedValue);
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromInt32 (std::int32_t value, double* normalizedValue) const
{
    return normalizedFromKind (*mTaperDelegate, value, normalizedValue);
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromFloat (float value, double* normalizedValue) const
{
    return normalizedFromKind (*mTaperDelegate, value, normalizedValue);
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromDouble (double value, double* normalizedValue) const
{
    return normalizedFromKind (*mTaperDelegate, value, normalizedValue);
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromString (const AAX_CString& valueString, double* normalizedValue) const
{
    T value {};
    // The display delegate parses the text into T whatever T is, so text input is accepted even
    // where the other input kinds are rejected.
    if (normalizedValue == nullptr || ! mDisplayDelegate->StringToValue (valueString, &value))
        return false;

    *normalizedValue = mTaperDelegate->RealToNormalized (value);
    return true;
}

template <typename T>
bool AAX_CParameter<T>::GetBoolFromNormalizedValue (double normalizedValue, bool* value) const
{
    return kindFromNormalized (*mTaperDelegate, normalizedValue, value);
}

template <typename T>
bool AAX_CParameter<T>::GetInt32FromNormalizedValue (double normalizedValue, std::int32_t* value) const
{
    return kindFromNormalized (*mTaperDelegate, normalizedValue, value);
}

template <typename T>
bool AAX_CParameter<T>::GetFloatFromNormalizedValue (double normalizedValue, float* value) const
{
    return kindFromNormalized (*mTaperDelegate, normalizedValue, value);
}

template <typename T>
bool AAX_CParameter<T>::GetDoubleFromNormalizedValue (double normalizedValue, double* value) const
{
    return kindFromNormalized (*mTaperDelegate, normalizedValue, value);
}

// Only a value inside the taper's range (bounds in either order) has a valid text.
template <typename T>
bool AAX_CParameter<T>::IsInTaperRange (T value) const
{
    // Putting the bounds in order lets a taper whose minimum is above its maximum still test
    // correctly; a NaN fails both comparisons and counts as out of range.
    const auto lo = std::min (mTaperDelegate->GetMinimumValue(), mTaperDelegate->GetMaximumValue());
    const auto hi = std::max (mTaperDelegate->GetMinimumValue(), mTaperDelegate->GetMaximumValue());
    return lo <= value && value <= hi;
}

template <typename T>
bool AAX_CParameter<T>::GetStringFromNormalizedValue (double normalizedValue, std::int32_t maxNumChars,
                                                      AAX_CString& valueString) const
{
    const auto value = mTaperDelegate->NormalizedToReal (normalizedValue);
    // The text may already be written to valueString when the value is out of range; only the
    // return value reports false.
    return mDisplayDelegate->ValueToString (value, maxNumChars, &valueString) && IsInTaperRange (value);
}

template <typename T>
bool AAX_CParameter<T>::GetStringFromNormalizedValue (double normalizedValue, AAX_CString& valueString) const
{
    const auto value = mTaperDelegate->NormalizedToReal (normalizedValue);
    return mDisplayDelegate->ValueToString (value, &valueString) && IsInTaperRange (value);
}

template <typename T>
bool AAX_CParameter<T>::SetValueFromString (const AAX_CString& valueString)
{
    T value {};
    // Text that does not parse leaves the value unchanged and returns false.
    if (! mDisplayDelegate->StringToValue (valueString, &value))
        return false;

    SetValue (value);
    return true;
}

template <typename T>
bool AAX_CParameter<T>::GetValueAsString (AAX_IString* value) const
{
    if (value == nullptr)
        return false;

    AAX_CString text;
    // The target string is set only when formatting succeeded.
    const auto written = GetValueString (&text);

    if (written)
        value->Set (text.Get());

    return written;
}

template <typename T>
template <typename Kind>
bool AAX_CParameter<T>::SetValueOfKind (Kind value)
{
    // Only the parameter's own type is applied, through SetValue; any other kind returns false and
    // leaves the value as it was.
    if constexpr (isKind<T, Kind>)
    {
        SetValue (value);
        return true;
    }
    else
    {
        (void) value;
        return false;
    }
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithBool (bool value)
{
    return SetValueOfKind (value);
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithInt32 (std::int32_t value)
{
    return SetValueOfKind (value);
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithFloat (float value)
{
    return SetValueOfKind (value);
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithDouble (double value)
{
    return SetValueOfKind (value);
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithString (const AAX_IString& value)
{
    // Text goes through SetValueFromString, so any value type accepts text that parses.
    return SetValueFromString (AAX_CString (value));
}

// A taper of another value kind cannot convert this parameter's values: it is
// reported and ignored.
template <typename T>
void AAX_CParameter<T>::SetTaperDelegate (AAX_ITaperDelegateBase& taperDelegate, bool preserveValue)
{
    auto* typed = dynamic_cast<AAX_ITaperDelegate<T>*> (&taperDelegate);
    AAX_PARAMETER_CHECK (typed != nullptr, kTaperKind);
    if (typed == nullptr)
        return;

    // The normalized position is read under the old taper before the new taper replaces it.
    const auto normalized = GetNormalizedValue();
    mTaperDelegate.reset (typed->Clone());
    mNeedNotify = true;

    // With preserveValue, the real value is applied again through SetValue, which may only send a
    // request to the host; otherwise the old normalized position is mapped through the new taper,
    // stored directly and posted to the automation delegate.
    if (preserveValue)
        SetValue (mValue.Get());
    else
        UpdateNormalizedValue (normalized);
}

template <typename T>
void AAX_CParameter<T>::SetDisplayDelegate (AAX_IDisplayDelegateBase& displayDelegate)
{
    auto* typed = dynamic_cast<AAX_IDisplayDelegate<T>*> (&displayDelegate);
    AAX_PARAMETER_CHECK (typed != nullptr, kDisplayKind);
    if (typed == nullptr)
        return;

    mDisplayDelegate.reset (typed->Clone());

    // After the display changes, the unchanged normalized value is posted to the automation
    // delegate again.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostCurrentValue (Identifier(), GetNormalizedValue());
}

// AAX_CParameter<float> is the only instantiation in this file.
template class AAX_CParameter<float>;
