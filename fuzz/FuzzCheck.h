#pragma once

#include <cstdlib>

namespace penvora::fuzz {

// A broken property stops the run, so the fuzzer keeps the input.
inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace penvora::fuzz
