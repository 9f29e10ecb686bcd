/*
 * Keeps the process-wide totals that CountAllocation adjusts; a snapshot loads each separately, so
 * they may briefly disagree.
 */
#include "core/os/allocation_counter.h"

std::atomic<std::int64_t> AllocatedBlocks{0};
std::atomic<std::int64_t> AllocatedBytes{0};

AllocationCounts CurrentAllocations()
{
    return {AllocatedBlocks.load(std::memory_order_relaxed), AllocatedBytes.load(std::memory_order_relaxed)};
}
