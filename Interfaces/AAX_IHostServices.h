/*
 * Pure interface that the host implements: a plug-in sends it assertion reports and trace text
 * with a priority, and each call answers with an AAX_Result.
 */
#pragma once

#include "AAX.h"

// The host's trace and assertion facilities.
class AAX_IHostServices
{
public:
    virtual ~AAX_IHostServices() = default;

    virtual AAX_Result ReportAssertion (const char* inFile, std::int32_t inLine, const char* inExpression,
                                        std::int32_t inFlags) const = 0;
    virtual AAX_Result SendTrace (std::uint32_t inPriority, const char* inMessage) const = 0;
    // Takes two separate priorities, one for the message and one for the stack trace.
    virtual AAX_Result SendStackTrace (std::uint32_t inTracePriority, std::uint32_t inStackTracePriority,
                                       const char* inMessage) const = 0;
};
