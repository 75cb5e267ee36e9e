#pragma once

#include "AAXTestHost.h"
#include "AAX_CHostServices.h"

// The module's host services, on the test host, for the length of a test.
struct ScopedHostServices
{
    explicit ScopedHostServices (aaxhost::TestHost& host) { AAX_CHostServices::Set (host.unknown()); }
    ~ScopedHostServices() { AAX_CHostServices::Set (nullptr); }

    ScopedHostServices (const ScopedHostServices&) = delete;
    ScopedHostServices& operator= (const ScopedHostServices&) = delete;
};
