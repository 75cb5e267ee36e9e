/*
 * Wraps a std::string behind the AAX_IString interface, treating a null C string as empty on
 * construction and as a clear on Set. Length counts the bytes of the stored text, and MaxLength
 * reports kMaxStringLength whatever is stored.
 */
#include "AAX_CString.h"

#include <utility>

AAX_CString::AAX_CString (const char* iString) : mString (iString != nullptr ? iString : "") {}

AAX_CString::AAX_CString (const std::string& iString) : mString (iString) {}

AAX_CString::AAX_CString (const AAX_CString& other) : AAX_IString(), mString (other.mString) {}

// Copies through Get(), so any AAX_IString implementation can be the source.
AAX_CString::AAX_CString (const AAX_IString& other) : AAX_CString (other.Get()) {}

AAX_CString::AAX_CString (AAX_CString&& other) noexcept : AAX_IString(), mString (std::move (other.mString)) {}

// A byte count of the text, so a multi-byte UTF-8 character counts more than once.
std::uint32_t AAX_CString::Length() const { return static_cast<std::uint32_t> (mString.length()); }

std::uint32_t AAX_CString::MaxLength() const { return kMaxStringLength; }

const char* AAX_CString::Get() const { return mString.c_str(); }

void AAX_CString::Set (const char* iString)
{
    // A null text clears the string.
    if (iString == nullptr)
        mString.clear();
    else
        mString.assign (iString);
}

AAX_IString& AAX_CString::operator= (const char* iString)
{
    Set (iString);
    return *this;
}

AAX_IString& AAX_CString::operator= (const AAX_IString& iOther)
{
    // Goes through Get and Set so that any AAX_IString can be the source; assigning the object to
    // itself changes nothing.
    if (&iOther != this)
        Set (iOther.Get());
    return *this;
}

AAX_CString& AAX_CString::operator= (const AAX_CString& other)
{
    mString = other.mString;
    return *this;
}

AAX_CString& AAX_CString::operator= (AAX_CString&& other) noexcept
{
    mString = std::move (other.mString);
    return *this;
}

AAX_CString& AAX_CString::operator= (const std::string& other)
{
    mString = other;
    return *this;
}
