#pragma once

// The plug-in's fourteen parameter IDs in the processor's order: what hosts
// and users see, and what every module and state must keep.

#include <string>
#include <vector>

namespace zelk::test
{
inline const std::vector<std::string>& zelkParameterIDs()
{
    static const std::vector<std::string> ids {
        "FlushOn",
        "FlushSyncOn",
        "FlushDepth",
        "FlushGain",
        "FlushAtackBias",
        "FlushReleaseBias",
        "FlushAtackAngleStart",
        "FlushAtackAngleEnd",
        "FlushReleaseAngleStart",
        "FlushReleaseAngleEnd",
        "FlushRate",
        "FlushRateSync",
        "LowMidCrossoverFreq",
        "MidHighCrossoverFreq",
    };
    return ids;
}
} // namespace zelk::test
