// The list of dictionary records in one buffer.
#include "core/dictionary/record_store.h"

#include "core/os/regular_file.h"
#include "core/os/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

// Keeps the records as one run of bytes and a table of offsets that starts with 0 and has one
// entry more than there are records, so record i lies between entries i and i + 1. Records come in
// one by one or all at once from a file, which replaces what was there. A block filter describes
// the bytes it was built from, so filling comes first and FilterBlocks after it.
RecordStore::RecordStore() { FOffsets.PushBack(0); }

void RecordStore::Clear()
{
    FFilter.reset();
    FBytes.Clear();
    FOffsets.Clear();
    FOffsets.PushBack(0);
}

void RecordStore::Reserve(std::size_t bytes) { FBytes.Reserve(bytes); }

void RecordStore::Add(std::string_view record)
{
    // Offsets are 32 bits wide, so the end of the last record must fit; subtracting from the limit
    // avoids a sum that could wrap.
    if (record.size() > std::numeric_limits<std::uint32_t>::max() - FBytes.Size())
        throw std::length_error("The record store is full (4 GiB)");
    if (FFilter) FFilter.reset();
    FBytes.Append(record.data(), record.size());
    FOffsets.PushBack(static_cast<std::uint32_t>(FBytes.Size()));
}

void RecordStore::ReadKnownRecords(const std::string& fileName, std::span<const std::uint32_t> offsets, std::size_t lineEnd)
{
    Clear();
    if (offsets.empty() || offsets.front() != 0 || !std::is_sorted(offsets.begin(), offsets.end()))
        throw std::runtime_error("No records are known for \"" + fileName + "\"");
    // The last record may lack its line end: offsets 0, 3, 5 with lineEnd 1 need 5 + 1 = 6 bytes.
    const std::size_t count = offsets.size() - 1;
    const RegularFile file(fileName);
    // With the offsets in order, the last record's end is the furthest any record
    // reaches into the file.
    if (count > 0 && offsets.back() + (count - 1) * lineEnd > file.Size())
        throw std::runtime_error("\"" + fileName + "\" is not the file its records were known from");
    try {
        FillKnownRecords(file, offsets, lineEnd);
    } catch (...) {
        // Puts back the single offset 0, without which Count() would wrap below zero, and drops
        // half-read bytes.
        Clear();
        throw;
    }
}

void RecordStore::FillKnownRecords(const RegularFile& file, std::span<const std::uint32_t> offsets, std::size_t lineEnd)
{
    const std::size_t size = file.Size();
    FBytes.Resize(size);
    for (std::size_t got = 0; got < size;) {
        const ssize_t read = SystemCalls.read(file.Descriptor(), FBytes.Data() + got, size - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) throw std::runtime_error(std::string("Cannot read the file: ") + std::strerror(errno));
        if (read == 0) throw std::runtime_error("The file ended before its size");
        got += static_cast<std::size_t>(read);
    }
    char* const bytes = FBytes.Data();
    // Record i has i line ends before it: with offsets 0, 3, 5 and lineEnd 1, record 1 moves from
    // 4 to 3. Going upwards, no move overwrites a record still to be moved.
    for (std::size_t i = 1; i + 1 < offsets.size(); ++i)
        std::memmove(bytes + offsets[i], bytes + offsets[i] + i * lineEnd, offsets[i + 1] - offsets[i]);
    FBytes.Resize(offsets.back());
    FOffsets.Clear();
    FOffsets.Append(offsets.data(), offsets.size());
}

std::size_t RecordStore::RecordAt(std::size_t pos, std::size_t fromRecord) const
{
    // The last record that starts at or before pos; empty records before it start
    // there too but hold no byte, so the last one is the one holding pos.
    const std::uint32_t* const offsets = FOffsets.Data();
    // With offsets 0, 3, 3, 5 and pos 3 this stops at entry 3, giving record 2. fromRecord must
    // start at or before pos.
    const std::uint32_t* const next = std::upper_bound(offsets + fromRecord, offsets + FOffsets.Size(), pos);
    return static_cast<std::size_t>(next - offsets) - 1;
}

void RecordStore::FilterBlocks() { FFilter = std::make_unique<BlockFilter>(Bytes()); }

std::size_t RecordStore::MemoryUsed() const
{
    // Counts capacity, so memory kept after Clear is included.
    return FBytes.Capacity() + FOffsets.Capacity() * sizeof(std::uint32_t) + (FFilter ? FFilter->MemoryUsed() : 0);
}
