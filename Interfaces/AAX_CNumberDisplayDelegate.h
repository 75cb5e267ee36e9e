#pragma once

#include "AAX_IDisplayDelegate.h"

#include <locale>
#include <sstream>

// Shows a value as a number with a fixed count of decimals ("0.500"). Text is
// written and read in the classic locale, whatever the process's locale is.
// SpaceAfter 0 adds nothing after the number, the only form this library offers.
template <typename T, std::int32_t Precision = 2, std::int32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
    static_assert (Precision >= 0, "a negative count of decimals has no meaning");
    static_assert (SpaceAfter == 0, "only text without a trailing space is supported");

public:
    AAX_CNumberDisplayDelegate* Clone() const override { return new AAX_CNumberDisplayDelegate (*this); }

    bool ValueToString (T value, AAX_CString* valueString) const override
    {
        if (valueString == nullptr)
            return false;

        std::ostringstream text;
        text.imbue (std::locale::classic());
        text.setf (std::ios::fixed, std::ios::floatfield);
        text.precision (Precision);
        text << static_cast<double> (value);
        *valueString = text.str();
        return true;
    }

    // Cut to maxNumChars characters; a cut that ends on the decimal point drops
    // the point too, so 0.5 in two characters reads "0", not "0.".
    bool ValueToString (T value, std::int32_t maxNumChars, AAX_CString* valueString) const override
    {
        if (! ValueToString (value, valueString))
            return false;

        const auto limit = static_cast<std::size_t> (maxNumChars > 0 ? maxNumChars : 0);
        auto text = valueString->StdString();

        if (text.size() > limit)
            text.resize (limit);

        if (limit != 0 && text.size() == limit && text.back() == '.')
            text.pop_back();

        *valueString = text;
        return true;
    }

    // Leading white space is skipped and anything after the number is ignored ("0.3 dB" reads 0.3).
    bool StringToValue (const AAX_CString& valueString, T* value) const override
    {
        if (value == nullptr)
            return false;

        std::istringstream text (valueString.StdString());
        text.imbue (std::locale::classic());

        double number = 0.0;
        if (! (text >> number))
        {
            *value = static_cast<T> (0);
            return false;
        }

        *value = static_cast<T> (number);
        return true;
    }
};
