// Any bytes as a host's saved state: setStateInformation must neither crash
// nor hang, the plug-in must go on producing finite audio, and the state it
// then writes must be one it can read back.
#include "FuzzFinding.h"
#include "FuzzRig.h"
#include "StateReader.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& rig = zelk::fuzz::FuzzRig::get();
    rig.restoreStartingState();
    rig.plugin().setStateInformation (data, (int) size);

    juce::MemoryBlock written;
    rig.plugin().getStateInformation (written);
    if (StateReader::xmlFromBinary (written.getData(), (int) written.getSize()) == nullptr)
        zelk::fuzz::finding ("the plug-in can't read the state it wrote");

    rig.processAndCheck();
    return 0;
}
