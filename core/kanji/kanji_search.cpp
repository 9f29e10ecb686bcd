// The radicals narrow first (one intersection of sorted lists), the dictionary's
// figures then filter and order what is left; with no radical asked, every kanji of
// the dictionary is a candidate.
#include "core/kanji/kanji_search.h"

#include <algorithm>
#include <tuple>

namespace {

bool SkipMatches(const SkipCode& asked, const SkipCode& given)
{
    // A given code whose first part is 0 counts as no code, so it fails even when every asked part
    // is 0.
    if (given[0] == 0) return false;
    // Asked 1-0-8 matches 1-3-8, since the 0 is passed over; against 2-3-8 it fails at the first
    // part.
    for (std::size_t part = 0; part < asked.size(); ++part)
        if (asked[part] != 0 && asked[part] != given[part]) return false;
    return true;
}

bool Answers(const KanjiQuery& query, const KanjiFigures* figures)
{
    // This test has to come before the null check: a search by radicals alone keeps kanji that
    // have no figures. Past the null check, figures can be read freely.
    if (!query.strokes && !query.skip) return true;
    if (!figures) return false;
    if (query.strokes && figures->strokes != *query.strokes) return false;
    return !query.skip || SkipMatches(*query.skip, figures->skip);
}

} // namespace

std::vector<FoundKanji> FindKanji(const KanjiQuery& query, const KanjiDictionary& dictionary, const RadicalTable& radicals)
{
    struct Candidate {
        FoundKanji found;
        int frequency; // the rank, or past every rank when none is given
        bool known;
    };
    std::vector<Candidate> candidates;
    const auto consider = [&](char32_t kanji, const KanjiFigures* figures) {
        if (!Answers(query, figures)) return;
        // A frequency of 0 means no rank; it becomes 1048576, so the kanji sorts after the ranked
        // ones of the same stroke count.
        candidates.push_back({{kanji, figures ? figures->strokes : 0},
            figures && figures->frequency ? figures->frequency : 1 << 20, figures != nullptr});
    };
    // KanjiWithAll answers an empty list with every kanji it has, so it is called only when a
    // radical is asked.
    if (!query.radicals.empty()) {
        for (const char32_t kanji : radicals.KanjiWithAll(query.radicals)) consider(kanji, dictionary.FiguresOf(kanji));
    } else if (!query.Empty()) {
        for (const KanjiFigures& figures : dictionary.Figures()) consider(figures.kanji, &figures);
    }
    // False sorts before true, hence the negated known. The code point comes last to settle ties,
    // which keeps the order the same from one run to the next.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tuple(!a.known, a.found.strokes, a.frequency, a.found.kanji)
            < std::tuple(!b.known, b.found.strokes, b.frequency, b.found.kanji);
    });
    std::vector<FoundKanji> found;
    found.reserve(candidates.size());
    for (const Candidate& candidate : candidates) found.push_back(candidate.found);
    return found;
}

std::vector<bool> RadicalsHeld(const std::vector<FoundKanji>& found, const RadicalTable& radicals)
{
    std::vector<bool> held(radicals.Radicals().size(), false);
    // The components are indexes into Radicals(), the same numbering as held; a kanji the table
    // lacks gives an empty span and marks nothing.
    for (const FoundKanji& kanji : found)
        for (const std::uint16_t radical : radicals.ComponentsOf(kanji.kanji)) held[radical] = true;
    return held;
}
