#pragma once
// The list of dictionary records: every record's bytes back to back in one buffer,
// plus where each one starts, so that a quarter of a million records cost two
// allocations instead of a quarter of a million.

#include "core/dictionary/block_filter.h"
#include "core/dictionary/large_array.h"

class RegularFile;
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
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
    /// Fills the store from the file fileName whose records are known already (from a
    /// saved index): offsets as OffsetOf gives them, from 0 and never decreasing, each
    /// record followed in the file by a line end of lineEnd bytes. One read and one
    /// pass that closes the gaps of the line ends; no line is looked for. Throws
    /// std::runtime_error when the file cannot be read or cannot hold such records.
    void ReadKnownRecords(const std::string& fileName, std::span<const std::uint32_t> offsets, std::size_t lineEnd);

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

    /// Builds the filter of the store's blocks (see BlockFilter), which passes over the
    /// store then use: worth it for many searches of the same records. Any change to
    /// the store drops it.
    void FilterBlocks();
    /// The filter of the store's blocks, when it has been built.
    const BlockFilter* Filter() const { return FFilter.get(); }

    /// The memory the store holds, in bytes.
    std::size_t MemoryUsed() const;

private:
    void FillKnownRecords(const RegularFile& file, std::span<const std::uint32_t> offsets, std::size_t lineEnd);

    LargeArray<char> FBytes;
    LargeArray<std::uint32_t> FOffsets;
    std::unique_ptr<BlockFilter> FFilter;
};
