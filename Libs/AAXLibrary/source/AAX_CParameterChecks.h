#pragma once

// Where the parameter classes report a failed check to the host: under the
// parameter interface's name with a fixed line for each check, never the
// path and lines of the source file, so the module carries no path of the
// machine that built it and a host's log reads the same for every build.

#include "AAX_Assert.h"

#include <cstdint>

namespace AAX_CParameterChecks
{
constexpr const char* kSource = "Interfaces/AAX_CParameter";

enum Line : std::int32_t
{
    kIdentifierLength = 194,
    kUnknownType = 699,
    kStepCount = 834,
    kTaperKind = 1101,
    kDisplayKind = 1102
};
} // namespace AAX_CParameterChecks

#define AAX_PARAMETER_CHECK(condition, line)                                                                           \
    do                                                                                                                 \
    {                                                                                                                  \
        if (! (condition))                                                                                             \
            AAX_ReportAssertion (AAX_CParameterChecks::kSource, AAX_CParameterChecks::line, #condition);               \
    } while (false)
