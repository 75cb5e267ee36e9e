/*
 * Declares the parameter object a host reaches through AAX_IParameter. It is built from a name
 * set, a typed value that also keeps the identifier, and a taper and a display delegate that the
 * parameter owns. Name operations forward to AAX_CParameterNames and typed reads forward to
 * AAX_CParameterValue<T>, so their rules on shortened names and identifier length hold here
 * unchanged. The automation delegate is held but not owned, and it is the one piece of state this
 * object shares with the host side.
 */
#pragma once

#include "AAX_CParameterNames.h"
#include "AAX_CParameterValue.h"
#include "AAX_IDisplayDelegate.h"
#include "AAX_ITaperDelegate.h"

#include <memory>

// A parameter of value kind T with an owned taper and display delegate.
// Before an automation delegate is attached (during construction) a new value
// is applied at once; afterwards every change is a request to the host, and the
// value changes only when the host answers through UpdateNormalizedValue.
template <typename T>
class AAX_CParameter : public AAX_IParameter
{
public:
    // automatable is kept in mAutomatable and reported unchanged by Automatable(); defaultValue is
    // kept in mDefaultValue.
    AAX_CParameter (AAX_CParamID identifier, const AAX_IString& name, T defaultValue,
                    const AAX_ITaperDelegate<T>& taperDelegate, const AAX_IDisplayDelegate<T>& displayDelegate,
                    bool automatable);
    // Copying is refused because the parameter owns its delegates through unique_ptr and its
    // destructor unregisters from the automation delegate; CloneValue is the way to take a copy of
    // the value.
    AAX_CParameter (const AAX_CParameter&) = delete;
    AAX_CParameter& operator= (const AAX_CParameter&) = delete;
    // Unregisters from the automation delegate, if one is attached.
    ~AAX_CParameter() override;

    AAX_IParameterValue* CloneValue() const override;
    // Returns the identifier kept inside mValue, so it can be shorter than the one given to the
    // constructor.
    AAX_CParamID Identifier() const override { return mValue.Identifier(); }

    void SetName (const AAX_CString& name) override { mNames.SetName (name); }
    const AAX_CString& Name() const override { return mNames.Name(); }
    void AddShortenedName (const AAX_CString& name) override { mNames.AddShortenedName (name); }
    // The returned reference points into mNames, so it stays meaningful only until the names are
    // changed or cleared.
    const AAX_CString& ShortenedName (std::int32_t numCharacters) const override
    {
        return mNames.ShortenedName (numCharacters);
    }
    void ClearShortenedNames() override { mNames.ClearShortenedNames(); }

    bool Automatable() const override { return mAutomatable; }
    void SetAutomationDelegate (AAX_IAutomationDelegate* automationDelegate) override;
    void Touch() override;
    void Release() override;

    void SetNormalizedValue (double normalizedValue) override;
    double GetNormalizedValue() const override;
    void SetNormalizedDefaultValue (double normalizedDefault) override;
    double GetNormalizedDefaultValue() const override;
    void SetToDefaultValue() override;

    void SetNumberOfSteps (std::uint32_t numSteps) override;
    std::uint32_t GetNumberOfSteps() const override { return mNumSteps; }
    std::uint32_t GetStepValue() const override;
    double GetNormalizedValueFromStep (std::uint32_t step) const override;
    std::uint32_t GetStepValueFromNormalizedValue (double normalizedValue) const override;
    void SetStepValue (std::uint32_t step) override;

    bool GetValueString (std::int32_t maxNumChars, AAX_CString* valueString) const override;
    bool GetValueString (AAX_CString* valueString) const override;

    bool GetNormalizedValueFromBool (bool value, double* normalizedValue) const override;
    bool GetNormalizedValueFromInt32 (std::int32_t value, double* normalizedValue) const override;
    bool GetNormalizedValueFromFloat (float value, double* normalizedValue) const override;
    bool GetNormalizedValueFromDouble (double value, double* normalizedValue) const override;
    bool GetNormalizedValueFromString (const AAX_CString& valueString, double* normalizedValue) const override;
    bool GetBoolFromNormalizedValue (double normalizedValue, bool* value) const override;
    bool GetInt32FromNormalizedValue (double normalizedValue, std::int32_t* value) const override;
    bool GetFloatFromNormalizedValue (double normalizedValue, float* value) const override;
    bool GetDoubleFromNormalizedValue (double normalizedValue, double* value) const override;
    bool GetStringFromNormalizedValue (double normalizedValue, std::int32_t maxNumChars,
                                       AAX_CString& valueString) const override;
    bool GetStringFromNormalizedValue (double normalizedValue, AAX_CString& valueString) const override;
    bool SetValueFromString (const AAX_CString& valueString) override;

    bool GetValueAsBool (bool* value) const override { return mValue.GetValueAsBool (value); }
    bool GetValueAsInt32 (std::int32_t* value) const override { return mValue.GetValueAsInt32 (value); }
    bool GetValueAsFloat (float* value) const override { return mValue.GetValueAsFloat (value); }
    bool GetValueAsDouble (double* value) const override { return mValue.GetValueAsDouble (value); }
    bool GetValueAsString (AAX_IString* value) const override;
    bool SetValueWithBool (bool value) override;
    bool SetValueWithInt32 (std::int32_t value) override;
    bool SetValueWithFloat (float value) override;
    bool SetValueWithDouble (double value) override;
    bool SetValueWithString (const AAX_IString& value) override;

    void SetType (AAX_EParameterType type) override { mType = type; }
    AAX_EParameterType GetType() const override { return mType; }
    // The orientation is a plain std::int32_t so that AAX_EParameterOrientation fields can be
    // combined, e.g. TopMinBottomMax (1) plus RotaryWrapMode (8) stored as 9.
    void SetOrientation (std::int32_t orientation) override { mOrientation = orientation; }
    std::int32_t GetOrientation() const override { return mOrientation; }

    void SetTaperDelegate (AAX_ITaperDelegateBase& taperDelegate, bool preserveValue) override;
    void SetDisplayDelegate (AAX_IDisplayDelegateBase& displayDelegate) override;

    void UpdateNormalizedValue (double normalizedValue) override;

private:
    // The common path of every value change: a request to the host once an
    // automation delegate is attached, applied at once before that.
    void SetValue (T newValue);
    // SetValue for a value of the parameter's own kind; false for any other kind.
    template <typename Kind>
    bool SetValueOfKind (Kind value);
    bool IsInTaperRange (T value) const;

    AAX_CParameterNames mNames;
    bool mAutomatable;
    std::uint32_t mNumSteps = 0;
    // Continuous is 1 in AAX_EParameterType, so a parameter is continuous until SetType says
    // otherwise; Discrete is 0.
    AAX_EParameterType mType = AAX_eParameterType_Continuous;
    std::int32_t mOrientation = AAX_eParameterOrientation_Default;
    // Owned by the parameter and destroyed with it.
    std::unique_ptr<AAX_ITaperDelegate<T>> mTaperDelegate;
    std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplayDelegate;
    // Not owned: whoever supplies it must keep it alive while the parameter refers to it, which is
    // why the registry moves every parameter to a new delegate.
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    bool mNeedNotify = true;
    // Declared after the delegates, so it is built after them and destroyed before them: members
    // are initialised in declaration order, whatever order the constructor lists them in.
    AAX_CParameterValue<T> mValue;
    T mDefaultValue;
};

// Explicit instantiation declaration: other translation units use AAX_CParameter<float> without
// instantiating its member definitions, which one translation unit instantiates explicitly.
extern template class AAX_CParameter<float>;
