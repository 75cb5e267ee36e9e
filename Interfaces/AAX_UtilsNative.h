#pragma once

// Small helpers for code that runs natively (not on a DSP chip).

#include "AAX.h"

#include <cstring>

namespace AAX
{
// Two parameter identifiers are the same when their texts are; null equals only null.
inline bool IsParameterIDEqual (AAX_CParamID iParam1, AAX_CParamID iParam2) noexcept
{
    if (iParam1 == nullptr || iParam2 == nullptr)
        return iParam1 == iParam2;
    return std::strcmp (iParam1, iParam2) == 0;
}

// The four characters of a four-character code, most significant first, as text.
struct FourCharText
{
    char text[5];
};

inline FourCharText AsStringFourChar (AAX_CTypeID inCode) noexcept
{
    FourCharText out {};
    for (int i = 0; i < 4; ++i)
        out.text[i] = static_cast<char> ((inCode >> (8 * (3 - i))) & 0xFFu);
    out.text[4] = '\0';
    return out;
}
} // namespace AAX
