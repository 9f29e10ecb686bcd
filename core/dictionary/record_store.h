#pragma once
// The list of dictionary records: every record's bytes back to back in one buffer,
// plus where each one starts, so that a quarter of a million records cost two
// allocations instead of a quarter of a million.

#include "core/dictionary/large_array.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class RecordStore {
public:
    RecordStore();

    /// Empties the store; its memory stays for the next load.
    void Clear();
    /// Makes room for this many record bytes, so that a load of known size grows once.
    void Reserve(std::size_t bytes);
    /// Appends a record; throws std::length_error past 4 GiB of record bytes.
    void Add(std::string_view record);

    std::size_t Count() const { return FOffsets.Size() - 1; }
    std::string_view operator[](std::size_t i) const
    {
        return std::string_view(FBytes.Data() + FOffsets[i], FOffsets[i + 1] - FOffsets[i]);
    }

    /// All records back to back, without separators.
    std::string_view Bytes() const { return std::string_view(FBytes.Data(), FBytes.Size()); }
    /// Where record i starts in Bytes(); OffsetOf(Count()) is the end of the last one.
    std::size_t OffsetOf(std::size_t i) const { return FOffsets[i]; }
    /// The record that holds byte position pos of Bytes() (pos < Bytes().size()),
    /// looking no further back than fromRecord.
    std::size_t RecordAt(std::size_t pos, std::size_t fromRecord = 0) const;

    /// The memory the store holds, in bytes.
    std::size_t MemoryUsed() const;

private:
    LargeArray<char> FBytes;
    LargeArray<std::uint32_t> FOffsets;
};
