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
// turn between the pieces. A very large reserve takes nothing yet, so that a loader
// comes to its lines (and to Pause and Abort) at once; the memory is taken as the
// array fills.
TEST(LargeArray, TakesItsMemoryAPieceAtATimeAsItFills)
{
    constexpr std::size_t MiB = std::size_t{1} << 20;
    populated.clear();
    const SystemCallTable saved = SystemCalls;
    SystemCalls.madvise = RecordPopulate;
    LargeArray<char> array;
    array.Reserve(100 * MiB);
    const std::size_t afterReserve = populated.size();
    array.Resize(40 * MiB);
    array.PushBack('x');
    SystemCalls = saved;
    EXPECT_EQ(afterReserve, 0u);
    std::size_t total = 0;
    for (const std::size_t piece : populated) {
        EXPECT_LE(piece, 16 * MiB);
        total += piece;
    }
    EXPECT_EQ(total, 48 * MiB) << "what 40 MiB and a byte need, in whole pieces";
    EXPECT_EQ(array.Data()[40 * MiB], 'x');
}
#endif

} // namespace
