#pragma once

#include <cstdio>
#include <cstdlib>

namespace zelk::fuzz
{
/** Reports what an input broke and aborts, so libFuzzer keeps the input as a
    finding (the run fails, the input lands in the findings folder). */
[[noreturn]] inline void finding (const char* what)
{
    std::fprintf (stderr, "zelk fuzz finding: %s\n", what);
    std::abort();
}
} // namespace zelk::fuzz
