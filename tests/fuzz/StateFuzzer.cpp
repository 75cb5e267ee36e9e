// Any bytes as a host's saved state: setStateInformation must neither crash
// nor hang, and the plug-in must go on producing finite audio.
#include "FuzzRig.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& rig = zelk::fuzz::FuzzRig::get();
    rig.restoreStartingState();
    rig.plugin().setStateInformation (data, (int) size);
    rig.processAndCheck();
    return 0;
}
