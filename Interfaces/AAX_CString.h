/*
 * Wraps a std::string behind the AAX_IString interface so that text can be read and filled through
 * virtual calls. Module code can also reach the std::string directly through StdString and compare
 * strings by their bytes.
 */
#pragma once

#include "AAX_IString.h"

#include <string>

// The library's string: the caller's bytes, no encoding imposed.
class AAX_CString : public AAX_IString
{
public:
    // One below the largest std::uint32_t, the type in which Length and MaxLength report.
    static constexpr std::uint32_t kMaxStringLength = 0xFFFFFFFEu;

    AAX_CString() = default;
    AAX_CString (const char* iString);
    AAX_CString (const std::string& iString);
    AAX_CString (const AAX_CString& other);
    AAX_CString (const AAX_IString& other);
    AAX_CString (AAX_CString&& other) noexcept;
    ~AAX_CString() override = default;

    std::uint32_t Length() const override;
    std::uint32_t MaxLength() const override;
    const char* Get() const override;
    void Set (const char* iString) override;
    AAX_IString& operator= (const char* iString) override;
    AAX_IString& operator= (const AAX_IString& iOther) override;

    AAX_CString& operator= (const AAX_CString& other);
    AAX_CString& operator= (AAX_CString&& other) noexcept;
    AAX_CString& operator= (const std::string& other);

    const std::string& StdString() const noexcept { return mString; }
    bool operator== (const AAX_CString& other) const noexcept { return mString == other.mString; }
    bool operator!= (const AAX_CString& other) const noexcept { return mString != other.mString; }
    // Byte-wise std::string ordering, which lets AAX_CString serve as a std::map or std::set key.
    bool operator<(const AAX_CString& other) const noexcept { return mString < other.mString; }

private:
    std::string mString;
};
