#pragma once
// Where each record's candidate stands in a ranked search's pool, for every record of
// the store, while a search finds only a few of them: the slots lie in blocks of 512
// bytes made at the first write into each, so that a look-up fills memory only for the
// records it finds. A flat array was a megabyte of fresh memory filled at every
// process's first search, which after a pause the host hands back page by page. The
// blocks stay for the next search of the same searcher.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

inline constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();

class RecordSlots {
public:
    RecordSlots() = default;
    ~RecordSlots();
    RecordSlots(const RecordSlots&) = delete;
    RecordSlots& operator=(const RecordSlots&) = delete;

    /// Slots for this many records, every one NoSlot; what was set before is dropped.
    void Resize(std::size_t records);
    std::size_t Size() const { return FRecords; }

    std::uint32_t operator[](std::size_t record) const
    {
        const std::uint32_t* const block = FBlocks[record / BlockSlots].load(std::memory_order_acquire);
        return block ? block[record % BlockSlots] : NoSlot;
    }
    /// Sets the slot of record. Several threads may set those of different records at
    /// once, also within one block.
    void Set(std::size_t record, std::uint32_t slot)
    {
        std::uint32_t* block = FBlocks[record / BlockSlots].load(std::memory_order_acquire);
        if (!block) {
            if (slot == NoSlot) return;
            block = MakeBlock(record / BlockSlots);
        }
        block[record % BlockSlots] = slot;
    }

private:
    static constexpr std::size_t BlockSlots = 128;
    std::uint32_t* MakeBlock(std::size_t block);
    void Free();

    std::size_t FRecords = 0;
    std::size_t FBlockCount = 0;
    std::unique_ptr<std::atomic<std::uint32_t*>[]> FBlocks;
};
