// The allocator's counters: one block in, one block out, exactly.
#include "core/os/allocation_counter.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace {

// Takes snapshots of the allocation counters around one allocation and checks the differences, not
// totals, since the rest of the process holds blocks too.
TEST(AllocationCounter, OneBlockMovesTheCountersByItselfAndItsSize)
{
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizers bring allocators of their own; malloc is not counted";
    const AllocationCounts before = CurrentAllocations();
    // The pointer itself is volatile, so the compiler cannot drop the malloc and free pair as
    // unused.
    void* volatile block = std::malloc(1000);
    const AllocationCounts during = CurrentAllocations();
    // Asked while the block still lives; the allocator may give more than the 1000 bytes
    // requested.
    const auto size = static_cast<std::int64_t>(malloc_usable_size(block));
    std::free(block);
    const AllocationCounts after = CurrentAllocations();
    EXPECT_EQ(during.blocks, before.blocks + 1);
    EXPECT_EQ(during.bytes, before.bytes + size);
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.bytes, before.bytes);
}

TEST(AllocationCounter, CppNewIsCountedToo)
{
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizers bring allocators of their own; new is not counted";
    const AllocationCounts before = CurrentAllocations();
    auto* volatile numbers = new std::int64_t[100];
    EXPECT_EQ(CurrentAllocations().blocks, before.blocks + 1);
    // 100 numbers of 8 bytes are 800; rounding up may add to that.
    EXPECT_GE(CurrentAllocations().bytes, before.bytes + 800);
    delete[] numbers;
    EXPECT_EQ(CurrentAllocations().blocks, before.blocks);
}

} // namespace
