// The list of dictionary records in one buffer.
#include "core/dictionary/record_store.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

RecordStore::RecordStore() { FOffsets.PushBack(0); }

void RecordStore::Clear()
{
    FBytes.Clear();
    FOffsets.Clear();
    FOffsets.PushBack(0);
}

void RecordStore::Reserve(std::size_t bytes) { FBytes.Reserve(bytes); }

void RecordStore::Add(std::string_view record)
{
    if (record.size() > std::numeric_limits<std::uint32_t>::max() - FBytes.Size())
        throw std::length_error("The record store is full (4 GiB)");
    FBytes.Append(record.data(), record.size());
    FOffsets.PushBack(static_cast<std::uint32_t>(FBytes.Size()));
}

std::size_t RecordStore::RecordAt(std::size_t pos, std::size_t fromRecord) const
{
    // The last record that starts at or before pos; empty records before it start
    // there too but hold no byte, so the last one is the one holding pos.
    const std::uint32_t* const offsets = FOffsets.Data();
    const std::uint32_t* const next = std::upper_bound(offsets + fromRecord, offsets + FOffsets.Size(), pos);
    return static_cast<std::size_t>(next - offsets) - 1;
}

std::size_t RecordStore::MemoryUsed() const { return FBytes.Capacity() + FOffsets.Capacity() * sizeof(std::uint32_t); }
