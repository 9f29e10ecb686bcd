// A text read word by word with each word's best entry.
#include "core/search/read_entries.h"

#include "core/encoding/euc_codec.h"
#include "core/search/record_tags.h"
#include "core/search/run_search.h"

namespace {

// How far down the ranked list a particle's or an ending's own entry is looked for:
// the ranking knows no part of speech, and lists 戸 "door" before the particle と.
constexpr std::int32_t EntriesLookedAt = 30;

// Whether a tag in parentheses in record is tag or begins with it and a hyphen
// ("aux" for "aux-v"): "(prt)", "(n,prt)".
bool HasTag(std::string_view record, std::string_view tag)
{
    return AnyRecordTag(record, [&](std::string_view one) {
        return one == tag || (one.starts_with(tag) && one.size() > tag.size() && one[tag.size()] == '-');
    });
}

// Keeps the first hit of a list, or the first that carries tag when one does.
class BestHit final : public HitSink {
public:
    explicit BestHit(std::string_view tag) : FTag(tag) {}

    void Take(const Hit& hit) override
    {
        if (FTagged) return;
        const bool tagged = !FTag.empty() && HasTag(hit.text, FTag);
        if (!FHit || tagged) FHit.emplace(hit);
        FTagged = tagged;
    }
    void End(std::int32_t) override {}
    std::optional<OwnedHit>& Hit() { return FHit; }

private:
    std::string_view FTag;
    std::optional<OwnedHit> FHit;
    bool FTagged = false;
};

// The tag of the entries a word of this kind has in the dictionary.
std::string_view TagOf(WordKind kind)
{
    switch (kind) {
    case WordKind::Particle:
        return "prt";
    case WordKind::Auxiliary:
        return "aux";
    case WordKind::Conjunction:
        return "conj";
    case WordKind::Interjection:
        return "int";
    default:
        return {};
    }
}

} // namespace

std::vector<ReadEntry> ReadWithEntries(const JapaneseAnalyser& analyser, std::string_view text,
    std::span<SearchedDictionary* const> dictionaries, std::size_t searcher)
{
    std::vector<ReadEntry> entries;
    for (ReadWord& word : ReadText(analyser, text)) {
        SearchRequest request;
        request.keyword = RequestKeyword(Utf8ToEuc(word.morpheme.dictionaryForm));
        request.ranked = true;
        const std::string_view tag = TagOf(word.morpheme.kind);
        request.limit = tag.empty() ? 1 : EntriesLookedAt;
        BestHit best(tag);
        if (request.keyword && !request.keyword->empty()) RunSearch(request, dictionaries, best, searcher);
        entries.push_back({std::move(word), std::move(best.Hit())});
    }
    return entries;
}
