// quillmere-ranking-eval: every learner query through the ranked search on the real
// dictionary, with how often the expected entry came first and among the first three,
// by group and overall, and every query whose entry did not come first. The queries of
// the group "names" are searched as the program searches with names on: ENAMDICT beside
// EDICT, the hits of both merged by score; the other groups search EDICT alone.
//
//   quillmere-ranking-eval [QUERIES.tsv] [--why]
//
// --why gives the score of each hit shown, part by part.
#include "bench/learner_queries.h"
#include "bench/real_dictionary.h"

#include "core/encoding/euc_codec.h"
#include "core/search/joint_search.h"
#include "core/search/record_fields.h"
#include "core/search/search_request.h"
#include "core/search/smart_search.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// Judging and printing look at no more than the first three hits, so this limit sets how the
// search is run, not how much is reported.
constexpr std::int32_t WindowLimit = 200;

// Splits expected at each " | ". There is at least one element: text without a bar comes back
// whole, and empty text as one empty string.
std::vector<std::string> Alternatives(const std::string& expected)
{
    std::vector<std::string> alternatives;
    for (std::size_t start = 0;;) {
        const std::size_t bar = expected.find(" | ", start);
        // For "A | BC" the first bar is at 1, giving "A", and start moves to 4. The next find
        // returns npos, and substr cuts the oversized count at the end of the text, giving "BC".
        alternatives.push_back(expected.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 3;
    }
    return alternatives;
}

// The keys are EUC-JP and the expected text is UTF-8, so each key is converted before comparing. A
// key must match whole; a part of one does not count.
bool Holds(const std::vector<std::string_view>& keys, const std::string& utf8)
{
    return std::any_of(keys.begin(), keys.end(), [&](std::string_view key) { return EucToUtf8(key) == utf8; });
}

// Whether a record is the entry "X" or "X [R]": X among its headwords, R among its
// readings.
bool IsEntry(std::string_view record, const std::string& entry)
{
    RecordFields fields;
    fields.Parse(record);
    const std::size_t open = entry.find(" [");
    if (open == std::string::npos) return Holds(fields.headwords, entry);
    // For "X [R]" open is 1 and the size 5, so the reading starts at 3 and is 5 - 1 - 3 = 1 long:
    // "R". The last character is dropped as the closing bracket without being looked at.
    return Holds(fields.headwords, entry.substr(0, open))
        && Holds(fields.readings, entry.substr(open + 2, entry.size() - open - 3));
}

// The hit's first headword and reading, its dictionary when it is not the main one,
// its tier, and with why, its score part by part.
std::string Describe(const OwnedHit& hit, bool why)
{
    RecordFields fields;
    fields.Parse(hit.text);
    std::string text = fields.headwords.empty() ? "?" : EucToUtf8(fields.headwords.front());
    if (!fields.readings.empty()) text += " [" + EucToUtf8(fields.readings.front()) + "]";
    text.append(" (");
    if (hit.dictionary != 0) text.append(hit.dictionaryName).append(", ");
    text.append(TierName(hit.tier));
    if (why) {
        text.append(" ").append(std::to_string(hit.score)).append(":");
        for (const ScorePart& part : hit.because)
            text.append(" ")
                .append(part.name)
                .append(part.points > 0 ? " +" : " ")
                .append(std::to_string(part.points))
                .append(",");
        text.pop_back();
    }
    return text.append(")");
}

// Judge sets first only together with amongThree, so a first place also counts among the three.
struct Outcome {
    bool first = false;
    bool amongThree = false;
};

Outcome Judge(const std::vector<OwnedHit>& hits, const std::string& expected)
{
    if (expected == "-") return {hits.empty(), hits.empty()};
    const std::size_t three = std::min<std::size_t>(hits.size(), 3);
    if (expected.starts_with("!")) {
        const std::string refused = expected.substr(1);
        bool seen = false;
        for (std::size_t i = 0; i < three; ++i) {
            RecordFields fields;
            fields.Parse(hits[i].text);
            seen = seen || Holds(fields.headwords, refused);
        }
        return {!seen, !seen};
    }
    Outcome outcome;
    for (const std::string& entry : Alternatives(expected))
        for (std::size_t i = 0; i < three; ++i)
            if (IsEntry(hits[i].text, entry)) {
                outcome.first = outcome.first || i == 0;
                outcome.amongThree = true;
            }
    return outcome;
}

// Where the first of the expected entries stands among hits; hits.size() when it is
// not among them, or when nothing or a refusal is expected.
std::size_t PlaceOf(const std::vector<OwnedHit>& hits, const std::string& expected)
{
    if (expected == "-" || expected.starts_with("!")) return hits.size();
    const std::vector<std::string> alternatives = Alternatives(expected);
    for (std::size_t i = 0; i < hits.size(); ++i)
        for (const std::string& entry : alternatives)
            if (IsEntry(hits[i].text, entry)) return i;
    return hits.size();
}

// One count per query, so first <= amongThree <= queries holds in each tally.
struct Tally {
    int queries = 0;
    int first = 0;
    int amongThree = 0;
};

std::string Percent(int part, int whole)
{
    char text[32];
    // 45 of 60 gives "  45  75.0 %". The fixed widths keep the columns aligned, and 100.0 forces
    // floating-point division; a whole of 0 prints 0.0.
    std::snprintf(text, sizeof text, "%4d %5.1f %%", part, whole ? 100.0 * part / whole : 0.0);
    return text;
}

void PrintRow(const std::string& name, const Tally& tally)
{
    std::printf("%-22s %7d   %s   %s\n", name.c_str(), tally.queries, Percent(tally.first, tally.queries).c_str(),
        Percent(tally.amongThree, tally.queries).c_str());
}

// Keeps the merged list of a joint search.
struct KeptHits final : public HitSink {
    void Take(const Hit& hit) override { hits.emplace_back(hit); }
    void End(std::int32_t) override {}

    std::vector<OwnedHit> hits;
};

// The ranked search of EDICT alone, or with names on, of ENAMDICT beside it.
class Searchers {
public:
    std::vector<OwnedHit> Ranked(const std::string& keyword, bool withNames)
    {
        if (!withNames) return FMain.Ranked(keyword, true, WindowLimit, nullptr, SearchMode::Anywhere, &RealAnalyser());
        if (!FNames) FNames.emplace(RealNamesDictionary());
        const std::vector<std::string> labels = MarginLabels({"edict", "enamdict"});
        const JointPart parts[] = {
            {"edict", labels[0],
                [&](std::int32_t limit, HitSink& part, std::size_t* total) {
                    return FMain.Ranked(keyword, true, limit, part, total, SearchMode::Anywhere, &RealAnalyser());
                }},
            {"enamdict", labels[1],
                [&](std::int32_t limit, HitSink& part, std::size_t* total) {
                    return FNames->Ranked(keyword, true, limit, part, total, SearchMode::Anywhere, &RealAnalyser());
                }},
        };
        KeptHits kept;
        SearchByScore(std::span<const JointPart>(parts), WindowLimit, kept);
        return kept.hits;
    }

private:
    SmartSearcher FMain{RealDictionary()};
    std::optional<SmartSearcher> FNames;
};

bool SearchedWithNames(const LearnerQuery& query) { return query.group == "names"; }

int Run(const std::string& path, bool why)
{
    if (!HaveRealDictionary()) return 2;
    const std::vector<LearnerQuery> queries = ReadLearnerQueries(path);
    const bool anyNames = std::any_of(queries.begin(), queries.end(), SearchedWithNames);
    if (anyNames && !HaveRealNamesDictionary()) return 2;
    Searchers searchers;
    // Each query as the programs hand it to the ranked search.
    SearchRequest ranked;
    ranked.ranked = true;

    std::vector<std::string> groups;
    std::map<std::string, Tally> byGroup;
    Tally overall;
    std::vector<std::string> misses;
    for (const LearnerQuery& query : queries) {
        const auto keyword = RequestKeyword(query.query, ranked);
        const std::vector<OwnedHit> hits
            = keyword ? searchers.Ranked(*keyword, SearchedWithNames(query)) : std::vector<OwnedHit>{};
        const Outcome outcome = Judge(hits, query.expected);
        if (!byGroup.contains(query.group)) groups.push_back(query.group);
        for (Tally* tally : {&byGroup[query.group], &overall}) {
            ++tally->queries;
            tally->first += outcome.first;
            tally->amongThree += outcome.amongThree;
        }
        if (outcome.first) continue;
        std::string miss = (outcome.amongThree ? "  top-3  " : "  MISS   ") + query.group + "  \"" + query.query + "\"  expected "
            + query.expected + "\n           got: ";
        if (hits.empty()) miss += "nothing";
        for (std::size_t i = 0; i < std::min<std::size_t>(hits.size(), 3); ++i)
            miss.append(i == 0 ? "" : why ? "\n                " : "; ").append(Describe(hits[i], why));
        if (const std::size_t place = PlaceOf(hits, query.expected); place >= 3 && place < hits.size())
            miss.append("\n      expected at ").append(std::to_string(place + 1)).append(": ").append(Describe(hits[place], why));
        misses.push_back(miss);
    }

    std::printf("%-22s %7s   %-11s   %-11s\n", "group", "queries", "top-1", "top-3");
    for (const std::string& group : groups) PrintRow(group, byGroup[group]);
    PrintRow("overall", overall);
    std::printf("\nNot first (%zu):\n", misses.size());
    for (const std::string& miss : misses) std::printf("%s\n", miss.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        bool why = false;
        std::string path = LearnerQueriesPath();
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]) == "--why")
                why = true;
            else
                path = argv[i];
        return Run(path, why);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmere-ranking-eval: %s\n", e.what());
        return 2;
    }
}
