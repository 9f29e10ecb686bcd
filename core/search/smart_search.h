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

#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/record_store.h"
#include "core/search/headword_index.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SearchMode { Anywhere, Exact, Prefix, Suffix, Word };
enum class Tier { Exact, Deinflected, Prefix, Gloss, Anywhere };

/// The name of a tier, as the companion prints it: "exact", "deinflected"...
std::string_view TierName(Tier tier);
/// The name of a mode, as options and settings write it: "anywhere", "exact"...
std::string_view ModeName(SearchMode mode);
/// The mode of that name, or nothing.
std::optional<SearchMode> ModeByName(std::string_view name);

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
    /// The records, in record order, that hold keyword as mode says: a headword or
    /// reading that equals it, begins with it or ends with it, or a gloss that holds it
    /// as a whole word. The limit works as in the plain search; total as above.
    std::vector<SmartHit> Filtered(
        std::string_view keyword, SearchMode mode, bool ignoreCase, std::int32_t limit, std::size_t* total = nullptr);

    /// The index of headwords and readings, built at the first ranked search.
    const HeadwordIndex& Index();

private:
    const RecordStore& FStore;
    std::unique_ptr<HeadwordIndex> FIndex;
    std::vector<std::uint32_t> FSlots; // per record: where its hit is, while a search runs
};

/// Writes hits as the plain search writes its lines ("[%6.6d] " and the record), a
/// deinflected hit followed by "  ← " the keyword as typed (Shift_JIS), ": " and its
/// reasons; then the separator and the count line. Returns the number of hits.
std::int32_t AddSmartLines(
    std::string_view Keyword, const std::vector<SmartHit>& hits, const RecordStore& Dictionary, OutputLines& Lines);
