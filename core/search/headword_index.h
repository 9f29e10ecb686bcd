#pragma once
// Every headword and reading of a record store, sorted by its folded key (FoldedKey:
// katakana as hiragana, long vowels alike, ASCII without case), so that the records
// that hold a word as a headword or reading, in any of the spellings a learner may
// type, are found without a pass over the store: what the keyword, its kana and its
// dictionary forms are looked up in. Beside them every gloss by its core (CoreOf),
// so that an English keyword finds the glosses that are it the same way. The index
// holds everything the ranked search takes from a pass over the store.
//
// The index can be saved with its dictionary and read back (core/search/saved_index):
// its arrays are saved as they lie in memory, in the order ForEachArray gives them.
// A change to them (a field, an array) must change Version, so that an index saved
// by an earlier build is built anew rather than misread.

#include "core/dictionary/record_store.h"
#include "core/search/index_array.h"
#include "core/search/kana.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class HeadwordIndex {
public:
    /// The layout of the arrays; a saved index of another layout is not read.
    static constexpr std::uint32_t Version = 2;

    /// Builds the index of store.
    explicit HeadwordIndex(const RecordStore& store);
    /// The index of store from arrays saved from one built for the same records, as
    /// SavedArrays gave them; they must outlive it. Throws std::runtime_error when they
    /// cannot be that index: too few or too many, of a wrong size, or pointing beyond
    /// the store or the records. Nothing read from a file is trusted further than that.
    HeadwordIndex(const RecordStore& store, std::span<const std::span<const std::byte>> saved);
    HeadwordIndex(const HeadwordIndex&) = delete;
    HeadwordIndex& operator=(const HeadwordIndex&) = delete;

    /// Calls found(record, key, keyFolded) for each headword or reading whose folded key
    /// equals folded (a FoldedKey), or begins with it when wholeKey is false; key is the
    /// text as its record writes it, a view into the store, keyFolded its folded key.
    template <typename Found> void ForEach(std::string_view folded, bool wholeKey, Found found) const;

    /// Calls found(offset) for each gloss whose core is core, ASCII case not counting;
    /// offset is where the core lies in the store's bytes. Glosses are found by the
    /// shape of their tags: a match is to be read again with the record's own.
    template <typename Found> void ForEachGloss(std::string_view core, Found found) const;

    /// The arrays as they lie in memory, in ForEachArray's order: what is saved.
    std::vector<std::span<const std::byte>> SavedArrays() const;
    /// How many arrays SavedArrays gives.
    static std::size_t ArrayCount();

    std::size_t MemoryUsed() const { return FEntries.MemoryUsed() + FFolded.MemoryUsed() + FGlosses.MemoryUsed(); }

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
        return entry.folded & InPool ? Pool().substr(entry.folded & ~InPool, entry.foldedLength)
                                     : FBytes.substr(entry.folded, entry.foldedLength);
    }
    std::string_view Pool() const { return {FFolded.Items().data(), FFolded.Items().size()}; }
    std::string_view TextOf(const Entry& entry) const { return FBytes.substr(entry.text, entry.textLength); }
    std::size_t LowerBound(std::string_view folded) const;
    std::size_t GlossLowerBound(std::uint32_t hash) const;
    void CheckSaved(std::size_t records) const;
    /// Calls visit with a pointer to every array member, in the order they are saved.
    template <typename Visit> static void ForEachArray(Visit visit)
    {
        visit(&HeadwordIndex::FFolded);
        visit(&HeadwordIndex::FEntries);
        visit(&HeadwordIndex::FGlosses);
    }

    std::string_view FBytes;
    // The folded keys that are not the key as written, back to back.
    IndexArray<char> FFolded;
    IndexArray<Entry> FEntries;
    IndexArray<GlossEntry> FGlosses;
};

/// A hash of text with its ASCII letters folded.
std::uint32_t FoldedHash(std::string_view text);

template <typename Found> void HeadwordIndex::ForEach(std::string_view folded, bool wholeKey, Found found) const
{
    const std::span<const Entry> entries = FEntries.Items();
    for (std::size_t i = LowerBound(folded); i < entries.size(); ++i) {
        const std::string_view key = FoldedOf(entries[i]);
        if (!key.starts_with(folded)) break;
        if (!wholeKey || key.size() == folded.size()) found(entries[i].record, TextOf(entries[i]), key);
    }
}

template <typename Found> void HeadwordIndex::ForEachGloss(std::string_view core, Found found) const
{
    const std::uint32_t hash = FoldedHash(core);
    const std::span<const GlossEntry> glosses = FGlosses.Items();
    for (std::size_t i = GlossLowerBound(hash); i < glosses.size() && glosses[i] >> 32 == hash; ++i) {
        const std::size_t offset = glosses[i] & 0xFFFFFFFF;
        if (EqualFolded(FBytes.substr(offset, core.size()), core)) found(offset);
    }
}
