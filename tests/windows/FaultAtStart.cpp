// The production's main routine with a standard exception raised as its
// first pass starts, as an out-of-memory would be: a test-only program, so
// that no user can make demo.exe fail this way.

#include <stdexcept>

#include "Main.h"

int main() {
    return Main([] { throw std::runtime_error("a standard exception at start-up"); });
}
