#pragma once

#include "AAX_CString.h"

#include <map>

// A parameter's full name and its shortened names, at most one per length.
class AAX_CParameterNames
{
public:
    AAX_CParameterNames() = default;
    explicit AAX_CParameterNames (const AAX_CString& name) : mName (name) {}

    void SetName (const AAX_CString& name) { mName = name; }
    const AAX_CString& Name() const { return mName; }

    // Stored under its own length, replacing an earlier one of that length.
    void AddShortenedName (const AAX_CString& name);

    // The longest shortened name that fits in numCharacters; the shortest one when
    // none fits; the full name when it fits, when numCharacters is negative or when
    // there are no shortened names.
    const AAX_CString& ShortenedName (std::int32_t numCharacters) const;

    void ClearShortenedNames() { mShortenedNames.clear(); }

private:
    AAX_CString mName;
    std::map<std::uint32_t, AAX_CString> mShortenedNames;
};
