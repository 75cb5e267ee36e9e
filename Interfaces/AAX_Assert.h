#pragma once

#include "AAX_Enums.h"
#include "AAX_Errors.h"

// Tracing and assertion reports through the module's host services. Both do
// nothing while the module has no host services.

#if defined(__GNUC__)
#define AAX_PRINTF_FORMAT(fmtIndex, argIndex) __attribute__ ((format (printf, fmtIndex, argIndex)))
#else
#define AAX_PRINTF_FORMAT(fmtIndex, argIndex)
#endif

// Formats the message into a 512-byte buffer (at most 511 characters, always
// terminated) and sends it to the host at the given priority.
AAX_Result AAX_HostTrace (std::uint32_t inPriority, const char* inFormat, ...) AAX_PRINTF_FORMAT (2, 3);

// Reports a failed check to the host with flags 1. Never stops or throws.
void AAX_ReportAssertion (const char* inFile, std::int32_t inLine, const char* inCondition);

#define AAX_ASSERT(condition)                                                                                          \
    do                                                                                                                 \
    {                                                                                                                  \
        if (! (condition))                                                                                             \
            AAX_ReportAssertion (__FILE__, __LINE__, #condition);                                                      \
    } while (false)

#define AAX_TRACE(priority, ...) AAX_HostTrace (static_cast<std::uint32_t> (priority), __VA_ARGS__)
