// Several dictionaries searched as one list.
#include "core/search/joint_search.h"

#include "core/dictionary/owned_hit.h"
#include "core/encoding/euc_codec.h"
#include "core/search/at_once.h"

#include <algorithm>
#include <string_view>

namespace {

// Hands each hit on with the name of its dictionary; the part's End is kept back for
// the joint list's own.
class PartSink final : public HitSink {
public:
    PartSink(HitSink& next, std::size_t index, const JointPart& part) : FNext(next), FIndex(index), FPart(part) {}

    void Take(const Hit& hit) override
    {
        Hit named = hit;
        named.dictionary = FIndex;
        named.dictionaryName = FPart.name;
        named.label = FPart.label;
        FNext.Take(named);
    }
    void End(std::int32_t) override { FEnded = true; }
    bool Ended() const { return FEnded; }

private:
    HitSink& FNext;
    std::size_t FIndex;
    const JointPart& FPart;
    bool FEnded = false;
};

// Takes nothing but the End: a part searched for its count alone.
class CountOnlySink final : public HitSink {
public:
    void Take(const Hit&) override {}
    void End(std::int32_t) override { FEnded = true; }
    bool Ended() const { return FEnded; }

private:
    bool FEnded = false;
};

// A part's ranked list, kept whole until every part has given its own.
struct KeptList final : public HitSink {
    void Take(const Hit& hit) override { hits.emplace_back(hit); }
    void End(std::int32_t) override { ended = true; }

    std::vector<OwnedHit> hits;
    bool ended = false;
};

} // namespace

std::vector<std::string> MarginLabels(const std::vector<std::string>& names)
{
    std::size_t width = 0;
    for (const std::string& name : names) width = std::max(width, name.size());
    std::vector<std::string> labels;
    for (const std::string& name : names) labels.push_back(name + std::string(width - name.size() + 1, ' '));
    return labels;
}

std::vector<JointPart> LabelledParts(const std::vector<std::string>& names, const PartSearch& search)
{
    std::vector<std::string> eucNames;
    for (const std::string& name : names) eucNames.push_back(Utf8ToEuc(name).value_or(name));
    const std::vector<std::string> labels = MarginLabels(eucNames);
    std::vector<JointPart> parts;
    for (std::size_t i = 0; i < names.size(); ++i)
        parts.push_back({names[i], labels[i],
            [search, i](std::int32_t limit, HitSink& sink, std::size_t* total) { return search(i, limit, sink, total); }});
    return parts;
}

std::int32_t SearchInTurn(std::span<const JointPart> parts, std::int32_t limit, HitSink& sink, std::size_t* total)
{
    std::int32_t listed = 0;
    std::size_t found = 0;
    bool ended = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::size_t partTotal = 0;
        std::size_t* const partTotalWanted = total ? &partTotal : nullptr;
        if (limit > 0 && listed >= limit) {
            // The list is full; a part is still read for its count. Its own limit
            // must stay above 0, which would test its first record alone.
            if (!total) break;
            CountOnlySink counter;
            parts[i].search(1, counter, partTotalWanted);
            ended = ended || counter.Ended();
        } else {
            PartSink named(sink, i, parts[i]);
            listed += parts[i].search(limit > 0 ? limit - listed : limit, named, partTotalWanted);
            ended = ended || named.Ended();
        }
        found += partTotal;
    }
    if (total) *total = found;
    if (ended) sink.End(listed);
    return listed;
}

std::int32_t SearchByScore(std::span<const JointPart> parts, std::int32_t limit, HitSink& sink, std::size_t* total)
{
    // Each part's best limit hold the best limit of all. The parts share nothing, so
    // they rank their hits at the same time (RunAtOnce): a short
    // keyword finds tens of thousands of records in each dictionary, and the ranking
    // of each is most of the time. Their own pieces of work share the same workers.
    std::vector<KeptList> kept(parts.size());
    std::vector<std::size_t> partTotals(parts.size(), 0);
    RunAtOnce(parts.size(), [&](std::size_t i) { parts[i].search(limit, kept[i], total ? &partTotals[i] : nullptr); });
    bool ended = false;
    std::size_t found = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        found += partTotals[i];
        ended = ended || kept[i].ended;
    }
    if (total) *total = found;
    std::vector<std::size_t> next(parts.size(), 0);
    std::int32_t listed = 0;
    while (limit <= 0 || listed < limit) {
        std::size_t best = parts.size();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (next[i] == kept[i].hits.size()) continue;
            if (best == parts.size() || kept[i].hits[next[i]].score > kept[best].hits[next[best]].score) best = i;
        }
        if (best == parts.size()) break;
        PartSink named(sink, best, parts[best]);
        named.Take(kept[best].hits[next[best]++]);
        ++listed;
    }
    if (ended) sink.End(listed);
    return listed;
}
