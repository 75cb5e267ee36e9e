#pragma once

#include "AAX_CString.h"
#include "AAX_CrossingLayout.h"
#include "AAX_Enums.h"

class AAX_IAutomationDelegate;
class AAX_ITaperDelegateBase;
class AAX_IDisplayDelegateBase;

// A copy of one parameter's identifier and value. Only the accessor that
// matches the value's kind answers true.
class AAX_IParameterValue
{
    AAX_CROSSING_DESTRUCTOR_FIRST (AAX_IParameterValue)

    // A new copy that the caller owns.
    virtual AAX_IParameterValue* Clone() const = 0;
    virtual AAX_CParamID Identifier() const = 0;
    virtual bool GetValueAsBool (bool* value) const = 0;
    virtual bool GetValueAsInt32 (std::int32_t* value) const = 0;
    virtual bool GetValueAsFloat (float* value) const = 0;
    virtual bool GetValueAsDouble (double* value) const = 0;
    virtual bool GetValueAsString (AAX_IString* value) const = 0;

    AAX_CROSSING_DESTRUCTOR_LAST (AAX_IParameterValue)
};

// A parameter as the host sees it. Setting a value asks the host's automation
// system; the value changes when the host answers through UpdateNormalizedValue.
// Conversions that do not apply to the parameter's value kind answer false and
// leave their outputs untouched.
class AAX_IParameter
{
    AAX_CROSSING_DESTRUCTOR_FIRST (AAX_IParameter)

    // A copy of the identifier and current value that the caller owns.
    virtual AAX_IParameterValue* CloneValue() const = 0;
    virtual AAX_CParamID Identifier() const = 0;

    virtual void SetName (const AAX_CString& name) = 0;
    virtual const AAX_CString& Name() const = 0;
    // Keeps one shortened name per length; a later one of the same length replaces it.
    virtual void AddShortenedName (const AAX_CString& name) = 0;
    virtual const AAX_CString& ShortenedName (std::int32_t numCharacters) const = 0;
    virtual void ClearShortenedNames() = 0;

    virtual bool Automatable() const = 0;
    virtual void SetAutomationDelegate (AAX_IAutomationDelegate* automationDelegate) = 0;
    virtual void Touch() = 0;
    virtual void Release() = 0;

    virtual void SetNormalizedValue (double normalizedValue) = 0;
    virtual double GetNormalizedValue() const = 0;
    virtual void SetNormalizedDefaultValue (double normalizedDefault) = 0;
    virtual double GetNormalizedDefaultValue() const = 0;
    virtual void SetToDefaultValue() = 0;

    virtual void SetNumberOfSteps (std::uint32_t numSteps) = 0;
    virtual std::uint32_t GetNumberOfSteps() const = 0;
    virtual std::uint32_t GetStepValue() const = 0;
    virtual double GetNormalizedValueFromStep (std::uint32_t step) const = 0;
    virtual std::uint32_t GetStepValueFromNormalizedValue (double normalizedValue) const = 0;
    virtual void SetStepValue (std::uint32_t step) = 0;

    virtual bool GetValueString (std::int32_t maxNumChars, AAX_CString* valueString) const = 0;
    virtual bool GetValueString (AAX_CString* valueString) const = 0;

    virtual bool GetNormalizedValueFromBool (bool value, double* normalizedValue) const = 0;
    virtual bool GetNormalizedValueFromInt32 (std::int32_t value, double* normalizedValue) const = 0;
    virtual bool GetNormalizedValueFromFloat (float value, double* normalizedValue) const = 0;
    virtual bool GetNormalizedValueFromDouble (double value, double* normalizedValue) const = 0;
    virtual bool GetNormalizedValueFromString (const AAX_CString& valueString, double* normalizedValue) const = 0;
    virtual bool GetBoolFromNormalizedValue (double normalizedValue, bool* value) const = 0;
    virtual bool GetInt32FromNormalizedValue (double normalizedValue, std::int32_t* value) const = 0;
    virtual bool GetFloatFromNormalizedValue (double normalizedValue, float* value) const = 0;
    virtual bool GetDoubleFromNormalizedValue (double normalizedValue, double* value) const = 0;
    virtual bool GetStringFromNormalizedValue (double normalizedValue, std::int32_t maxNumChars,
                                               AAX_CString& valueString) const = 0;
    virtual bool GetStringFromNormalizedValue (double normalizedValue, AAX_CString& valueString) const = 0;
    virtual bool SetValueFromString (const AAX_CString& valueString) = 0;

    virtual bool GetValueAsBool (bool* value) const = 0;
    virtual bool GetValueAsInt32 (std::int32_t* value) const = 0;
    virtual bool GetValueAsFloat (float* value) const = 0;
    virtual bool GetValueAsDouble (double* value) const = 0;
    virtual bool GetValueAsString (AAX_IString* value) const = 0;
    virtual bool SetValueWithBool (bool value) = 0;
    virtual bool SetValueWithInt32 (std::int32_t value) = 0;
    virtual bool SetValueWithFloat (float value) = 0;
    virtual bool SetValueWithDouble (double value) = 0;
    virtual bool SetValueWithString (const AAX_IString& value) = 0;

    virtual void SetType (AAX_EParameterType type) = 0;
    virtual AAX_EParameterType GetType() const = 0;
    // A set of AAX_EParameterOrientation flags, stored and returned as given.
    virtual void SetOrientation (std::int32_t orientation) = 0;
    virtual std::int32_t GetOrientation() const = 0;

    // The parameter keeps a clone of the delegate. preserveValue keeps the real
    // value; otherwise the normalized position is kept.
    virtual void SetTaperDelegate (AAX_ITaperDelegateBase& taperDelegate, bool preserveValue) = 0;
    virtual void SetDisplayDelegate (AAX_IDisplayDelegateBase& displayDelegate) = 0;

    // The host's answer to a set-value request: the one place the value changes.
    virtual void UpdateNormalizedValue (double normalizedValue) = 0;

    AAX_CROSSING_DESTRUCTOR_LAST (AAX_IParameter)
};
