#pragma once

#include "AAX.h"

// Text that crosses between plug-in, framework and host. The slot order of
// the operations is fixed.
class AAX_IString
{
public:
    virtual ~AAX_IString() = default;

    virtual std::uint32_t Length() const = 0;
    virtual std::uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0;
    virtual void Set (const char* iString) = 0;
    virtual AAX_IString& operator= (const char* iString) = 0;
    virtual AAX_IString& operator= (const AAX_IString& iOther) = 0;

protected:
    AAX_IString() = default;
    AAX_IString (const AAX_IString&) = default;
};
