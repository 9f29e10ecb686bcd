#pragma once
// Every headword and reading of a record store, sorted by its folded key (FoldedKey:
// katakana as hiragana, long vowels alike, ASCII without case), so that the records
// that hold a word as a headword or reading, in any of the spellings a learner may
// type, are found without a pass over the store: what the keyword, its kana and its
// dictionary forms are looked up in. Beside them every gloss by its core (CoreOf),
// so that an English keyword finds the glosses that are it the same way. The index
// holds everything the ranked search takes from a pass over the store.

#include "core/dictionary/record_store.h"
#include "core/search/kana.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class HeadwordIndex {
public:
    explicit HeadwordIndex(const RecordStore& store);

    /// Calls found(record, key, keyFolded) for each headword or reading whose folded key
    /// equals folded (a FoldedKey), or begins with it when wholeKey is false; key is the
    /// text as its record writes it, a view into the store, keyFolded its folded key.
    template <typename Found> void ForEach(std::string_view folded, bool wholeKey, Found found) const;

    /// Calls found(offset) for each gloss whose core is core, ASCII case not counting;
    /// offset is where the core lies in the store's bytes. Glosses are found by the
    /// shape of their tags: a match is to be read again with the record's own.
    template <typename Found> void ForEachGloss(std::string_view core, Found found) const;

    std::size_t MemoryUsed() const
    {
        return FEntries.capacity() * sizeof(Entry) + FFolded.capacity() + FGlosses.capacity() * sizeof(GlossEntry);
    }

    /// The longest gloss core indexed, in bytes: no one types a longer keyword.
    static constexpr std::size_t LongestGloss = 64;

private:
    struct Entry {
        std::uint64_t head; // the folded key's first eight bytes, for quick comparing
        std::uint32_t folded; // where the folded key lies: in FFolded when InPool is set, else in the store
        std::uint32_t text; // where the key lies in the store's bytes
        std::uint32_t record;
        std::uint16_t foldedLength;
        std::uint16_t textLength;
    };
    static constexpr std::uint32_t InPool = std::uint32_t{1} << 31;
    // Glosses are only ever looked up whole, so each is kept as one number: a hash of
    // its core in lower case above, where the core lies in the store's bytes below.
    // Sorting numbers is what keeps the index quick to build; a hash that two cores
    // share is told apart by reading the record.
    using GlossEntry = std::uint64_t;

    std::string_view FoldedOf(const Entry& entry) const
    {
        return entry.folded & InPool ? std::string_view(FFolded).substr(entry.folded & ~InPool, entry.foldedLength)
                                     : FBytes.substr(entry.folded, entry.foldedLength);
    }
    std::string_view TextOf(const Entry& entry) const { return FBytes.substr(entry.text, entry.textLength); }
    std::size_t LowerBound(std::string_view folded) const;
    std::size_t GlossLowerBound(std::uint32_t hash) const;

    std::string_view FBytes;
    // The folded keys that are not the key as written, back to back.
    std::string FFolded;
    std::vector<Entry> FEntries;
    std::vector<GlossEntry> FGlosses;
};

/// A hash of text with its ASCII letters folded.
std::uint32_t FoldedHash(std::string_view text);

template <typename Found> void HeadwordIndex::ForEach(std::string_view folded, bool wholeKey, Found found) const
{
    for (std::size_t i = LowerBound(folded); i < FEntries.size(); ++i) {
        const std::string_view key = FoldedOf(FEntries[i]);
        if (!key.starts_with(folded)) break;
        if (!wholeKey || key.size() == folded.size()) found(FEntries[i].record, TextOf(FEntries[i]), key);
    }
}

template <typename Found> void HeadwordIndex::ForEachGloss(std::string_view core, Found found) const
{
    const std::uint32_t hash = FoldedHash(core);
    for (std::size_t i = GlossLowerBound(hash); i < FGlosses.size() && FGlosses[i] >> 32 == hash; ++i) {
        const std::size_t offset = FGlosses[i] & 0xFFFFFFFF;
        if (EqualFolded(FBytes.substr(offset, core.size()), core)) found(offset);
    }
}
