// The production's main routine with a fault as its first pass starts: a
// test-only program, so that no user can make demo.exe fail this way.
//
// Usage: fault_at_start FAULT, where FAULT is
//   standard-exception  a standard exception, as an out-of-memory would be
//   access-violation    a write where nothing is mapped, as a driver's
//                       fault would be

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "Main.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "standard-exception") == 0)
        return Main([] { throw std::runtime_error("a standard exception at start-up"); });
    if (argc == 2 && std::strcmp(argv[1], "access-violation") == 0)
        return Main([] {
            volatile uintptr_t unmapped = 16;
            *reinterpret_cast<volatile int*>(unmapped) = 1;
        });
    std::fprintf(stderr, "usage: fault_at_start standard-exception|access-violation\n");
    return 2;
}
