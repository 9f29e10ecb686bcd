#pragma once
// Every headword and reading of a record store, sorted, so that the records that hold
// a word as a headword or reading (exactly, or at the start) are found without a pass
// over the store: what deinflected forms and romaji spellings are looked up in.
// ASCII letters are sorted without their case; callers that count case compare again.

#include "core/dictionary/record_store.h"

#include <cstdint>
#include <string_view>
#include <vector>

class HeadwordIndex {
public:
    explicit HeadwordIndex(const RecordStore& store);

    /// Calls found(record, key) for each headword or reading that equals word, or that
    /// begins with it when wholeKey is false, ASCII case not counting.
    template <typename Found> void ForEach(std::string_view word, bool wholeKey, Found found) const;

    std::size_t MemoryUsed() const { return FEntries.capacity() * sizeof(Entry); }

private:
    struct Entry {
        std::uint64_t head; // the first eight bytes, case folded, for quick comparing
        std::uint32_t offset; // where the key lies in the store's bytes
        std::uint32_t length;
        std::uint32_t record;
    };
    std::string_view KeyOf(const Entry& entry) const { return FBytes.substr(entry.offset, entry.length); }
    std::size_t LowerBound(std::string_view word) const;

    std::string_view FBytes;
    std::vector<Entry> FEntries;
};

/// Whether two texts are equal with their ASCII letters folded.
bool EqualFolded(std::string_view a, std::string_view b);

template <typename Found> void HeadwordIndex::ForEach(std::string_view word, bool wholeKey, Found found) const
{
    for (std::size_t i = LowerBound(word); i < FEntries.size(); ++i) {
        const std::string_view key = KeyOf(FEntries[i]);
        if (key.size() < word.size() || !EqualFolded(key.substr(0, word.size()), word)) break;
        if (!wholeKey || key.size() == word.size()) found(FEntries[i].record, key);
    }
}
