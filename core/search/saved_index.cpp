// The saved index of a dictionary: written once, mapped, and read only within bounds.
#include "core/search/saved_index.h"

#include "core/os/canonical_path.h"
#include "core/os/file_content.h"
#include "core/os/folder_entries.h"
#include "core/os/folders.h"
#include "core/os/mapped_file.h"
#include "core/os/regular_file.h"
#include "core/os/system_calls.h"
#include "core/search/text_costs.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace {

constexpr char Magic[8] = {'Q', 'M', 'I', 'N', 'D', 'E', 'X', '\0'};
// The record offsets are read in place as 32-bit integers, so their address must be aligned; the
// writer rounds array offsets up to this and Check refuses an offset that is no multiple of it.
constexpr std::size_t ArrayAlignment = 64;
constexpr char CtrlZ = 0x1A;

struct SavedIndexHeader {
    char magic[8];
    std::uint32_t format;
    std::uint32_t headwordVersion;
    DictionaryIdentity dictionary;
    std::uint64_t records;
    std::uint64_t recordBytes;
    std::uint64_t lineEnd;
    std::uint64_t arrayCount;
};

// The offset counts from the start of the file; the size is in bytes, without the padding that
// follows.
struct ArrayPlace {
    std::uint64_t offset;
    std::uint64_t size;
};

constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t Prime3 = 0x165667B19E3779F9ULL;

// Copies instead of casting the pointer, because the place may be unaligned: the trailer begins
// wherever the last array ends. Eight bytes must be readable there.
std::uint64_t Word(const std::byte* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) { return std::rotl(lane + word * Prime2, 31) * Prime1; }

// A multiplication carries differences only towards the high bits; the shifts bring them back
// down, so that the low bits of the result depend on the high ones too.
std::uint64_t Avalanche(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= Prime2;
    hash ^= hash >> 29;
    hash *= Prime3;
    return hash ^ (hash >> 32);
}

// Adds the object's bytes as they lie in memory, so T must be trivially copyable and hold no
// pointers.
template <typename T> void Append(std::string& content, const T& value)
{
    content.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string Hex(std::uint64_t value)
{
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

// The hash of the dictionary's full path that names its indexes: another copy of the
// same dictionary elsewhere keeps indexes of its own.
std::string PathHash(const std::string& dictionaryFile)
{
    const std::string path = std::filesystem::path(AbsolutePath(dictionaryFile)).lexically_normal().string();
    return Hex(Checksum(std::as_bytes(std::span<const char>(path))));
}

std::string IndexPrefix(const std::string& dictionaryFile)
{
    return std::filesystem::path(dictionaryFile).filename().string() + "-" + PathHash(dictionaryFile) + "-";
}

bool IsHex(std::string_view digits)
{
    return digits.size() == 16
        && std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

// Four independent lanes over 32 bytes at a time, so that the multiplications overlap:
// an index of 8 MB is checked in about a millisecond.
std::uint64_t Checksum(std::span<const std::byte> bytes)
{
    // The lanes start from different values, so that equal words in different lanes do not
    // contribute equally. The arithmetic is unsigned and wraps.
    std::uint64_t lanes[4] = {Prime1 + Prime2, Prime2, 0, 0 - Prime1};
    std::size_t at = 0;
    // What is left over goes on word by word, then byte by byte: 45 bytes are one block of 32, one
    // word at 32 and the five bytes from 40 to 44.
    for (; at + 32 <= bytes.size(); at += 32)
        for (std::size_t lane = 0; lane < 4; ++lane) lanes[lane] = Round(lanes[lane], Word(bytes.data() + at + 8 * lane));
    std::uint64_t hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) + std::rotl(lanes[3], 18);
    for (const std::uint64_t lane : lanes) hash = (hash ^ Round(0, lane)) * Prime1 + Prime3;
    hash += bytes.size();
    for (; at + 8 <= bytes.size(); at += 8) hash = std::rotl(hash ^ Round(0, Word(bytes.data() + at)), 27) * Prime1 + Prime3;
    for (; at < bytes.size(); ++at) hash = std::rotl(hash ^ (std::to_integer<std::uint64_t>(bytes[at]) * Prime3), 11) * Prime1;
    return Avalanche(hash);
}

DictionaryIdentity IdentifyDictionary(const std::string& fileName) { return RegularFile(fileName).Identity(); }

std::string SavedIndexFileName(const std::string& folder, const std::string& dictionaryFile, const DictionaryIdentity& identity)
{
    const std::uint64_t fields[] = {identity.device, identity.inode, identity.size, static_cast<std::uint64_t>(identity.modified),
        static_cast<std::uint64_t>(identity.changed)};
    return folder + IndexPrefix(dictionaryFile) + Hex(Checksum(std::as_bytes(std::span<const std::uint64_t>(fields)))) + ".index";
}

SavedIndex::SavedIndex(const std::string& fileName) : FFile(std::make_unique<MappedFile>(fileName, false)) {}

// Defined here because the header only declares MappedFile, and the unique_ptr needs the complete
// type to delete it.
SavedIndex::~SavedIndex() = default;

std::shared_ptr<const SavedIndex> SavedIndex::Open(const std::string& fileName, const DictionaryIdentity& identity)
{
    try {
        // The constructor is private, out of reach of std::make_shared.
        std::shared_ptr<SavedIndex> saved(new SavedIndex(fileName));
        if (saved->Check(identity)) return saved;
    } catch (const std::exception&) {
        // No file, or none that can be read: the index is built anew.
    }
    return nullptr;
}

// The header and the table of arrays, read once: a file written for another
// dictionary or by another version, or cut short, is not read further. What the
// arrays hold is checked by those who read them, as they read it.
bool SavedIndex::Check(const DictionaryIdentity& identity)
{
    const std::span<const std::byte> bytes = FFile->Bytes();
    SavedIndexHeader header;
    if (bytes.size() < sizeof header) return false;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0 || header.format != SavedIndexFormat
        || header.headwordVersion != HeadwordIndex::Version)
        return false;
    if (header.dictionary != identity) return false;
    const std::size_t body = bytes.size();
    if (header.arrayCount != 2 + HeadwordIndex::ArrayCount() || header.lineEnd > 2) return false;
    const std::size_t tableEnd = sizeof header + header.arrayCount * sizeof(ArrayPlace);
    if (tableEnd > body) return false;
    std::vector<std::span<const std::byte>> arrays;
    for (std::size_t i = 0; i < header.arrayCount; ++i) {
        ArrayPlace place;
        std::memcpy(&place, bytes.data() + sizeof header + i * sizeof place, sizeof place);
        if (place.offset % ArrayAlignment != 0 || place.offset < tableEnd || place.offset > body
            || place.size > body - place.offset)
            return false;
        arrays.push_back(bytes.subspan(place.offset, place.size));
    }

    if (header.records > 0xFFFFFFFF || header.recordBytes > 0xFFFFFFFF
        || arrays[0].size() != (header.records + 1) * sizeof(std::uint32_t))
        return false;
    const std::span<const std::byte> costs = arrays.back();
    if (!costs.empty() && costs.size() != header.records * sizeof(std::int16_t)) return false;
    FTextCosts = {reinterpret_cast<const std::int16_t*>(costs.data()), costs.size() / sizeof(std::int16_t)};
    FRecordOffsets = {reinterpret_cast<const std::uint32_t*>(arrays[0].data()), header.records + 1};
    FLineEnd = header.lineEnd;
    FDictionary = header.dictionary;
    FHeadwordArrays.assign(arrays.begin() + 1, arrays.end() - 1);
    return true;
}

bool SavedIndex::Describes(const RecordStore& store) const
{
    if (store.Count() + 1 != FRecordOffsets.size()) return false;
    if (store.PackedOffsets().data() == FRecordOffsets.data()) return true;
    for (std::size_t i = 0; i < FRecordOffsets.size(); ++i)
        if (store.PackedOffsetOf(i) != FRecordOffsets[i]) return false;
    return true;
}

std::shared_ptr<const HeadwordIndex> SavedHeadwords(std::shared_ptr<const SavedIndex> saved, const RecordStore& store)
{
    if (!saved || !saved->Describes(store)) return nullptr;
    // The index and the mapping it reads, alive as long as the index is used.
    struct Held {
        Held(std::shared_ptr<const SavedIndex> saved, const RecordStore& store)
            : file(std::move(saved)), index(store, file->HeadwordArrays(), file->TextCosts())
        {}
        std::shared_ptr<const SavedIndex> file;
        HeadwordIndex index;
    };
    try {
        const auto held = std::make_shared<const Held>(std::move(saved), store);
        return std::shared_ptr<const HeadwordIndex>(held, &held->index);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

bool ViewSavedRecords(const std::shared_ptr<const SavedIndex>& saved, const std::string& dictionaryFile, RecordStore& store)
{
    if (!saved || saved->LineEnd() == 0) return false;
    try {
        // The file mapped is the one the offsets were checked against when they were
        // saved, or another in its place: its identity tells, not its bytes.
        auto file = std::make_shared<const MappedFile>(dictionaryFile);
        if (file->Identity() != saved->Dictionary()) return false;
        store.ViewKnownRecords(std::move(file), saved->RecordOffsets(), saved->LineEnd(), saved);
        return true;
    } catch (const std::runtime_error&) {
        store.Clear();
        return false;
    }
}

std::size_t RecordLineEnd(const RecordStore& store, std::string_view file)
{
    const std::size_t count = store.Count();
    for (const std::string_view lineEnd : {std::string_view("\n"), std::string_view("\r\n")}) {
        bool lies = true;
        std::size_t at = 0;
        for (std::size_t i = 0; i < count && lies; ++i) {
            const std::string_view record = store[i];
            at = store.PackedOffsetOf(i) + i * lineEnd.size();
            lies = file.substr(std::min(at, file.size())).starts_with(record);
            at += record.size();
            if (lies && (i + 1 < count || at < file.size())) {
                lies = file.substr(at).starts_with(lineEnd);
                at += lineEnd.size();
            }
        }
        // The records are the whole file: a partial load must never stand for it.
        if (lies && (at >= file.size() || file[at] == CtrlZ)) return lineEnd.size();
    }
    return 0;
}

std::string SavedIndexContent(const DictionaryIdentity& identity, const RecordStore& store, const HeadwordIndex& index,
    std::size_t lineEnd, std::span<const std::int16_t> textCosts)
{
    std::vector<std::uint32_t> offsets(store.Count() + 1);
    for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = static_cast<std::uint32_t>(store.PackedOffsetOf(i));
    std::vector<std::span<const std::byte>> arrays{std::as_bytes(std::span<const std::uint32_t>(offsets))};
    for (const auto& array : index.SavedArrays()) arrays.push_back(array);
    arrays.push_back(std::as_bytes(textCosts));

    SavedIndexHeader header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.format = SavedIndexFormat;
    header.headwordVersion = HeadwordIndex::Version;
    header.dictionary = identity;
    header.records = store.Count();
    header.recordBytes = store.Bytes().size();
    header.lineEnd = lineEnd;
    header.arrayCount = arrays.size();

    std::string content;
    Append(content, header);
    std::size_t at = sizeof header + arrays.size() * sizeof(ArrayPlace);
    for (const auto& array : arrays) {
        at = (at + ArrayAlignment - 1) / ArrayAlignment * ArrayAlignment;
        Append(content, ArrayPlace{at, array.size()});
        at += array.size();
    }
    for (const auto& array : arrays) {
        content.resize((content.size() + ArrayAlignment - 1) / ArrayAlignment * ArrayAlignment, '\0');
        content.append(reinterpret_cast<const char*>(array.data()), array.size());
    }
    return content;
}

std::optional<std::string> SaveIndex(const std::string& fileName, const std::string& dictionaryFile,
    const DictionaryIdentity& identity, const RecordStore& store, const HeadwordIndex& index)
{
    const Outcome<std::string> file = ReadFileContent(dictionaryFile);
    if (!file) return file.Reason();
    try {
        if (IdentifyDictionary(dictionaryFile) != identity) return "\"" + dictionaryFile + "\" changed meanwhile";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    const std::size_t lineEnd = RecordLineEnd(store, *file);
    const std::string folder = std::filesystem::path(fileName).parent_path().string();
    MakeFolders(folder); // a folder that cannot be made fails the write, which says so
    // A folder without write permission was made read-only on purpose (a cache shared
    // among users, say): it is left alone, also by a privileged user.
    struct stat entry {};
    if (SystemCalls.stat(folder.c_str(), &entry) == 0 && (entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return "\"" + folder + "\" is read-only";
    const std::vector<std::int16_t> textCosts = EveryRecordCost(store).value_or(std::vector<std::int16_t>());
    if (const Outcome<> written = ReplaceFileContent(fileName, SavedIndexContent(identity, store, index, lineEnd, textCosts));
        !written)
        return written.Reason();
    // Another process may have saved the index of a newer edition meanwhile: only the
    // index of the dictionary as it still is removes the others.
    try {
        if (IdentifyDictionary(dictionaryFile) == identity) RemoveOtherEditions(folder + "/", dictionaryFile, identity);
    } catch (const std::runtime_error&) {
        // The dictionary is gone: its indexes stay until it is back.
    }
    return std::nullopt;
}

void RemoveOtherEditions(const std::string& folder, const std::string& dictionaryFile, const DictionaryIdentity& kept)
{
    const std::string baseName = std::filesystem::path(dictionaryFile).filename().string() + "-";
    const std::string prefix = IndexPrefix(dictionaryFile);
    const std::string keptName = std::filesystem::path(SavedIndexFileName(folder, dictionaryFile, kept)).filename().string();
    // An index of this copy: its identity's hash, 16 hex digits.
    const auto ofThisCopy = [&](std::string_view file) {
        return file.starts_with(prefix) && file.ends_with(".index")
            && IsHex(file.substr(prefix.size(), file.size() - prefix.size() - 6));
    };
    // The layout before: the name, the size, the time (which may be negative), 16 hex
    // digits, for whichever copy; no use reads it any more.
    const auto ofTheLayoutBefore = [&](std::string_view file) {
        if (!file.starts_with(baseName) || !file.ends_with(".index")) return false;
        std::string_view rest = file.substr(baseName.size());
        const auto digits = [&](bool sign) {
            std::size_t n = sign && rest.starts_with('-') ? 1 : 0;
            const std::size_t start = n;
            while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
            if (n == start || n >= rest.size() || rest[n] != '-') return false;
            rest.remove_prefix(n + 1);
            return true;
        };
        return digits(false) && digits(true) && rest.size() == 16 + 6 && IsHex(rest.substr(0, 16));
    };
    for (const std::string& name : FolderEntries(folder)) {
        if (name == keptName || !(ofThisCopy(name) || ofTheLayoutBefore(name))) continue;
        // A file another process removed first, or one we may not remove, is passed by.
        const std::string file = folder + name;
        struct stat entry {};
        if (SystemCalls.lstat(file.c_str(), &entry) == 0 && S_ISREG(entry.st_mode)) SystemCalls.unlink(file.c_str());
    }
}
