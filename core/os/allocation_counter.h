#pragma once
// The memory blocks the program holds now, and the bytes in them as the allocators
// count them: every allocation of the process, on every thread, through malloc and
// its family as through C++'s new, in programs that link the counting allocator
// (allocation_counting; not under the sanitizers, which bring allocators of their
// own), and the large arrays the dictionary lives in, which take their memory from
// the system directly.

#include <atomic>
#include <cstdint>

struct AllocationCounts {
    std::int64_t blocks = 0;
    std::int64_t bytes = 0;
};

extern std::atomic<std::int64_t> AllocatedBlocks;
extern std::atomic<std::int64_t> AllocatedBytes;

/// Records blocks taken (positive) or given back (negative) and their bytes.
inline void CountAllocation(std::int64_t blocks, std::int64_t bytes)
{
    if (blocks) AllocatedBlocks.fetch_add(blocks, std::memory_order_relaxed);
    AllocatedBytes.fetch_add(bytes, std::memory_order_relaxed);
}

AllocationCounts CurrentAllocations();
/// Whether this program counts what malloc and new allocate.
bool AllocationsCounted();
