#pragma once

// Handle values of the stand-in: never null and never reused, so a handle
// kept after its object is gone finds nothing instead of a newer object.

#include <cstdint>

template <typename Handle>
Handle NewHandle() {
    static uintptr_t next = 0x1000;
    next += 0x10;
    return reinterpret_cast<Handle>(next);
}
