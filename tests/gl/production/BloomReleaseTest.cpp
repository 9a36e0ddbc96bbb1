#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "Bloom.h"
#include "RenderTarget.h"
#include "ProductionFixture.h"

// Array allocations of this program can be made to fail: the first one of a
// given size after arming throws, as a machine out of memory would.
namespace {
size_t failingArraySize = 0;
bool failed = false;
}  // namespace

void* operator new[](size_t size) {
    if (failingArraySize != 0 && size == failingArraySize) {
        failingArraySize = 0;
        failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }

namespace {

class BloomReleaseTest : public ProductionTest {};

// The bloom stage makes its array of three downsample targets, then its
// array of two blur targets; when the second allocation fails, the release
// of the half-made stage must cope with the missing blur array.
TEST_F(BloomReleaseTest, ALoadThatFailsBetweenTheTwoTargetArraysIsReleased) {
    failingArraySize = 2 * sizeof(RenderTarget*);
    bool threw = false;
    try {
        Bloom::Instance();
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    failingArraySize = 0;
    if (!failed) GTEST_SKIP() << "the bloom stage was made earlier in this process";
    EXPECT_TRUE(threw);

    // The failed creation counts as not made: the next request makes it.
    EXPECT_EQ(Bloom::GetTarget().width, 1280);
}

}  // namespace
