#pragma once

#include "AAX_IParameter.h"

// Longest identifier a parameter keeps, including its terminating NUL.
enum : std::int32_t
{
    eParemeterDefaultMaxIdentifierSize = 32
};

// A parameter's identifier and value. An identifier of 32 characters or more is
// reported to the host and cut to its first 31.
template <typename T>
class AAX_CParameterValue : public AAX_IParameterValue
{
public:
    AAX_CParameterValue (AAX_CParamID identifier, T value);
    AAX_CParameterValue (const AAX_CParameterValue& other) = default;
    AAX_CParameterValue& operator= (const AAX_CParameterValue& other) = default;
    ~AAX_CParameterValue() override = default;

    AAX_CParameterValue* Clone() const override;
    AAX_CParamID Identifier() const override { return mIdentifier; }
    bool GetValueAsBool (bool* value) const override;
    bool GetValueAsInt32 (std::int32_t* value) const override;
    bool GetValueAsFloat (float* value) const override;
    bool GetValueAsDouble (double* value) const override;
    bool GetValueAsString (AAX_IString* value) const override;

    void SetIdentifier (AAX_CParamID identifier);
    void Set (T value) { mValue = value; }
    T Get() const { return mValue; }

private:
    char mIdentifier[eParemeterDefaultMaxIdentifierSize] = {};
    T mValue;
};

extern template class AAX_CParameterValue<float>;
