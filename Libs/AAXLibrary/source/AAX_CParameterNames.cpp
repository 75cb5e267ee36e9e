#include "AAX_CParameterNames.h"

#include <iterator>

void AAX_CParameterNames::AddShortenedName (const AAX_CString& name) { mShortenedNames[name.Length()] = name; }

const AAX_CString& AAX_CParameterNames::ShortenedName (std::int32_t numCharacters) const
{
    if (numCharacters < 0 || mShortenedNames.empty() || static_cast<std::uint32_t> (numCharacters) >= mName.Length())
        return mName;

    // The first name longer than asked for; the one before it is the longest that fits.
    auto longer = mShortenedNames.upper_bound (static_cast<std::uint32_t> (numCharacters));

    if (longer == mShortenedNames.begin())
        return longer->second; // every one is too long: the shortest

    return std::prev (longer)->second;
}
