// The slots of a ranked search's records, in blocks made as they are written.
#include "core/search/record_slots.h"

#include <algorithm>

RecordSlots::~RecordSlots() { Free(); }

void RecordSlots::Resize(std::size_t records)
{
    Free();
    FRecords = records;
    FBlockCount = (records + BlockSlots - 1) / BlockSlots;
    FBlocks = std::make_unique<std::atomic<std::uint32_t*>[]>(FBlockCount);
    for (std::size_t i = 0; i < FBlockCount; ++i) FBlocks[i].store(nullptr, std::memory_order_relaxed);
}

// The block, made now unless another thread made it first.
std::uint32_t* RecordSlots::MakeBlock(std::size_t block)
{
    auto made = std::make_unique<std::uint32_t[]>(BlockSlots);
    std::fill_n(made.get(), BlockSlots, NoSlot);
    std::uint32_t* expected = nullptr;
    if (FBlocks[block].compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) return made.release();
    return expected;
}

void RecordSlots::Free()
{
    for (std::size_t i = 0; i < FBlockCount; ++i) delete[] FBlocks[i].load(std::memory_order_relaxed);
    FBlocks.reset();
    FBlockCount = 0;
    FRecords = 0;
}
