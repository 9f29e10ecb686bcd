// The ranked search and the search modes.
#include "core/search/smart_search.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/keyword_finder.h"
#include "core/dictionary/term_marker.h"
#include "core/encoding/euc_characters.h"
#include "core/search/deinflection.h"
#include "core/search/record_fields.h"
#include "core/search/romaji.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();

// Finer than the tiers: within the gloss tier, a gloss that is the keyword comes
// before a gloss that holds it as a word.
enum Rank : std::uint64_t { ExactRank, DeinflectedRank, PrefixRank, GlossEqualRank, GlossWordRank, AnywhereRank };
constexpr Tier TierOfRank[] = {Tier::Exact, Tier::Deinflected, Tier::Prefix, Tier::Gloss, Tier::Gloss, Tier::Anywhere};

bool IsCommon(std::string_view record)
{
    if (record.ends_with("/(P)/")) return true;
    // A line with an entry number keeps its "(P)" field before it.
    const std::size_t last = record.size() < 2 ? std::string_view::npos : record.rfind('/', record.size() - 2);
    return last != std::string_view::npos && record.substr(last + 1).starts_with("EntL")
        && record.substr(0, last + 1).ends_with("/(P)/");
}

std::size_t FirstHeadwordLength(std::string_view record)
{
    std::size_t length = 0;
    while (length < record.size() && std::string_view(" ;([/").find(record[length]) == std::string_view::npos) ++length;
    return length;
}

// Rank, then common words, then shorter headwords, then record order, as one number.
constexpr int RankShift = 49;
std::uint64_t RankKey(Rank rank, std::string_view text, std::size_t record)
{
    const std::uint64_t length = std::min<std::size_t>(FirstHeadwordLength(text), 0xFFFF);
    return rank << RankShift | std::uint64_t{!IsCommon(text)} << 48 | length << 32 | record;
}

bool IsWordByte(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A gloss as it is compared whole: no tags or notes in parentheses, no leading "to ".
// Written into core, whose room is kept from one gloss to the next.
std::string_view GlossCore(std::string_view gloss, std::string& core)
{
    core.clear();
    int depth = 0;
    for (const char c : gloss) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (depth == 0)
            core += c;
    }
    std::string_view trimmed = core;
    const std::size_t start = trimmed.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    trimmed = trimmed.substr(start, trimmed.find_last_not_of(' ') - start + 1);
    if (trimmed.starts_with("to ")) trimmed.remove_prefix(3);
    return trimmed;
}

enum class GlossMatch { None, Word, Equal }; // in order of worth

// How the keyword found at pos of record stands in its gloss: as the whole gloss, as
// a whole word of it, or not at all (inside a word, or before the glosses).
GlossMatch MatchAt(std::string_view record, std::size_t pos, std::string_view keyword, std::size_t glossStart, bool ignoreCase)
{
    const std::size_t end = pos + keyword.size();
    if (pos < glossStart || (pos > 0 && IsWordByte(record[pos - 1])) || (end < record.size() && IsWordByte(record[end])))
        return GlossMatch::None;
    const std::size_t begin = record.rfind('/', pos) + 1;
    thread_local std::string room;
    const std::string_view core = GlossCore(record.substr(begin, record.find('/', end) - begin), room);
    return (ignoreCase ? EqualFolded(core, keyword) : core == keyword) ? GlossMatch::Equal : GlossMatch::Word;
}

// The best way the glosses of record hold the keyword.
GlossMatch MatchGlosses(std::string_view record, std::string_view keyword, const KeywordFinder& finder, bool ignoreCase)
{
    const std::size_t glossStart = std::min(record.find('/'), record.size());
    GlossMatch best = GlossMatch::None;
    for (std::size_t pos = finder.Find(record, glossStart); pos != KeywordFinder::npos && best != GlossMatch::Equal;
         pos = finder.Find(record, pos + 1))
        best = std::max(best, MatchAt(record, pos, keyword, glossStart, ignoreCase));
    return best;
}

// What a mode's hit is called beside the ranked search's tiers.
Tier TierOfMode(SearchMode mode)
{
    switch (mode) {
    case SearchMode::Exact:
        return Tier::Exact;
    case SearchMode::Prefix:
        return Tier::Prefix;
    case SearchMode::Word:
        return Tier::Gloss;
    case SearchMode::Suffix:
    case SearchMode::Anywhere:
        break;
    }
    return Tier::Anywhere;
}

bool KeyMatches(std::string_view key, std::string_view keyword, SearchMode mode, bool ignoreCase)
{
    if (key.size() < keyword.size()) return false;
    const std::size_t at = mode == SearchMode::Suffix ? key.size() - keyword.size() : 0;
    if (mode == SearchMode::Exact && key.size() != keyword.size()) return false;
    const std::string_view part = key.substr(at, keyword.size());
    if (!(ignoreCase ? EqualFolded(part, keyword) : part == keyword)) return false;
    return CharacterBoundaries(key).IsWholeCharacters(at, keyword.size());
}

// The hits of one ranked search, each record once in its best rank.
class Ranking {
public:
    Ranking(const RecordStore& store, std::vector<std::uint32_t>& slots) : FStore(store), FSlots(slots)
    {
        if (FSlots.size() != store.Count()) FSlots.assign(store.Count(), NoSlot);
    }
    ~Ranking()
    {
        for (const Candidate& candidate : FCandidates) FSlots[Record(candidate)] = NoSlot;
    }

    // The rank a record already has, or none.
    std::uint64_t RankOf(std::size_t record) const
    {
        return FSlots[record] == NoSlot ? AnywhereRank + 1 : FCandidates[FSlots[record]].key >> RankShift;
    }

    void Offer(
        std::size_t record, Rank rank, std::string_view matched = {}, const std::vector<std::string_view>* reasons = nullptr)
    {
        if (RankOf(record) <= rank) return;
        std::uint32_t detail = NoSlot;
        if (!matched.empty()) {
            detail = static_cast<std::uint32_t>(FDetails.size());
            FDetails.push_back(
                {record, Tier::Anywhere, std::string(matched), reasons ? *reasons : std::vector<std::string_view>{}});
        }
        if (FSlots[record] == NoSlot) {
            FSlots[record] = static_cast<std::uint32_t>(FCandidates.size());
            FCandidates.push_back({RankKey(rank, FStore[record], record), detail});
        } else {
            Candidate& known = FCandidates[FSlots[record]];
            known = {rank << RankShift | (known.key & ((std::uint64_t{1} << RankShift) - 1)), detail};
        }
    }

    // How many records have a rank.
    std::size_t Count() const { return FCandidates.size(); }
    const RecordStore& Store() const { return FStore; }

    std::vector<SmartHit> Best(std::int32_t limit)
    {
        const std::size_t count = std::min<std::size_t>(FCandidates.size(), static_cast<std::size_t>(std::max(limit, 1)));
        std::partial_sort(FCandidates.begin(), FCandidates.begin() + static_cast<std::ptrdiff_t>(count), FCandidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
        std::vector<SmartHit> hits;
        hits.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Candidate& candidate = FCandidates[i];
            SmartHit hit = candidate.detail == NoSlot ? SmartHit{} : std::move(FDetails[candidate.detail]);
            hit.record = Record(candidate);
            hit.tier = TierOfRank[candidate.key >> RankShift];
            hits.push_back(std::move(hit));
        }
        return hits;
    }

private:
    struct Candidate {
        std::uint64_t key;
        std::uint32_t detail;
    };
    static std::size_t Record(const Candidate& candidate) { return candidate.key & 0xFFFFFFFF; }

    const RecordStore& FStore;
    std::vector<std::uint32_t>& FSlots;
    std::vector<Candidate> FCandidates;
    std::vector<SmartHit> FDetails;
};

// The records that hold the keyword and have no rank yet: what the pass over the
// store would add, counted without being weighed.
std::size_t CountOthers(const KeywordFinder& finder, const Ranking& ranking)
{
    std::size_t count = 0;
    finder.ForEachMatch(ranking.Store(), [&](std::size_t record, std::size_t) {
        count += ranking.RankOf(record) > AnywhereRank;
        return false;
    });
    return count;
}

} // namespace

std::string_view TierName(Tier tier)
{
    constexpr std::string_view names[] = {"exact", "deinflected", "prefix", "gloss", "anywhere"};
    return names[static_cast<int>(tier)];
}

namespace {

constexpr std::pair<std::string_view, SearchMode> ModeNames[] = {{"anywhere", SearchMode::Anywhere}, {"exact", SearchMode::Exact},
    {"prefix", SearchMode::Prefix}, {"suffix", SearchMode::Suffix}, {"word", SearchMode::Word}};

} // namespace

std::string_view ModeName(SearchMode mode)
{
    for (const auto& [name, named] : ModeNames)
        if (named == mode) return name;
    return {};
}

std::optional<SearchMode> ModeByName(std::string_view name)
{
    for (const auto& [known, mode] : ModeNames)
        if (known == name) return mode;
    return std::nullopt;
}

SmartSearcher::SmartSearcher(const RecordStore& store) : FStore(store) {}

SmartSearcher::~SmartSearcher() = default;

const HeadwordIndex& SmartSearcher::Index()
{
    if (!FIndex) FIndex = std::make_unique<HeadwordIndex>(FStore);
    return *FIndex;
}

std::vector<SmartHit> SmartSearcher::Ranked(std::string_view keyword, bool ignoreCase, std::int32_t limit, std::size_t* total)
{
    if (keyword.empty()) return {};
    const HeadwordIndex& index = Index();
    Ranking ranking(FStore, FSlots);

    // The keyword, and the kana it spells when it is romaji ("neko": ねこ, ネコ).
    std::vector<std::string> spellings{std::string(keyword)};
    const auto hiragana = RomajiToHiragana(keyword);
    if (hiragana) spellings.insert(spellings.end(), {*hiragana, HiraganaToKatakana(*hiragana)});
    for (const std::string& spelling : spellings) {
        const std::string_view matched = spelling == keyword ? std::string_view() : spelling;
        index.ForEach(spelling, false, [&](std::size_t record, std::string_view key) {
            if (!ignoreCase && !key.starts_with(spelling)) return;
            ranking.Offer(record, key.size() == spelling.size() ? ExactRank : PrefixRank, matched);
        });
    }

    // Dictionary forms: of the keyword as typed, or of the kana a romaji keyword spells.
    const std::string& inflected = hiragana ? *hiragana : spellings.front();
    RecordFields fields;
    for (const Deinflected& form : Deinflect(inflected)) {
        index.ForEach(form.form, true, [&](std::size_t record, std::string_view key) {
            if (!ignoreCase && key != form.form) return;
            if (ranking.RankOf(record) <= DeinflectedRank) return;
            fields.Parse(FStore[record]);
            if (fields.classes & form.classes) ranking.Offer(record, DeinflectedRank, form.form, &form.reasons);
        });
    }

    // Every record that holds the keyword: by its glosses, or anywhere. One pass, each
    // match weighed where it is found. Its hits all rank below those found so far, so
    // when those fill the list the pass could change nothing (for "e", "to", "い",
    // whose kana begin thousands of readings).
    const std::size_t wanted = static_cast<std::size_t>(std::max(limit, 1));
    const KeywordFinder finder(keyword, ignoreCase);
    if (ranking.Count() >= wanted) {
        if (total) *total = ranking.Count() + CountOthers(finder, ranking);
        return ranking.Best(limit);
    }
    std::size_t current = FStore.Count();
    std::size_t glossStart = 0;
    finder.ForEachMatch(FStore, [&](std::size_t record, std::size_t pos) {
        const std::string_view text = FStore[record];
        if (record != current) {
            current = record;
            if (ranking.RankOf(record) <= PrefixRank) return false;
            ranking.Offer(record, AnywhereRank);
            glossStart = std::min(text.find('/'), text.size());
        }
        switch (MatchAt(text, pos, keyword, glossStart, ignoreCase)) {
        case GlossMatch::Equal:
            ranking.Offer(record, GlossEqualRank);
            return false;
        case GlossMatch::Word:
            ranking.Offer(record, GlossWordRank);
            return true;
        case GlossMatch::None:
            return true;
        }
        return true;
    });
    if (total) *total = ranking.Count();
    return ranking.Best(limit);
}

std::int32_t SmartSearcher::Ranked(
    std::string_view keyword, bool ignoreCase, std::int32_t limit, HitSink& sink, std::size_t* total)
{
    if (total) *total = 0;
    if (keyword.empty()) return 0;
    const std::vector<SmartHit> hits = Ranked(keyword, ignoreCase, limit, total);
    // Each line marks the keyword, the form its record was found by, and the kana a
    // romaji keyword spells.
    std::vector<std::string> terms{std::string(keyword)};
    if (const auto hiragana = RomajiToHiragana(keyword)) terms.insert(terms.end(), {*hiragana, HiraganaToKatakana(*hiragana)});
    std::vector<MatchSpan> spans;
    for (const SmartHit& hit : hits) {
        terms.push_back(hit.matched);
        TermMarker(terms, ignoreCase).Mark(FStore[hit.record], spans);
        terms.pop_back();
        sink.Take({hit.record, FStore[hit.record], hit.tier, spans, hit.matched, hit.reasons});
    }
    const auto count = static_cast<std::int32_t>(hits.size());
    sink.End(count);
    return count;
}

RecordFilter ModeFilter(std::string_view keyword, SearchMode mode, bool ignoreCase)
{
    if (mode == SearchMode::Anywhere) return {};
    auto holds = [keyword = std::string(keyword), finder = KeywordFinder(keyword, ignoreCase), mode, ignoreCase](
                     std::string_view record) {
        if (mode == SearchMode::Word) return MatchGlosses(record, keyword, finder, ignoreCase) != GlossMatch::None;
        bool found = false;
        ForEachKey(HeadField(record), [&](std::string_view key) { found = found || KeyMatches(key, keyword, mode, ignoreCase); });
        return found;
    };
    return {std::move(holds), TierOfMode(mode)};
}

std::int32_t SmartSearcher::Filtered(
    std::string_view keyword, SearchMode mode, bool ignoreCase, std::int32_t limit, HitSink& sink, std::size_t* total)
{
    return ScanDictionary(keyword, FStore, ignoreCase, limit, sink, total, ModeFilter(keyword, mode, ignoreCase));
}
