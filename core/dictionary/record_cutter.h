#pragma once
// A text file's bytes cut into a record store as they are read, by the text-file rules
// (LF ends a line, CR bytes are dropped, a line that begins with Ctrl-Z ends the file).
// The bytes are read straight into the store and each line is found by one memchr: a
// file whose lines all end alike (LF, or CR LF, with no other CR) keeps its line ends
// between the records, so no line is copied at all; in any other file the records are
// packed in place from the first line that ends otherwise.

#include "core/dictionary/record_store.h"

#include <cstddef>
#include <cstdint>
#include <span>

class RecordCutter {
public:
    /// Empties store, which the cutter fills; sizeHint, the file's size, lets the store
    /// take its memory once.
    RecordCutter(RecordStore& store, std::size_t sizeHint);
    RecordCutter(const RecordCutter&) = delete;
    RecordCutter& operator=(const RecordCutter&) = delete;

    /// Room for the next piece of the file, behind the bytes taken so far.
    std::span<char> Space(std::size_t bytes);
    /// Takes the first got bytes written to the last Space and cuts the lines they
    /// complete; false once the text has ended at a line that begins with Ctrl-Z.
    /// Throws std::length_error past 4 GiB of record bytes.
    bool Take(std::size_t got);
    /// Leaves the store with the records cut so far; with atFileEnd, the last line
    /// too when it has no line end (a line cut short by a stop is no record).
    void End(bool atFileEnd);

    /// The record bytes cut so far with two for each line end, as if all were CR LF:
    /// what the loader reports as read.
    std::uint64_t Counted() const { return std::uint64_t{Packed()} + 2 * (FStore.FOffsets.Size() - 1); }

private:
    enum class Layout { Undecided, LineEnds, Packed };

    std::uint32_t Packed() const { return FStore.FOffsets[FStore.FOffsets.Size() - 1]; }
    void CutLfLines();
    void Cut(std::size_t lineStart, std::size_t lf);
    void Pack();
    void PackLine(std::size_t from, std::size_t to);
    void AddRecord(std::size_t length);
    void FindCr(std::size_t from);

    RecordStore& FStore;
    char* FData = nullptr; // the store's bytes, as the file has them from FLineStart on
    std::size_t FRead = 0; // the bytes taken so far
    std::size_t FLineStart = 0; // where the next line begins
    std::size_t FScanned = 0; // how far the next line was searched for its LF
    std::size_t FNextCr = 0; // the first CR at or after FLineStart, or FRead
    std::size_t FWrite = 0; // packed: where the next record goes
    Layout FLayout = Layout::Undecided;
    std::size_t FGap = 0; // the line end between records, while they keep it
    bool FEnded = false;
};
