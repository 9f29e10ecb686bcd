#pragma once
// The list of dictionary records: every record's bytes back to back in one buffer,
// plus where each one starts, so that a quarter of a million records cost two
// allocations instead of a quarter of a million. A file read whole whose lines all
// end alike keeps its line ends there, between the records (RecordCutter). Or, when the records are known from
// a saved index, a view of the dictionary file itself, mapped from the page cache:
// the records then lie as the file has them, a line end between each two, and a
// process that looks a word up fills no fresh memory with them.

#include "core/dictionary/block_filter.h"
#include "core/dictionary/large_array.h"

class MappedFile;
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

/// Whether file holds the records at offsets (as PackedOffsetOf gives them, from 0
/// and never decreasing) as the loader would cut them, each but the last followed by a
/// line end of lineEnd bytes (1 for LF, 2 for CR LF): each gap a line end, no other
/// line end nor CR within or between them, and after the last nothing, or its line end
/// and what follows a Ctrl-Z there. A file edited since the offsets were taken, even
/// with its size kept, is found out here rather than cut in the wrong places.
bool RecordsLieIn(std::string_view file, std::span<const std::uint32_t> offsets, std::size_t lineEnd);

class RecordStore {
public:
    RecordStore();

    /// Empties the store; its memory stays for the next load.
    void Clear();
    /// Makes room for this many record bytes, so that a load of known size grows once.
    void Reserve(std::size_t bytes);
    /// Appends a record; throws std::length_error past 4 GiB of record bytes.
    void Add(std::string_view record);
    /// Makes the store a view of the file fileName whose records are known already
    /// (from a saved index): offsets as PackedOffsetOf gives them (copied), each record
    /// followed in the file by a line end of lineEnd bytes. The file is mapped, and
    /// checked in one pass to hold the records so (RecordsLieIn); no line is cut.
    /// Throws std::runtime_error when the file cannot be mapped or does not hold such
    /// records, leaving the store empty. Another process may change the file while it
    /// is viewed: what the store gives then stays within the mapping (MappedFile).
    void ReadKnownRecords(const std::string& fileName, std::span<const std::uint32_t> offsets, std::size_t lineEnd);

    std::size_t Count() const { return FOffsets.Size() - 1; }
    std::string_view operator[](std::size_t i) const
    {
        return std::string_view(Data() + FOffsets[i] + i * FGap, FOffsets[i + 1] - FOffsets[i]);
    }

    /// All records back to back, without separators; in a view of a file, the file's
    /// bytes, a line end after each record.
    std::string_view Bytes() const
    {
        return FView ? std::string_view(FView, FViewSize) : std::string_view(FBytes.Data(), FBytes.Size());
    }
    /// Where record i starts in Bytes(); OffsetOf(Count()) is where one more would.
    std::size_t OffsetOf(std::size_t i) const { return FOffsets[i] + i * FGap; }
    /// Where record i ends in Bytes().
    std::size_t EndOf(std::size_t i) const { return FOffsets[i + 1] + i * FGap; }
    /// The record that holds byte position pos of Bytes() (pos < Bytes().size()),
    /// looking no further back than fromRecord.
    std::size_t RecordAt(std::size_t pos, std::size_t fromRecord = 0) const;
    /// Where record i starts when the records lie back to back, as a saved index
    /// names places in them; PackedOffsetOf(Count()) is the end of the last one.
    std::size_t PackedOffsetOf(std::size_t i) const { return FOffsets[i]; }
    /// The record that holds packed position pos (pos < PackedOffsetOf(Count())).
    std::size_t RecordAtPacked(std::size_t pos) const;

    /// Builds the filter of the store's blocks (see BlockFilter), which passes over the
    /// store then use: worth it for many searches of the same records. Any change to
    /// the store drops it.
    void FilterBlocks();
    /// The filter of the store's blocks, when it has been built.
    const BlockFilter* Filter() const { return FFilter.get(); }

    /// The memory the store holds, in bytes.
    std::size_t MemoryUsed() const;

private:
    friend class RecordCutter; // reads a file's bytes into FBytes and cuts them there

    const char* Data() const { return FView ? FView : FBytes.Data(); }

    LargeArray<char> FBytes;
    LargeArray<std::uint32_t> FOffsets;
    std::unique_ptr<BlockFilter> FFilter;
    // The file viewed, and the line end between its records; none for records added.
    std::shared_ptr<const MappedFile> FMapped;
    const char* FView = nullptr;
    std::size_t FViewSize = 0;
    std::size_t FGap = 0;
};
