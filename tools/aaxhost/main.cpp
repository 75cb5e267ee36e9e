// zelk-aaxhost: loads an AAX module and drives its entry points the way an
// AAX host does at scan time, printing every call the module makes.
//
//   zelk-aaxhost <module>

#include "AAXModule.h"
#include "AAXTestHost.h"

#include <cinttypes>
#include <cstdio>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <module>\n", argv[0]);
        return 2;
    }

    aaxhost::AAXModule module (argv[1]);
    if (! module.isLoaded())
    {
        std::fprintf (stderr, "cannot load %s: %s\n", argv[1], module.error().c_str());
        return 1;
    }

    aaxhost::TestHost host;

    acfUInt64 sdkVersion = 0;
    module.getSDKVersion (&sdkVersion);
    std::printf ("SDK version: 0x%016" PRIX64 "\n", static_cast<std::uint64_t> (sdkVersion));

    const ACFRESULT startup = module.startup (host.unknown());
    std::printf ("ACFStartup: %d\n", static_cast<int> (startup));

    IACFPluginDefinition* definition = nullptr;
    const ACFRESULT registration = module.registerPlugin (host.unknown(), &definition);
    std::printf ("ACFRegisterPlugin: %d, definition %s\n", static_cast<int> (registration),
                 host.describe (definition).c_str());
    if (definition != nullptr)
        definition->Release();

    const ACFRESULT shutdown = module.shutdown (host.unknown());
    std::printf ("ACFShutdown: %d\n", static_cast<int> (shutdown));
    std::printf ("ACFCanUnloadNow: %d\n", static_cast<int> (module.canUnloadNow (host.unknown())));

    std::printf ("\nCalls received by the host:\n");
    for (const auto& call : host.calls())
        std::printf ("  %s\n", call.c_str());

    std::printf ("\nTraces:\n");
    for (const auto& trace : host.traces())
        std::printf ("  [0x%08X] %s\n", static_cast<unsigned> (trace.priority), trace.text.c_str());

    const int outstanding = host.outstandingReferences();
    std::printf ("\nHost references still held by the module: %d\n", outstanding);
    return (registration == 0 && outstanding == 0) ? 0 : 1;
}
