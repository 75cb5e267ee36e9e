/*
 * Declares the host services a plug-in calls to report assertion failures and trace messages.
 * Version 2 adds stack traces and version 3 adds assertion reporting with flags, each version
 * deriving from the one before.
 */
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

// Host services, as the host offers them (versions 1 to 3).
class AAX_IACFHostServices : public IACFUnknown
{
public:
    virtual AAX_Result HandleAssertFailure (const char* iFile, std::int32_t iLine, const char* iNote) const = 0;
    virtual AAX_Result Trace (std::int32_t iPriority, const char* iMessage) const = 0;

protected:
    ~AAX_IACFHostServices() = default;
};

class AAX_IACFHostServices_V2 : public AAX_IACFHostServices
{
public:
    // Takes separate priorities for the message and for the stack trace.
    virtual AAX_Result StackTrace (std::int32_t iTracePriority, std::int32_t iStackTracePriority,
                                   const char* iMessage) const = 0;

protected:
    ~AAX_IACFHostServices_V2() = default;
};

class AAX_IACFHostServices_V3 : public AAX_IACFHostServices_V2
{
public:
    virtual AAX_Result HandleAssertFailureWithFlags (const char* iFile, std::int32_t iLine, const char* iNote,
                                                     std::int32_t iFlags) const = 0;

protected:
    ~AAX_IACFHostServices_V3() = default;
};
