// The sorted headwords and readings.
#include "core/search/headword_index.h"

#include "core/search/gloss_core.h"
#include "core/search/kana.h"
#include "core/search/record_fields.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace {

// The first eight bytes as a number that sorts as the bytes do.
std::uint64_t HeadOf(std::string_view key)
{
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; }

// Sorts glosses by their hash, keeping the order of those that share one (the store's
// order, as they were added): four passes of a byte each over the hash.
void SortByHash(std::vector<std::uint64_t>& glosses)
{
    std::vector<std::uint64_t> other(glosses.size());
    for (int shift = 32; shift < 64; shift += 8) {
        std::array<std::size_t, 257> starts{};
        for (const std::uint64_t gloss : glosses) ++starts[((gloss >> shift) & 0xFF) + 1];
        for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
        for (const std::uint64_t gloss : glosses) other[starts[(gloss >> shift) & 0xFF]++] = gloss;
        glosses.swap(other);
    }
}

} // namespace

std::uint32_t FoldedHash(std::string_view text)
{
    // FNV-1a.
    std::uint32_t hash = 0x811C9DC5;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(Folded(c))) * 0x01000193;
    return hash;
}

HeadwordIndex::HeadwordIndex(const RecordStore& store) : FBytes(store.Bytes())
{
    std::vector<Entry>& entries = FEntries.Building();
    std::vector<GlossEntry>& glosses = FGlosses.Building();
    std::vector<char>& pool = FFolded.Building();
    entries.reserve(store.Count() * 2);
    glosses.reserve(store.Count() * 5 / 2);
    pool.reserve(store.Count() * 10);
    constexpr std::size_t longest = std::numeric_limits<std::uint16_t>::max();
    std::string folded;
    for (std::size_t record = 0; record < store.Count(); ++record) {
        const std::string_view text = store[record];
        ForEachKey(HeadField(text), [&](std::string_view key) {
            FoldKey(key, folded);
            // No one types a word of 64 KiB; such a key is left out rather than cut.
            if (key.size() > longest || folded.size() > longest) return;
            const auto offset = static_cast<std::uint32_t>(store.OffsetOf(record) + (key.data() - text.data()));
            Entry entry{HeadOf(folded), offset, offset, static_cast<std::uint32_t>(record),
                static_cast<std::uint16_t>(folded.size()), static_cast<std::uint16_t>(key.size())};
            if (folded != key) {
                entry.folded = static_cast<std::uint32_t>(pool.size()) | InPool;
                pool.insert(pool.end(), folded.begin(), folded.end());
            }
            entries.push_back(entry);
        });
        // Each field after the head field, but the common mark and the entry number.
        for (std::size_t start = text.find('/'); start < text.size();) {
            const std::size_t end = std::min(text.find('/', start + 1), text.size());
            const std::string_view field = text.substr(start + 1, end - start - 1);
            start = end;
            if (field == "(P)" || field.starts_with("EntL")) continue;
            const std::string_view core = FieldCore(field);
            if (core.empty() || core.size() > LongestGloss) continue;
            glosses.push_back(GlossEntry{FoldedHash(core)} << 32 | (store.OffsetOf(record) + (core.data() - text.data())));
        }
    }
    // The pool is sealed first: the order of the entries is that of their folded keys.
    FFolded.Seal();
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.head != b.head) return a.head < b.head;
        // Equal heads: the keys agree in their first eight bytes, or the shorter ends there.
        if (a.foldedLength <= 8 || b.foldedLength <= 8) {
            if (a.foldedLength != b.foldedLength) return a.foldedLength < b.foldedLength;
        } else if (const int order = FoldedOf(a).substr(8).compare(FoldedOf(b).substr(8)); order != 0) {
            return order < 0;
        }
        return a.record != b.record ? a.record < b.record : a.text < b.text;
    });
    SortByHash(glosses);
    FEntries.Seal();
    FGlosses.Seal();
}

HeadwordIndex::HeadwordIndex(const RecordStore& store, std::span<const std::span<const std::byte>> saved) : FBytes(store.Bytes())
{
    if (saved.size() != ArrayCount()) throw std::runtime_error("a saved headword index of another layout");
    std::size_t next = 0;
    ForEachArray([&](auto array) { (this->*array).View(saved[next++]); });
    CheckSaved(store.Count());
}

// Every key, folded key and gloss must lie within the store or the pool, and every
// record must be one of the store's: the searches read them without asking again.
void HeadwordIndex::CheckSaved(std::size_t records) const
{
    const auto within
        = [](std::size_t offset, std::size_t length, std::size_t size) { return offset <= size && length <= size - offset; };
    for (const Entry& entry : FEntries.Items()) {
        const bool pooled = (entry.folded & InPool) != 0;
        const std::size_t foldedAt = entry.folded & ~InPool;
        if (entry.record >= records || !within(entry.text, entry.textLength, FBytes.size())
            || !within(foldedAt, entry.foldedLength, pooled ? FFolded.Items().size() : FBytes.size()))
            throw std::runtime_error("a saved headword index that points beyond its records");
    }
    for (const GlossEntry gloss : FGlosses.Items())
        if ((gloss & 0xFFFFFFFF) > FBytes.size())
            throw std::runtime_error("a saved headword index that points beyond its records");
}

std::vector<std::span<const std::byte>> HeadwordIndex::SavedArrays() const
{
    std::vector<std::span<const std::byte>> arrays;
    ForEachArray([&](auto array) { arrays.push_back((this->*array).Bytes()); });
    return arrays;
}

std::size_t HeadwordIndex::ArrayCount()
{
    std::size_t count = 0;
    ForEachArray([&](auto) { ++count; });
    return count;
}

std::size_t HeadwordIndex::GlossLowerBound(std::uint32_t hash) const
{
    const std::span<const GlossEntry> glosses = FGlosses.Items();
    return static_cast<std::size_t>(std::lower_bound(glosses.begin(), glosses.end(), GlossEntry{hash} << 32) - glosses.begin());
}

std::size_t HeadwordIndex::LowerBound(std::string_view folded) const
{
    const std::uint64_t head = HeadOf(folded);
    const std::span<const Entry> entries = FEntries.Items();
    const auto first = std::lower_bound(entries.begin(), entries.end(), folded, [&](const Entry& entry, std::string_view sought) {
        if (entry.head != head) return entry.head < head;
        return FoldedOf(entry) < sought;
    });
    return static_cast<std::size_t>(first - entries.begin());
}
