#pragma once
// A text file's bytes cut into a record store as they come, by the text-file rules
// (LF ends a line, CR bytes are dropped, a line that begins with Ctrl-Z ends the file),
// each line found in one walk over the LFs. A file whose lines all end alike (LF, or
// CR LF, with no other CR) keeps its line ends between the records, so no line is
// copied: a file mapped from the page cache is then viewed where it lies, and the
// store takes no fresh memory for it; one read piece by piece is read straight into
// the store. In any other file the records are packed in place, in a copy, from the
// first line that ends otherwise.

#include "core/dictionary/record_store.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class MappedFile;

class RecordCutter {
public:
    /// For a file read piece by piece (Space, Take): empties store, which the cutter
    /// fills; sizeHint, the file's size, lets the store take its memory once.
    RecordCutter(RecordStore& store, std::size_t sizeHint);
    /// For a mapped file, taken piece by piece from its start (TakeMapped).
    RecordCutter(RecordStore& store, std::shared_ptr<const MappedFile> file);
    RecordCutter(const RecordCutter&) = delete;
    RecordCutter& operator=(const RecordCutter&) = delete;

    /// Room for the next piece of the file, behind the bytes taken so far.
    std::span<char> Space(std::size_t bytes);
    /// Takes the first got bytes written to the last Space and cuts the lines they
    /// complete; false once the text has ended at a line that begins with Ctrl-Z.
    /// Throws std::length_error past 4 GiB of record bytes.
    bool Take(std::size_t got);
    /// The same for the next got bytes of the mapped file.
    bool TakeMapped(std::size_t got);
    /// Leaves the store with the records cut so far; with atFileEnd, the last line
    /// too when it has no line end (a line cut short by a stop is no record).
    void End(bool atFileEnd);

    /// The record bytes cut so far with two for each line end, as if all were CR LF:
    /// what the loader reports as read.
    std::uint64_t Counted() const { return std::uint64_t{Packed()} + 2 * (FStore.FOffsets.Size() - 1); }

private:
    enum class Layout { Undecided, LineEnds, Packed };

    std::uint32_t Packed() const { return FStore.FOffsets[FStore.FOffsets.Size() - 1]; }
    bool CutTaken(std::size_t before);
    void CutLfLines();
    void Copy();
    void Cut(std::size_t lineStart, std::size_t lf);
    void Pack();
    void PackLine(std::size_t from, std::size_t to);
    void AddRecord(std::size_t length);
    void FindCr(std::size_t from);

    RecordStore& FStore;
    std::shared_ptr<const MappedFile> FMapped;
    const char* FMappedBytes = nullptr;
    std::size_t FMappedSize = 0;
    bool FViewing = false; // the records are the mapped file's bytes where they lie
    const char* FText = nullptr; // the bytes cut: the mapped file's, or FData
    char* FData = nullptr; // the store's bytes, as the file has them from FLineStart on
    std::size_t FRead = 0; // the bytes taken so far
    std::size_t FLineStart = 0; // where the next line begins
    std::size_t FScanned = 0; // how far the next line was searched for its LF
    std::size_t FNextCr = 0; // the first CR at or after FLineStart, or FRead, when known
    bool FCrKnown = true; // the cut of LF-only lines finds the CRs as it goes
    std::size_t FWrite = 0; // packed: where the next record goes
    Layout FLayout = Layout::Undecided;
    std::size_t FGap = 0; // the line end between records, while they keep it
    bool FEnded = false;
};
