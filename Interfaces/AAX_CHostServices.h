#pragma once

#include "ACF/acfunknown.h"

class AAX_IHostServices;

// The module's single host-services object, alive from ACFStartup with a
// host to ACFShutdown.
class AAX_CHostServices
{
public:
    // With a host and no services yet: makes them. Without a host: drops them.
    // Otherwise does nothing. A failed construction leaves no services and
    // passes the raised value on.
    static void Set (IACFUnknown* pUnkHost);

    static AAX_IHostServices* Get() noexcept;
};
