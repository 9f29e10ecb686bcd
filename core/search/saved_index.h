#pragma once
// What a smart search needs of a dictionary beyond the file's bytes, saved once per
// dictionary file: where each record begins (so that a search need not split the file
// into lines again) and the headword index. The file is named after the dictionary's
// full path and its identity (device, inode, size, modification and change times), so
// that two copies of one dictionary each keep their own; it is written once under that
// name (a new edition gets a new file, and the older ones of the same copy are
// removed), its records checked against the dictionary then, and it is mapped
// read-only. A use reads only what it needs: the header (its versions, the
// dictionary's identity, the sizes) when it is opened, the dictionary's identity again
// when its records are viewed by the saved offsets (ViewSavedRecords), and every
// headword index entry a look-up touches by the index itself. A stale, cut, altered or
// forged file finds what a sound one finds, or is built anew; one that another process
// cuts or writes over while it is mapped is read within its bounds (MappedFile, and
// the store's and the index's bounded reads).
//
// Layout (native byte order and alignment; the file never leaves the machine):
//   header      SavedIndexHeader
//   table       one {offset, size} pair per array
//   arrays      the record offsets (RecordStore::PackedOffsetOf of 0..Count), then the
//               headword index's arrays (HeadwordIndex::SavedArrays), then each
//               record's cost in text (int16, RecordCosts::Of; empty when no analyser
//               was installed to give them), each starting on a multiple of 64

#include "core/dictionary/record_store.h"
#include "core/os/regular_file.h"
#include "core/search/headword_index.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class MappedFile;

/// Which dictionary file, as it is now.
using DictionaryIdentity = FileIdentity;

/// The identity of fileName; throws std::runtime_error when it cannot be read.
DictionaryIdentity IdentifyDictionary(const std::string& fileName);
/// Where folder (ending with "/") keeps the index of dictionaryFile as identified:
/// "edict-<hash of its full path>-<hash of its identity>.index", 16 hex digits each.
std::string SavedIndexFileName(const std::string& folder, const std::string& dictionaryFile, const DictionaryIdentity& identity);

/// A 64-bit checksum of bytes.
std::uint64_t Checksum(std::span<const std::byte> bytes);

/// The layout of the file itself; the headword index has its own version beside it.
inline constexpr std::uint32_t SavedIndexFormat = 4;

class SavedIndex {
public:
    ~SavedIndex();
    /// The index saved as fileName for the dictionary so identified, mapped and its
    /// header checked; nothing when there is none or it cannot be used. Only the
    /// pages a use reads are brought in.
    static std::shared_ptr<const SavedIndex> Open(const std::string& fileName, const DictionaryIdentity& identity);

    /// Where each record begins in the store, and where the last one ends.
    std::span<const std::uint32_t> RecordOffsets() const { return FRecordOffsets; }
    /// The line end after each record in the dictionary file (1 for LF, 2 for CR LF),
    /// when every record lies in the file as it is; 0 when the file's lines had to be
    /// cut by the text-file rules (a lone CR in a line, line ends of both kinds).
    std::size_t LineEnd() const { return FLineEnd; }
    /// Whether store holds the records the index was made for: at once when it views
    /// them (ViewSavedRecords), else by comparing every offset.
    bool Describes(const RecordStore& store) const;
    /// The dictionary the index was made for.
    const DictionaryIdentity& Dictionary() const { return FDictionary; }
    /// The headword index's arrays, as HeadwordIndex reads them back.
    std::span<const std::span<const std::byte>> HeadwordArrays() const { return FHeadwordArrays; }
    /// Each record's cost in text, one a record; empty when the index was saved without.
    std::span<const std::int16_t> TextCosts() const { return FTextCosts; }

private:
    explicit SavedIndex(const std::string& fileName);
    bool Check(const DictionaryIdentity& identity);

    std::unique_ptr<MappedFile> FFile;
    std::span<const std::uint32_t> FRecordOffsets;
    std::size_t FLineEnd = 0;
    DictionaryIdentity FDictionary;
    std::vector<std::span<const std::byte>> FHeadwordArrays;
    std::span<const std::int16_t> FTextCosts;
};

/// Makes store a view of dictionaryFile by saved's record offsets, both mapped and
/// nothing copied (RecordStore::ViewKnownRecords), when the file mapped is still the one
/// saved was made for and its lines all end alike; false otherwise, store then empty.
/// Throws nothing: a file that cannot be read is for the loader to report.
bool ViewSavedRecords(const std::shared_ptr<const SavedIndex>& saved, const std::string& dictionaryFile, RecordStore& store);

/// The headword index of store read back from saved, which it keeps open; nothing
/// when saved was made for other records (their offsets are compared whole) or its
/// arrays cannot be that index.
std::shared_ptr<const HeadwordIndex> SavedHeadwords(std::shared_ptr<const SavedIndex> saved, const RecordStore& store);

/// The line end after each record in file (the dictionary's bytes) when every record
/// of store lies in it as it is, one line end after another, and nothing but an end
/// of the file or a Ctrl-Z line follows the last: 1 for LF, 2 for CR LF, else 0.
std::size_t RecordLineEnd(const RecordStore& store, std::string_view file);
/// The saved index's bytes; textCosts are each record's (EveryRecordCost), or none.
std::string SavedIndexContent(const DictionaryIdentity& identity, const RecordStore& store, const HeadwordIndex& index,
    std::size_t lineEnd, std::span<const std::int16_t> textCosts);
/// Saves the index of store, the records of dictionaryFile as identified, and the
/// records' costs in text (EveryRecordCost, computed here) as fileName
/// in one atomic replacement, and removes the indexes of other editions of the same
/// dictionary beside it. Reads the dictionary again to learn how its records lie in
/// it; saves nothing when it is no longer the file identified. Returns why nothing
/// was saved, or nothing when the index is in place.
std::optional<std::string> SaveIndex(const std::string& fileName, const std::string& dictionaryFile,
    const DictionaryIdentity& identity, const RecordStore& store, const HeadwordIndex& index);
/// Removes the indexes in folder that SavedIndexFileName names for dictionaryFile (the
/// same path) with another identity than kept, and those an earlier layout named after
/// the file's name alone, which no use reads; never a file of another name, nor
/// anything but a regular file.
void RemoveOtherEditions(const std::string& folder, const std::string& dictionaryFile, const DictionaryIdentity& kept);
