#pragma once

#include "AAX_CString.h"

// Converts between a parameter's real value and the text the host shows.
class AAX_IDisplayDelegateBase
{
public:
    virtual ~AAX_IDisplayDelegateBase() = default;
};

template <typename T>
class AAX_IDisplayDelegate : public AAX_IDisplayDelegateBase
{
public:
    // A new copy that the caller owns.
    virtual AAX_IDisplayDelegate* Clone() const = 0;
    // The text, at most maxNumChars characters long.
    virtual bool ValueToString (T value, std::int32_t maxNumChars, AAX_CString* valueString) const = 0;
    virtual bool ValueToString (T value, AAX_CString* valueString) const = 0;
    virtual bool StringToValue (const AAX_CString& valueString, T* value) const = 0;
};
