// The list of dictionary records in one buffer.
#include "core/dictionary/record_store.h"

#include "core/os/mapped_file.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr char CtrlZ = 0x1A;

} // namespace

void RecordStore::Clear()
{
    FFilter.reset();
    FMapped.reset();
    FView = nullptr;
    FViewSize = 0;
    FGap = 0;
    FBytes.Clear();
    FOffsets.Clear();
    FKnown = NoRecords;
    FKnownCount = 1;
    FKnownOwner.reset();
}

void RecordStore::OwnOffsets()
{
    if (!FKnown) return;
    FKnown = nullptr;
    FKnownCount = 0;
    FKnownOwner.reset();
    FOffsets.Clear();
    FOffsets.PushBack(0);
}

void RecordStore::Reserve(std::size_t bytes) { FBytes.Reserve(bytes); }

void RecordStore::Add(std::string_view record)
{
    if (record.size() > std::numeric_limits<std::uint32_t>::max() - FBytes.Size())
        throw std::length_error("The record store is full (4 GiB)");
    if (FFilter) FFilter.reset();
    // A view, or records that keep their line ends, are never added to: the records
    // added are a store of their own.
    if (FMapped || FGap != 0) Clear();
    OwnOffsets();
    FBytes.Append(record.data(), record.size());
    FOffsets.PushBack(static_cast<std::uint32_t>(FBytes.Size()));
}

void RecordStore::ViewKnownRecords(std::shared_ptr<const MappedFile> file, std::span<const std::uint32_t> offsets,
    std::size_t lineEnd, std::shared_ptr<const void> owner)
{
    Clear();
    const std::string_view bytes(reinterpret_cast<const char*>(file->Bytes().data()), file->Bytes().size());
    if (offsets.empty() || offsets.front() != 0 || (lineEnd != 1 && lineEnd != 2))
        throw std::runtime_error("No records are known for the file");
    // Where the records end in the file: after the last one's line end, or at the end
    // of a file whose last line has none; what follows may only be a Ctrl-Z.
    const std::size_t count = offsets.size() - 1;
    std::size_t end = 0;
    if (count > 0) {
        end = offsets[count] + (count - 1) * lineEnd;
        if (end != bytes.size()) end += lineEnd;
    }
    if (end > bytes.size() || (end < bytes.size() && bytes[end] != CtrlZ))
        throw std::runtime_error("The file does not end where its known records do");
    FMapped = std::move(file);
    FView = bytes.data();
    FViewSize = end;
    FGap = lineEnd;
    FKnown = offsets.data();
    FKnownCount = offsets.size();
    FKnownOwner = std::move(owner);
}

std::size_t RecordStore::RecordAt(std::size_t pos, std::size_t fromRecord) const
{
    // The last record that starts at or before pos; empty records before it start
    // there too but hold no byte, so the last one is the one holding pos.
    // Offsets viewed in place may be out of order: the answer is still a record.
    std::size_t low = fromRecord, high = OffsetCount();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (OffsetOf(middle) <= pos)
            low = middle + 1;
        else
            high = middle;
    }
    return std::min(low == 0 ? 0 : low - 1, Count() == 0 ? 0 : Count() - 1);
}

std::size_t RecordStore::RecordAtPacked(std::size_t pos) const
{
    const std::uint32_t* const offsets = Offsets();
    const auto after = static_cast<std::size_t>(std::upper_bound(offsets, offsets + OffsetCount(), pos) - offsets);
    return std::min(after == 0 ? 0 : after - 1, Count() == 0 ? 0 : Count() - 1);
}
void RecordStore::FilterBlocks() { FFilter = std::make_unique<BlockFilter>(Bytes()); }

std::size_t RecordStore::MemoryUsed() const
{
    // Counts capacity, so memory kept after Clear is included.
    return FBytes.Capacity() + FOffsets.Capacity() * sizeof(std::uint32_t) + (FFilter ? FFilter->MemoryUsed() : 0);
}
