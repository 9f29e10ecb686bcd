// Large arrays live outside malloc, so they count themselves in the allocator's
// counters: the memory monitor would hide the dictionary otherwise.
#include "core/dictionary/large_array.h"

#include "core/os/allocation_counter.h"
#include "core/os/system_calls.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <vector>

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

#ifdef MADV_POPULATE_WRITE
std::vector<std::size_t> populated;

int RecordPopulate(void* start, size_t size, int advice)
{
    if (advice == MADV_POPULATE_WRITE) populated.push_back(size);
    return ::madvise(start, size, advice);
}

// Taking memory holds the process's memory map; the window's thread must get its
// turn between the pieces, also while a very large store is reserved.
TEST(LargeArray, TakesItsMemoryAPieceAtATime)
{
    populated.clear();
    const SystemCallTable saved = SystemCalls;
    SystemCalls.madvise = RecordPopulate;
    {
        LargeArray<char> array;
        array.Reserve(100u << 20);
        SystemCalls = saved;
        std::size_t total = 0;
        for (const std::size_t piece : populated) {
            EXPECT_LE(piece, 16u << 20);
            total += piece;
        }
        EXPECT_EQ(total, array.Capacity()) << "all of it, in pieces";
        EXPECT_GE(populated.size(), 7u);
    }
    SystemCalls = saved;
}
#endif

} // namespace
