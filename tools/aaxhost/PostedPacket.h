#pragma once

#include "AAX.h"

#include <cstdint>
#include <vector>

namespace aaxhost
{
// A packet the instance posted to the host for a field of its algorithm
// context (the bypass state, for one).
struct PostedPacket
{
    AAX_CFieldIndex field = 0;
    std::vector<std::uint8_t> payload;
};
} // namespace aaxhost
