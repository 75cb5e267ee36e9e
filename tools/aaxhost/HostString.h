/*
 * Holds a text that the module writes through AAX_IString, in a std::string cut to 4096 bytes on
 * every Set.
 */
#pragma once

#include "AAX_IString.h"

#include <string>

namespace aaxhost
{
// A text that the host hands to the module to fill.
class HostString final : public AAX_IString
{
public:
    HostString() = default;
    explicit HostString (std::string initial) : text (std::move (initial)) {}

    std::uint32_t Length() const override { return (std::uint32_t) text.size(); }
    std::uint32_t MaxLength() const override { return maxLength; }
    const char* Get() const override { return text.c_str(); }
    void Set (const char* iString) override
    {
        // A null pointer clears the text; longer input keeps only its first maxLength bytes.
        text = iString != nullptr ? std::string (iString).substr (0, maxLength) : "";
    }
    AAX_IString& operator= (const char* iString) override
    {
        Set (iString);
        return *this;
    }
    AAX_IString& operator= (const AAX_IString& iOther) override
    {
        // Copying goes through Set, so the length cap also applies to texts taken from another
        // AAX_IString.
        Set (iOther.Get());
        return *this;
    }

    const std::string& str() const noexcept { return text; }

private:
    static constexpr std::uint32_t maxLength = 4096;
    std::string text;
};
} // namespace aaxhost
