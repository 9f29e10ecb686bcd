// The sorted headwords and readings.
#include "core/search/headword_index.h"

#include "core/search/record_fields.h"

#include <algorithm>

namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; }

// The first eight bytes, folded, as a number that sorts as the bytes do.
std::uint64_t HeadOf(std::string_view key)
{
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) head = head << 8 | (i < key.size() ? static_cast<unsigned char>(Folded(key[i])) : 0u);
    return head;
}

// Folded byte order; a text sorts before the longer texts it begins.
int CompareFolded(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(Folded(a[i])), y = static_cast<unsigned char>(Folded(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

bool EqualFolded(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareFolded(a, b) == 0; }

HeadwordIndex::HeadwordIndex(const RecordStore& store) : FBytes(store.Bytes())
{
    FEntries.reserve(store.Count() * 2);
    for (std::size_t record = 0; record < store.Count(); ++record) {
        const std::string_view text = store[record];
        ForEachKey(HeadField(text), [&](std::string_view key) {
            const auto offset = static_cast<std::uint32_t>(store.OffsetOf(record) + (key.data() - text.data()));
            FEntries.push_back({HeadOf(key), offset, static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(record)});
        });
    }
    std::sort(FEntries.begin(), FEntries.end(), [&](const Entry& a, const Entry& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.length <= 8 || b.length <= 8) return a.length != b.length ? a.length < b.length : a.record < b.record;
        const int order = CompareFolded(KeyOf(a).substr(8), KeyOf(b).substr(8));
        return order != 0 ? order < 0 : a.record < b.record;
    });
}

std::size_t HeadwordIndex::LowerBound(std::string_view word) const
{
    const std::uint64_t head = HeadOf(word);
    const auto first = std::lower_bound(FEntries.begin(), FEntries.end(), word, [&](const Entry& entry, std::string_view sought) {
        if (entry.head != head) return entry.head < head;
        return CompareFolded(KeyOf(entry), sought) < 0;
    });
    return static_cast<std::size_t>(first - FEntries.begin());
}
