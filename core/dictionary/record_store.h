#pragma once
// The list of dictionary records: every record's bytes back to back in one buffer,
// plus where each one starts, so that a quarter of a million records cost two
// allocations instead of a quarter of a million. A file read whole whose lines all
// end alike keeps its line ends there, between the records (RecordCutter). Or, when
// the records are known from a saved index, a view of the dictionary file itself and
// of the index's offsets, both mapped from the page cache: the records then lie as the
// file has them, a line end between each two, and a process that looks a word up
// fills no fresh memory with them. Offsets viewed so may change under the mapping (a
// file written over in place): every record the store gives lies within its bytes,
// whatever they say.

#include "core/dictionary/block_filter.h"
#include "core/dictionary/large_array.h"

class MappedFile;
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class RecordStore {
public:
    RecordStore() = default;

    /// Empties the store; its memory stays for the next load.
    void Clear();
    /// Makes room for this many record bytes, so that a load of known size grows once.
    void Reserve(std::size_t bytes);
    /// Appends a record; throws std::length_error past 4 GiB of record bytes.
    void Add(std::string_view record);
    /// Makes the store a view of file, whose records are known already from a saved
    /// index that was made for this very file (its identity compared, its records
    /// checked against it when it was saved): offsets as PackedOffsetOf gives them,
    /// viewed where they lie and kept alive by owner, each record followed in the file
    /// by a line end of lineEnd bytes. No line is cut and nothing is copied; only the
    /// first offset and where the last record ends are checked. Throws
    /// std::runtime_error when they cannot be the file's records, leaving the store
    /// empty. Another process may change the file or the offsets while they are
    /// viewed: what the store gives then stays within the mapping (MappedFile).
    void ViewKnownRecords(std::shared_ptr<const MappedFile> file, std::span<const std::uint32_t> offsets, std::size_t lineEnd,
        std::shared_ptr<const void> owner);

    std::size_t Count() const { return OffsetCount() - 1; }
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t start = OffsetOf(i);
        return std::string_view(Data() + start, EndOf(i) - start);
    }

    /// All records back to back, without separators; in a view of a file, the file's
    /// bytes, a line end after each record.
    std::string_view Bytes() const
    {
        return FView ? std::string_view(FView, FViewSize) : std::string_view(FBytes.Data(), FBytes.Size());
    }
    /// Where record i starts in Bytes(); OffsetOf(Count()) is where one more would.
    /// Never beyond Bytes().
    std::size_t OffsetOf(std::size_t i) const { return std::min<std::size_t>(Offsets()[i] + i * FGap, Size()); }
    /// Where record i ends in Bytes(): never before it starts, nor beyond Bytes().
    std::size_t EndOf(std::size_t i) const { return std::clamp<std::size_t>(Offsets()[i + 1] + i * FGap, OffsetOf(i), Size()); }
    /// The record that holds byte position pos of Bytes() (pos < Bytes().size()),
    /// looking no further back than fromRecord.
    std::size_t RecordAt(std::size_t pos, std::size_t fromRecord = 0) const;
    /// Where record i starts when the records lie back to back, as a saved index
    /// names places in them; PackedOffsetOf(Count()) is the end of the last one.
    std::size_t PackedOffsetOf(std::size_t i) const { return Offsets()[i]; }
    /// Every PackedOffsetOf, 0 to Count().
    std::span<const std::uint32_t> PackedOffsets() const { return {Offsets(), OffsetCount()}; }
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
    std::size_t Size() const { return FView ? FViewSize : FBytes.Size(); }
    const std::uint32_t* Offsets() const { return FKnown ? FKnown : FOffsets.Data(); }
    std::size_t OffsetCount() const { return FKnown ? FKnownCount : FOffsets.Size(); }
    /// The offsets become the store's own (FOffsets, from the one 0), to be added to.
    void OwnOffsets();

    // The offset an empty store has, so that making one takes no memory.
    static constexpr std::uint32_t NoRecords[1] = {0};

    LargeArray<char> FBytes;
    LargeArray<std::uint32_t> FOffsets; // the store's own, once records are added or cut
    // The offsets read when they are not FOffsets: NoRecords, or those of a saved
    // index viewed in place, which FKnownOwner keeps mapped.
    const std::uint32_t* FKnown = NoRecords;
    std::size_t FKnownCount = 1;
    std::shared_ptr<const void> FKnownOwner;
    std::unique_ptr<BlockFilter> FFilter;
    // The file viewed, and the line end between its records; none for records added.
    std::shared_ptr<const MappedFile> FMapped;
    const char* FView = nullptr;
    std::size_t FViewSize = 0;
    std::size_t FGap = 0;
};
