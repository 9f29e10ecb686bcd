#pragma once
// The ranked search and the search modes, beside the plain search (ScanDictionary),
// which they leave as it is.
//
// The ranked search puts the best entries first: records whose headword or reading is
// the keyword, then those that hold a dictionary form the keyword inflects
// (食べた -> 食べる), then those whose headword or reading begins with it, then those
// with a gloss that is the keyword or holds it as a word, then every other record
// that holds it. A keyword typed in romaji is looked up in kana as well. Within a
// tier, common words "(P)" come first, then shorter headwords, then record order.

#include "core/dictionary/hit.h"
#include "core/dictionary/record_filter.h"
#include "core/dictionary/record_store.h"
#include "core/search/headword_index.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SearchMode { Anywhere, Exact, Prefix, Suffix, Word };

/// The name of a tier, as the companion prints it: "exact", "deinflected"...
std::string_view TierName(Tier tier);
/// The name of a mode, as options and settings write it: "anywhere", "exact"...
std::string_view ModeName(SearchMode mode);
/// The mode of that name, or nothing.
std::optional<SearchMode> ModeByName(std::string_view name);
/// The records a mode lists among those that hold keyword (EUC-JP): a headword or
/// reading that equals it, begins with it or ends with it, or a gloss that holds it
/// as a whole word; every one for Anywhere.
RecordFilter ModeFilter(std::string_view keyword, SearchMode mode, bool ignoreCase);

struct SmartHit {
    std::size_t record = 0;
    Tier tier = Tier::Anywhere;
    /// The form (EUC-JP) the record was found by when it is not the keyword itself:
    /// the kana of a romaji keyword, or a deinflected form.
    std::string matched;
    /// For a deinflected hit, what the endings meant: "causative", "passive"...
    std::vector<std::string_view> reasons;
};

class SmartSearcher {
public:
    explicit SmartSearcher(const RecordStore& store);
    ~SmartSearcher();

    /// The records for keyword (EUC-JP, already trimmed), best first, at most limit of
    /// them (at least one may be listed, as in the plain search); every hit is ranked
    /// before the list is cut. When total is given, it receives the number of records
    /// found before the cut.
    std::vector<SmartHit> Ranked(std::string_view keyword, bool ignoreCase, std::int32_t limit, std::size_t* total = nullptr);
    /// Ranked, handed to sink: each hit with the places of the keyword and of the form
    /// it was found by, then sink.End. An empty keyword lists nothing. Returns the count.
    std::int32_t Ranked(
        std::string_view keyword, bool ignoreCase, std::int32_t limit, HitSink& sink, std::size_t* total = nullptr);
    /// The records, in record order, that hold keyword as mode says (ModeFilter),
    /// handed to sink as the plain search hands them; total as above.
    std::int32_t Filtered(std::string_view keyword, SearchMode mode, bool ignoreCase, std::int32_t limit, HitSink& sink,
        std::size_t* total = nullptr);

    /// The index of headwords and readings, built at the first ranked search.
    const HeadwordIndex& Index();

private:
    const RecordStore& FStore;
    std::unique_ptr<HeadwordIndex> FIndex;
    std::vector<std::uint32_t> FSlots; // per record: where its hit is, while a search runs
};
