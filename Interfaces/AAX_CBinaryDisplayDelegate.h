/*
 * Converts a two-state parameter value to and from display text. The length-limited ValueToString
 * reuses the plain one, and StringToValue matches through the private ASCII case-folding helpers.
 */
#pragma once

#include "AAX_IDisplayDelegate.h"

// Shows a two-state value as one of two texts, and reads either text back
// (letter case ignored).
template <typename T>
class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    // A null text is stored as the empty string, so the later comparisons never read a null
    // pointer.
    AAX_CBinaryDisplayDelegate (const char* falseString, const char* trueString)
        : mFalseString (falseString != nullptr ? falseString : ""),
          mTrueString (trueString != nullptr ? trueString : "")
    {
    }

    AAX_CBinaryDisplayDelegate* Clone() const override { return new AAX_CBinaryDisplayDelegate (*this); }

    // Any value that converts to true, meaning any nonzero value, shows the true text.
    bool ValueToString (T value, AAX_CString* valueString) const override
    {
        if (valueString == nullptr)
            return false;

        *valueString = static_cast<bool> (value) ? mTrueString : mFalseString;
        return true;
    }

    bool ValueToString (T value, std::int32_t maxNumChars, AAX_CString* valueString) const override
    {
        if (! ValueToString (value, valueString))
            return false;

        // A zero or negative maxNumChars gives a limit of 0, so the text ends up empty. With a
        // limit of 2, "true" becomes "tr"; the cut counts bytes, not characters.
        const auto limit = static_cast<std::size_t> (maxNumChars > 0 ? maxNumChars : 0);
        if (valueString->StdString().size() > limit)
            *valueString = valueString->StdString().substr (0, limit);
        return true;
    }

    bool StringToValue (const AAX_CString& valueString, T* value) const override
    {
        if (value == nullptr)
            return false;

        // The true text is tried first, so when both texts are equal ignoring case, input reads as
        // true.
        if (equalIgnoringCase (valueString.StdString(), mTrueString.StdString()))
            *value = static_cast<T> (true);
        else if (equalIgnoringCase (valueString.StdString(), mFalseString.StdString()))
            *value = static_cast<T> (false);
        else
            return false;

        return true;
    }

private:
    static bool equalIgnoringCase (const std::string& a, const std::string& b)
    {
        if (a.size() != b.size())
            return false;

        for (std::size_t i = 0; i < a.size(); ++i)
            if (lowerAscii (a[i]) != lowerAscii (b[i]))
                return false;

        return true;
    }

    // Only A to Z are folded. Every other byte, including non-ASCII bytes, must match exactly.
    static char lowerAscii (char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char> (c - 'A' + 'a') : c; }

    AAX_CString mFalseString;
    AAX_CString mTrueString;
};
