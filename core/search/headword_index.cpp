// The sorted headwords and readings, and the glosses by the hash of their core.
#include "core/search/headword_index.h"

#include "core/search/at_once.h"
#include "core/search/gloss_core.h"
#include "core/search/kana.h"
#include "core/search/record_fields.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace {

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

// Each field after the head field, but the common mark and the entry number: what a
// gloss is looked up by. Calls gloss(field, core) for those with a core to index.
template <typename Gloss> void ForEachGlossField(std::string_view text, Gloss gloss)
{
    for (std::size_t start = text.find('/'); start < text.size();) {
        const std::size_t end = std::min(text.find('/', start + 1), text.size());
        const std::string_view field = text.substr(start + 1, end - start - 1);
        start = end;
        if (field == "(P)" || field.starts_with("EntL")) continue;
        const std::string_view core = FieldCore(field);
        if (!core.empty() && core.size() <= HeadwordIndex::LongestGloss) gloss(field, core);
    }
}

} // namespace

std::string_view KeyAt(std::string_view text)
{
    int depth = 0;
    std::size_t end = 0;
    bool headEnds = true; // the key is the last of the head field, which ends without spaces
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '/' || c == '\n' || c == '\r') break;
        if (c == ']' || (c == ' ' && end + 1 < text.size() && text[end + 1] == '[')) {
            headEnds = false;
            break;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (c == ';' && depth == 0) {
            headEnds = false;
            break;
        }
    }
    std::string_view key = text.substr(0, end);
    while (headEnds && !key.empty() && key.back() == ' ') key.remove_suffix(1);
    return WithoutTags(key);
}

std::uint32_t FoldedHash(std::string_view text)
{
    // FNV-1a.
    std::uint32_t hash = 0x811C9DC5;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(Folded(c))) * 0x01000193;
    return hash;
}

HeadwordIndex::HeadwordIndex(const RecordStore& store) : FStore(store), FBuilt(true)
{
    // While building, each entry knows its folded key, in a pool dropped once they
    // are sorted.
    struct Building {
        Entry entry;
        std::uint32_t folded;
        std::uint32_t foldedLength;
    };
    std::vector<Building> built;
    std::string pool;
    std::vector<std::uint64_t> glosses;
    built.reserve(store.Count() * 2);
    pool.reserve(store.Count() * 16);
    glosses.reserve(store.Count() * 5 / 2);
    std::string folded;
    for (std::size_t record = 0; record < store.Count(); ++record) {
        const std::string_view text = store[record];
        const std::size_t packed = store.PackedOffsetOf(record);
        ForEachKey(HeadField(text), [&](std::string_view key) {
            const auto at = static_cast<std::size_t>(key.data() - text.data());
            // A key that its place alone cannot tell (a tag within it, say) is left out,
            // and so is one no one types, of more than 255 bytes.
            const std::string_view told = KeyAt(text.substr(at));
            if (told.data() != key.data() || told.size() != key.size() || key.size() > LongestKey) return;
            FoldKey(key, folded);
            built.push_back({static_cast<Entry>(packed + at), static_cast<std::uint32_t>(pool.size()),
                static_cast<std::uint32_t>(folded.size())});
            pool += folded;
        });
        ForEachGlossField(text, [&](std::string_view field, std::string_view core) {
            glosses.push_back(
                std::uint64_t{FoldedHash(core)} << 32 | (packed + static_cast<std::size_t>(field.data() - text.data())));
        });
    }
    const auto foldedOf = [&](const Building& b) { return std::string_view(pool).substr(b.folded, b.foldedLength); };
    std::sort(built.begin(), built.end(), [&](const Building& a, const Building& b) {
        if (const int order = foldedOf(a).compare(foldedOf(b)); order != 0) return order < 0;
        return a.entry < b.entry;
    });
    std::vector<Entry>& entries = FEntries.Building();
    entries.reserve(built.size());
    for (const Building& b : built) entries.push_back(b.entry);
    SortByHash(glosses);
    std::vector<GlossEntry>& glossEntries = FGlosses.Building();
    glossEntries.reserve(glosses.size());
    for (const std::uint64_t gloss : glosses) glossEntries.push_back(static_cast<GlossEntry>(gloss));
    FEntries.Seal();
    FGlosses.Seal();
}

HeadwordIndex::HeadwordIndex(
    const RecordStore& store, std::span<const std::span<const std::byte>> saved, std::span<const std::int16_t> textCosts)
    : FStore(store), FSavedTextCosts(textCosts)
{
    if (saved.size() != ArrayCount()) throw std::runtime_error("a saved headword index of another layout");
    if (!textCosts.empty() && textCosts.size() != store.Count()) throw std::runtime_error("saved costs of other records");
    std::size_t next = 0;
    ForEachArray([&](auto array) { (this->*array).View(saved[next++]); });
}

HeadwordIndex::~HeadwordIndex() = default;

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

const HeadwordIndex* HeadwordIndex::Rebuilt() const { return FUnsound.load(std::memory_order_acquire) ? &Rebuild() : nullptr; }

const HeadwordIndex& HeadwordIndex::Rebuild() const
{
    std::call_once(FRebuilding, [this] {
        FRebuilt = std::make_unique<const HeadwordIndex>(FStore);
        FUnsound.store(true, std::memory_order_release);
    });
    return *FRebuilt;
}

void HeadwordIndex::FindKeys(std::string_view folded, bool wholeKey, Keys& keys) const
{
    if (const HeadwordIndex* rebuilt = Rebuilt()) return rebuilt->FindKeys(folded, wholeKey, keys);
    // An index built from the store is the best there is for its records, even when
    // their offsets were changed under it since: it is never built again.
    if (SearchKeys(folded, wholeKey, keys) || FBuilt) return;
    keys = {};
    Rebuild().FindKeys(folded, wholeKey, keys);
}

void HeadwordIndex::FindGlosses(std::string_view core, std::vector<std::size_t>& offsets) const
{
    if (const HeadwordIndex* rebuilt = Rebuilt()) return rebuilt->FindGlosses(core, offsets);
    if (SearchGlosses(core, offsets) || FBuilt) return;
    offsets.clear();
    Rebuild().FindGlosses(core, offsets);
}

std::string_view HeadwordIndex::FromPacked(std::size_t packed, std::size_t& record) const
{
    if (FStore.Count() == 0 || packed >= FStore.PackedOffsetOf(FStore.Count())) return {};
    record = FStore.RecordAtPacked(packed);
    const std::string_view text = FStore[record];
    const std::size_t at = packed - FStore.PackedOffsetOf(record);
    return at < text.size() ? text.substr(at) : std::string_view();
}

// The key entry begins, folded into probe, and its record; false when it begins none.
// A key begins the record or follows the ";" or "[" before it, in the head field.
bool HeadwordIndex::KeyOf(Entry entry, std::size_t& record, std::string_view& key, std::string& probe) const
{
    const std::string_view rest = FromPacked(entry, record);
    key = KeyAt(rest);
    if (key.empty() || key.size() > LongestKey) return false;
    const std::string_view text = FStore[record];
    const auto at = static_cast<std::size_t>(key.data() - text.data());
    if ((at > 0 && text[at - 1] != ';' && text[at - 1] != '[') || at + key.size() > HeadField(text).size()) return false;
    FoldKey(key, probe);
    return true;
}

// A binary search for the first entry not before folded. Whatever the entries hold,
// every one touched is read and checked before use: it begins a key of its record's
// head field, and it stands strictly between the entries it was compared with, by
// folded key and then by place, as the entries of an index as built do; false when
// one does not.
bool HeadwordIndex::FirstKey(std::string_view folded, std::size_t& first) const
{
    const std::span<const Entry> entries = FEntries.Items();
    std::string probe;
    std::size_t record = 0;
    std::string_view key;
    struct Bound {
        bool set = false;
        std::string folded;
        Entry entry = 0;
    };
    const auto before = [&](const Bound& bound, Entry entry) {
        return bound.set && (bound.folded != probe ? bound.folded < probe : bound.entry < entry);
    };
    const auto after = [&](const Bound& bound, Entry entry) {
        return bound.set && (bound.folded != probe ? bound.folded > probe : bound.entry > entry);
    };
    Bound low, high;
    first = 0;
    std::size_t last = entries.size();
    while (first < last) {
        const std::size_t middle = first + (last - first) / 2;
        const Entry entry = Loaded(entries[middle]);
        if (!KeyOf(entry, record, key, probe) || (low.set && !before(low, entry)) || (high.set && !after(high, entry)))
            return false;
        Bound& bound = probe < folded ? low : high;
        bound = {true, probe, entry};
        if (&bound == &low)
            first = middle + 1;
        else
            last = middle;
    }
    if (first == 0) return true;
    const Entry entry = Loaded(entries[first - 1]);
    return KeyOf(entry, record, key, probe) && probe < folded && (!high.set || after(high, entry));
}

// The entries from from on that are folded (or begin with it), each checked as it is
// read: it begins a key, and it stands after the one before it (the entry before from
// too, read again), by folded key and then by place. push(record, key, probe) takes
// each. Stops at the first entry of another key (Ended) or at to (Reached).
template <typename Push>
HeadwordIndex::Walked HeadwordIndex::WalkKeys(
    std::string_view folded, bool wholeKey, std::size_t from, std::size_t to, Push push) const
{
    const std::span<const Entry> entries = FEntries.Items();
    std::string probe, previous;
    std::size_t record = 0;
    std::string_view key;
    Entry previousEntry = 0;
    if (from > 0) {
        previousEntry = Loaded(entries[from - 1]);
        if (!KeyOf(previousEntry, record, key, previous)) return Walked::Unsound;
    }
    for (std::size_t i = from; i < to; ++i) {
        const Entry entry = Loaded(entries[i]);
        if (!KeyOf(entry, record, key, probe) || probe.compare(folded) < 0) return Walked::Unsound;
        if (from > 0 || i > from)
            if (previous != probe ? previous > probe : previousEntry >= entry) return Walked::Unsound;
        if (!probe.starts_with(folded) || (wholeKey && probe.size() > folded.size())) return Walked::Ended;
        push(record, key, probe);
        previous.swap(probe);
        previousEntry = entry;
    }
    return Walked::Reached;
}

// The run of entries that are folded or begin with it: the first found, then walked.
bool HeadwordIndex::SearchKeys(std::string_view folded, bool wholeKey, Keys& keys) const
{
    std::size_t first = 0;
    if (!FirstKey(folded, first)) return false;
    return WalkKeys(folded, wholeKey, first, FEntries.Items().size(),
               [&](std::size_t record, std::string_view key, const std::string& probe) {
                   keys.found.push_back({static_cast<std::uint32_t>(record), key, keys.folded.size(), probe.size()});
                   keys.folded += probe;
               })
        != Walked::Unsound;
}

// The run found as SearchKeys finds it, its end by a second binary search, and then cut
// into parts walked at once. A part that ends before its bound ends the run there, as
// one walk would have; the parts after it are not read. An index out of order may have
// the run's end wrong: the parts' walks still give what one walk gives.
bool HeadwordIndex::SearchKeysInParts(std::string_view folded, std::size_t parts, std::vector<FoundKey>& keys) const
{
    const std::span<const Entry> entries = FEntries.Items();
    std::size_t first = 0;
    if (!FirstKey(folded, first)) return false;
    std::size_t end = first, last = entries.size();
    std::string probe;
    std::size_t record = 0;
    std::string_view key;
    while (end < last) {
        const std::size_t middle = end + (last - end) / 2;
        if (!KeyOf(Loaded(entries[middle]), record, key, probe)) return false;
        if (probe.starts_with(folded))
            end = middle + 1;
        else
            last = middle;
    }
    parts = std::clamp<std::size_t>((end - first) / SmallestPart, 1, std::max<std::size_t>(parts, 1));
    std::vector<std::vector<FoundKey>> found(parts);
    std::vector<Walked> walked(parts);
    const auto bound = [&](std::size_t part) { return first + (end - first) / parts * part; };
    RunAtOnce(parts, [&](std::size_t part) {
        const std::size_t to = part + 1 < parts ? bound(part + 1) : entries.size();
        walked[part]
            = WalkKeys(folded, false, bound(part), to, [&](std::size_t at, std::string_view text, const std::string& folding) {
                  found[part].push_back({static_cast<std::uint32_t>(at), text, folding.size()});
              });
    });
    for (std::size_t part = 0; part < parts; ++part) {
        if (walked[part] == Walked::Unsound) return false;
        keys.insert(keys.end(), found[part].begin(), found[part].end());
        if (walked[part] == Walked::Ended) break;
    }
    return true;
}

std::vector<HeadwordIndex::FoundKey> HeadwordIndex::KeysBeginning(std::string_view folded, std::size_t parts) const
{
    if (const HeadwordIndex* rebuilt = Rebuilt()) return rebuilt->KeysBeginning(folded, parts);
    std::vector<FoundKey> keys;
    if (SearchKeysInParts(folded, parts, keys)) return keys;
    return Rebuild().KeysBeginning(folded, parts);
}

// The same for the glosses, whose order is that of the hash of their core and then of
// their place: each one touched must begin a field of a record whose core is short
// enough to be indexed.
bool HeadwordIndex::SearchGlosses(std::string_view core, std::vector<std::size_t>& offsets) const
{
    const std::span<const GlossEntry> glosses = FGlosses.Items();
    const std::uint32_t hash = FoldedHash(core);
    const std::string_view bytes = FStore.Bytes();
    std::string_view found;
    std::size_t record = 0;
    const auto hashOf = [&](GlossEntry gloss, std::uint32_t& glossHash) {
        if (gloss == 0) return false;
        const std::string_view slash = FromPacked(gloss - 1, record);
        if (!slash.starts_with('/') || slash.size() == 1) return false;
        const std::string_view field = slash.substr(1, slash.find('/', 1) - 1);
        if (field == "(P)" || field.starts_with("EntL")
            || FStore[record].size() - slash.size() < HeadField(FStore[record]).size())
            return false;
        found = FieldCore(field);
        if (found.empty() || found.size() > LongestGloss) return false;
        glossHash = FoldedHash(found);
        return true;
    };
    // Glosses in their order: by hash, then by place, each once.
    const auto order = [](std::uint32_t glossHash, GlossEntry gloss) { return std::uint64_t{glossHash} << 32 | gloss; };
    std::uint64_t low = 0, high = std::numeric_limits<std::uint64_t>::max();
    std::uint32_t glossHash = 0;
    std::size_t first = 0, last = glosses.size();
    while (first < last) {
        const std::size_t middle = first + (last - first) / 2;
        const GlossEntry gloss = Loaded(glosses[middle]);
        if (!hashOf(gloss, glossHash) || order(glossHash, gloss) <= low || order(glossHash, gloss) >= high) return false;
        if (glossHash < hash) {
            first = middle + 1;
            low = order(glossHash, gloss);
        } else {
            last = middle;
            high = order(glossHash, gloss);
        }
    }
    std::uint64_t previous = 0;
    if (first > 0) {
        const GlossEntry gloss = Loaded(glosses[first - 1]);
        if (!hashOf(gloss, glossHash) || glossHash >= hash || order(glossHash, gloss) >= high) return false;
        previous = order(glossHash, gloss);
    }
    for (std::size_t i = first; i < glosses.size(); ++i) {
        const GlossEntry gloss = Loaded(glosses[i]);
        if (!hashOf(gloss, glossHash) || order(glossHash, gloss) <= previous || glossHash < hash) return false;
        if (glossHash != hash) return true;
        previous = order(glossHash, gloss);
        if (EqualFolded(found, core)) offsets.push_back(static_cast<std::size_t>(found.data() - bytes.data()));
    }
    return true;
}
