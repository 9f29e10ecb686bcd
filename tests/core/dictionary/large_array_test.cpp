// Large arrays live outside malloc, so they count themselves in the allocator's
// counters: the memory monitor would hide the dictionary otherwise.
#include "core/dictionary/large_array.h"

#include "core/os/allocation_counter.h"

#include <gtest/gtest.h>

namespace {

TEST(LargeArray, LargeArraysAreCountedAsTheirMappings)
{
    const AllocationCounts before = CurrentAllocations();
    {
        LargeArray<char> array;
        array.Reserve(3 << 20);
        EXPECT_EQ(CurrentAllocations().blocks, before.blocks + 1);
        EXPECT_EQ(CurrentAllocations().bytes, before.bytes + static_cast<std::int64_t>(array.Capacity()));
        array.Reserve(9 << 20);
        EXPECT_EQ(CurrentAllocations().blocks, before.blocks + 1) << "grown, still one block";
        EXPECT_EQ(CurrentAllocations().bytes, before.bytes + static_cast<std::int64_t>(array.Capacity()));
    }
    EXPECT_EQ(CurrentAllocations().blocks, before.blocks);
    EXPECT_EQ(CurrentAllocations().bytes, before.bytes);
}

} // namespace
