/*
 * Holds one process-wide host-services object, created from the host's unknown on the first
 * non-null Set and destroyed by a later null Set, and routes trace messages and assertion reports
 * to it; when no services exist, both calls return without doing anything.
 */
#include "AAX_CHostServices.h"

#include "AAX_Assert.h"
#include "AAX_VHostServices.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace
{
AAX_IHostServices* sHostServices = nullptr;
}

void AAX_CHostServices::Set (IACFUnknown* pUnkHost)
{
    // A second non-null Set while services already exist keeps the first object and ignores the
    // new host.
    if (sHostServices == nullptr && pUnkHost != nullptr)
    {
        // A raise from the constructor frees the half-built object and leaves no services.
        sHostServices = new AAX_VHostServices (pUnkHost);
    }
    else if (sHostServices != nullptr && pUnkHost == nullptr)
    {
        std::unique_ptr<AAX_IHostServices> old (sHostServices);
        sHostServices = nullptr;
    }
}

AAX_IHostServices* AAX_CHostServices::Get() noexcept { return sHostServices; }

AAX_Result AAX_HostTrace (std::uint32_t inPriority, const char* inFormat, ...)
{
    const AAX_IHostServices* services = AAX_CHostServices::Get();
    if (services == nullptr)
        return AAX_SUCCESS;
    if (inFormat == nullptr)
        return AAX_ERROR_TRACE_FORMAT;

    // Messages longer than 511 characters are cut off; vsnprintf then returns the full length,
    // which is positive and so not treated as an error.
    char message[512];
    va_list args;
    va_start (args, inFormat);
    const int written = std::vsnprintf (message, sizeof (message), inFormat, args);
    va_end (args);

    if (written < 0)
        return AAX_ERROR_TRACE_FORMAT;

    return services->SendTrace (inPriority, message);
}

void AAX_ReportAssertion (const char* inFile, std::int32_t inLine, const char* inCondition)
{
    if (const AAX_IHostServices* services = AAX_CHostServices::Get())
        services->ReportAssertion (inFile, inLine, inCondition, AAX_eAssertFlags_Log);
}
