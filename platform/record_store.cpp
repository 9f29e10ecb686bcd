// The list of dictionary records in one buffer.
#include "record_store.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

RecordStore::RecordStore() : FOffsets{0} {}

void RecordStore::Clear()
{
    FBytes.clear();
    FOffsets.assign(1, 0);
}

void RecordStore::Reserve(std::size_t bytes)
{
    FBytes.reserve(bytes);
}

void RecordStore::Add(std::string_view record)
{
    if (record.size() > std::numeric_limits<std::uint32_t>::max() - FBytes.size())
        throw std::length_error("The record store is full (4 GiB)");
    FBytes.append(record);
    FOffsets.push_back(static_cast<std::uint32_t>(FBytes.size()));
}

std::size_t RecordStore::RecordAt(std::size_t pos, std::size_t fromRecord) const
{
    // The last record that starts at or before pos; empty records before it start
    // there too but hold no byte, so the last one is the one holding pos.
    const auto first = FOffsets.begin() + static_cast<std::ptrdiff_t>(fromRecord);
    const auto next = std::upper_bound(first, FOffsets.end(), pos);
    return static_cast<std::size_t>(next - FOffsets.begin()) - 1;
}

std::size_t RecordStore::MemoryUsed() const
{
    return FBytes.capacity() + FOffsets.capacity() * sizeof(std::uint32_t);
}
