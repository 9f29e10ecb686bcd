#pragma once
// Every headword and reading of a record store, sorted by its folded key (FoldedKey:
// katakana as hiragana, long vowels alike, ASCII without case), so that the records
// that hold a word as a headword or reading, in any of the spellings a learner may
// type, are found without a pass over the store: what the keyword, its kana and its
// dictionary forms are looked up in. Beside them every gloss by a hash of its core
// (FieldCore), so that an English keyword finds the glosses that are it the same way.
// The index holds everything the ranked search takes from a pass over the store.
//
// The index can be saved with its dictionary and read back (core/search/saved_index):
// its arrays are saved as they lie in memory, in the order ForEachArray gives them.
// A change to them (a field, an array) must change Version, so that an index saved
// by an earlier build is built anew rather than misread.
//
// It is small, so that a look-up maps little of it: an entry is only where its key
// begins among the records back to back (RecordStore's packed offsets), and a gloss
// where its field begins. A key runs to the next mark of the head field (KeyAt), and
// is folded from the record when it is compared. Read back, nothing in it is
// trusted: each entry a look-up touches is checked to be a key or gloss of a record
// and to stand in order with those it is compared with, and an index found out of
// order or out of bounds is built anew from the store at once and answers in its
// place (FoundUnsound), so that a damaged or forged file finds what a sound one finds.

#include "core/dictionary/record_store.h"
#include "core/search/index_array.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class HeadwordIndex {
public:
    /// The layout of the arrays; a saved index of another layout is not read.
    static constexpr std::uint32_t Version = 4;

    /// Builds the index of store.
    explicit HeadwordIndex(const RecordStore& store);
    /// The index of store from arrays saved from one built for the same records, as
    /// SavedArrays gave them; they must outlive it, as must store. Throws
    /// std::runtime_error when they are too few or too many, or of a wrong size.
    /// textCosts are the records' costs in text saved beside them (SavedTextCosts).
    HeadwordIndex(const RecordStore& store, std::span<const std::span<const std::byte>> saved,
        std::span<const std::int16_t> textCosts = {});
    HeadwordIndex(const HeadwordIndex&) = delete;
    HeadwordIndex& operator=(const HeadwordIndex&) = delete;
    ~HeadwordIndex();

    /// Calls found(record, key, keyFolded) for each headword or reading whose folded key
    /// equals folded (a FoldedKey), or begins with it when wholeKey is false, in the
    /// order of their folded keys; key is the text as its record writes it, a view
    /// into the store, keyFolded its folded key.
    template <typename Found> void ForEach(std::string_view folded, bool wholeKey, Found found) const;

    /// A headword or reading KeysBeginning found: its record, its text (a view into the
    /// store) and the length of its folded key.
    struct FoundKey {
        std::uint32_t record;
        std::string_view text;
        std::size_t foldedLength;
    };
    /// The keys ForEach(folded, false, ...) gives, in its order, for a prefix that may
    /// begin tens of thousands of them (one kana, in a names dictionary): the run is cut
    /// into as many as parts pieces, each read on a thread of its own, and a run too
    /// short to be worth a thread is read in one.
    std::vector<FoundKey> KeysBeginning(std::string_view folded, std::size_t parts) const;
    /// The fewest entries a part of KeysBeginning is worth a thread for.
    static constexpr std::size_t SmallestPart = 1024;

    /// Calls found(offset) for each gloss whose core is core, ASCII case not counting;
    /// offset is where the core lies in the store's bytes. Glosses are found by the
    /// shape of their tags: a match is to be read again with the record's own.
    template <typename Found> void ForEachGloss(std::string_view core, Found found) const;

    /// Whether a saved index was found out of order or pointing beyond its records, and
    /// one built from the store answers instead.
    bool FoundUnsound() const { return FUnsound.load(std::memory_order_acquire); }

    /// The arrays as they lie in memory, in ForEachArray's order: what is saved.
    std::vector<std::span<const std::byte>> SavedArrays() const;
    /// How many arrays SavedArrays gives.
    static std::size_t ArrayCount();
    /// Each record's cost in text (RecordCosts::Of) as the saved index holds them, one a
    /// record, so that a search need not open the analyser for them; empty for an index
    /// built here, or saved where no analyser was installed.
    std::span<const std::int16_t> SavedTextCosts() const { return FSavedTextCosts; }

    std::size_t MemoryUsed() const { return FEntries.MemoryUsed() + FGlosses.MemoryUsed(); }

    /// The longest gloss core indexed, in bytes: no one types a longer keyword.
    static constexpr std::size_t LongestGloss = 64;
    /// The longest headword or reading indexed, in bytes, as written and folded.
    static constexpr std::size_t LongestKey = 255;

private:
    // Where a key begins, sorted by the folded key and then by place.
    using Entry = std::uint32_t;
    // Where a gloss field begins, sorted by the hash of its core and then by place.
    using GlossEntry = std::uint32_t;

    // A headword or reading that a look-up found, with its folded key.
    struct Key {
        std::uint32_t record;
        std::string_view text;
        std::size_t folded; // where its folded key begins in Keys::folded
        std::size_t foldedLength;
    };
    struct Keys {
        std::vector<Key> found;
        std::string folded; // the folded keys found, back to back
    };

    // How a walk over entries ended: at one out of order or beginning no key, at the
    // first of another key, or at its bound.
    enum class Walked { Unsound, Ended, Reached };

    void FindKeys(std::string_view folded, bool wholeKey, Keys& keys) const;
    bool KeyOf(Entry entry, std::size_t& record, std::string_view& key, std::string& probe) const;
    bool FirstKey(std::string_view folded, std::size_t& first) const;
    template <typename Push>
    Walked WalkKeys(std::string_view folded, bool wholeKey, std::size_t from, std::size_t to, Push push) const;
    bool SearchKeysInParts(std::string_view folded, std::size_t parts, std::vector<FoundKey>& keys) const;
    void FindGlosses(std::string_view core, std::vector<std::size_t>& offsets) const;
    bool SearchKeys(std::string_view folded, bool wholeKey, Keys& keys) const;
    bool SearchGlosses(std::string_view core, std::vector<std::size_t>& offsets) const;
    const HeadwordIndex* Rebuilt() const;
    /// The bytes of a record from packed position packed to its end, and that record;
    /// nothing when packed lies beyond the records.
    std::string_view FromPacked(std::size_t packed, std::size_t& record) const;
    const HeadwordIndex& Rebuild() const;

    /// Calls visit with a pointer to every array member, in the order they are saved.
    template <typename Visit> static void ForEachArray(Visit visit)
    {
        visit(&HeadwordIndex::FEntries);
        visit(&HeadwordIndex::FGlosses);
    }

    const RecordStore& FStore;
    const bool FBuilt = false; // from the store, not read back from a saved index
    IndexArray<Entry> FEntries;
    IndexArray<GlossEntry> FGlosses;
    std::span<const std::int16_t> FSavedTextCosts;
    mutable std::atomic<bool> FUnsound{false};
    mutable std::once_flag FRebuilding;
    mutable std::unique_ptr<const HeadwordIndex> FRebuilt;
};

/// The headword or reading that begins text (a record's bytes from where it begins):
/// up to the next ";" outside parentheses, " [", "]", "/" or line end, without the
/// spaces and the tags after it.
std::string_view KeyAt(std::string_view text);
/// A hash of text with its ASCII letters folded.
std::uint32_t FoldedHash(std::string_view text);

template <typename Found> void HeadwordIndex::ForEach(std::string_view folded, bool wholeKey, Found found) const
{
    Keys keys;
    FindKeys(folded, wholeKey, keys);
    for (const Key& key : keys.found)
        found(key.record, key.text, std::string_view(keys.folded).substr(key.folded, key.foldedLength));
}

template <typename Found> void HeadwordIndex::ForEachGloss(std::string_view core, Found found) const
{
    std::vector<std::size_t> offsets;
    FindGlosses(core, offsets);
    for (const std::size_t offset : offsets) found(offset);
}
