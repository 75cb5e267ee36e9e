#pragma once

#include "AAX.h"
#include "AAX_CrossingLayout.h"

// Text that crosses between plug-in, framework and host. The slot order of
// the operations is fixed: the destructor, then the operations below in
// their order (see AAX_CrossingLayout.h).
class AAX_IString
{
    AAX_CROSSING_DESTRUCTOR_FIRST (AAX_IString)

    virtual std::uint32_t Length() const = 0;
    virtual std::uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0;
    virtual void Set (const char* iString) = 0;
    virtual AAX_IString& operator= (const char* iString) = 0;
    virtual AAX_IString& operator= (const AAX_IString& iOther) = 0;

    AAX_CROSSING_DESTRUCTOR_LAST (AAX_IString)

protected:
    AAX_IString() = default;
    AAX_IString (const AAX_IString&) = default;
};
