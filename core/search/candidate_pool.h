#pragma once
// The candidates of one ranked search: each record once, with its best match, the
// form it was found by and the part of a sentence it covers; the best of them made
// into owned hits, each with its score's parts and the places of its terms. The
// pool keeps its slots in the searcher, so that a search touches only the records it
// finds.

#include "core/dictionary/owned_hit.h"
#include "core/dictionary/record_store.h"
#include "core/dictionary/term_marker.h"
#include "core/search/at_once.h"
#include "core/search/match_score.h"
#include "core/search/record_slots.h"
#include "core/search/record_text.h"
#include "core/search/text_costs.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::int32_t NoScore = std::numeric_limits<std::int32_t>::min();

// The hits of one ranked search, each record once with its best match.
class CandidatePool {
public:
    CandidatePool(const RecordStore& store, RecordSlots& slots) : FStore(store), FSlots(slots)
    {
        if (FSlots.Size() != store.Count()) FSlots.Resize(store.Count());
    }
    ~CandidatePool()
    {
        for (const Candidate& candidate : FCandidates) FSlots.Set(candidate.record, NoSlot);
    }
    /// A pool for one chunk of a pass over the store, on top of base: it has what base
    /// has, and keeps apart what is offered to it, until Merge hands that to base. Base
    /// must not change meanwhile. The pools of the chunks share slots (as many as the
    /// store's records, each of a record only one chunk offers to), so that they can
    /// run at the same time.
    CandidatePool(const CandidatePool& base, RecordSlots& slots) : CandidatePool(base.FStore, slots)
    {
        FBase = &base;
        FCosts = base.FCosts;
    }
    CandidatePool(const CandidatePool&) = delete;
    CandidatePool& operator=(const CandidatePool&) = delete;

    bool Has(std::size_t record) const { return FSlots[record] != NoSlot || (FBase && FBase->Has(record)); }
    std::int32_t ScoreOf(std::size_t record) const
    {
        const std::int32_t own = FSlots[record] != NoSlot ? FCandidates[FSlots[record]].score : NoScore;
        return FBase ? std::max(own, FBase->ScoreOf(record)) : own;
    }

    /// A gloss that is the keyword, offered from now on (by the pools on top of this one
    /// made after too), weighs how common its record's word is in the corpus of costs.
    void UseCosts(RecordCosts* costs) { FCosts = costs; }

    /// Gives record the match when it scores better than what the record has; a gloss
    /// that is the keyword with its record's cost in the corpus (UseCosts).
    void Offer(std::size_t record, Match match, std::string_view matched = {},
        const std::vector<std::string_view>* reasons = nullptr, std::string_view covered = {}, std::size_t coveredFrom = 0)
    {
        if (FCosts && match.kind == MatchKind::Gloss) match.corpusCost = FCosts->InCorpus(record, FStore[record]);
        const std::int32_t score = Score(match);
        if (ScoreOf(record) >= score) return;
        Candidate candidate{score, static_cast<std::uint32_t>(record),
            static_cast<std::uint32_t>(std::min<std::size_t>(FirstHeadwordLength(FStore[record]), NoSlot)), Kept(matched),
            Kept(covered), static_cast<std::uint32_t>(coveredFrom), NoSlot, match};
        if (reasons && !reasons->empty()) {
            candidate.reasons = static_cast<std::uint32_t>(FReasons.size());
            FReasons.push_back(*reasons);
        }
        Put(candidate);
    }

    /// Takes what chunk (a pool on top of this one) was offered, as if offered here in
    /// the order chunk was; the chunks of a pass merged in the order of their records
    /// leave the pool as the whole pass would.
    void Merge(CandidatePool& chunk)
    {
        // Where each text of the chunk is kept here, looked for once: thousands of its
        // candidates share one.
        std::vector<std::uint32_t> texts(chunk.FTexts.size(), NoSlot);
        const auto keptHere = [&](std::uint32_t text) {
            if (text == NoSlot) return NoSlot;
            if (texts[text] == NoSlot) texts[text] = Kept(chunk.FTexts[text]);
            return texts[text];
        };
        for (Candidate candidate : chunk.FCandidates) {
            if (ScoreOf(candidate.record) >= candidate.score) continue;
            candidate.matched = keptHere(candidate.matched);
            candidate.covered = keptHere(candidate.covered);
            if (candidate.reasons != NoSlot) {
                FReasons.push_back(chunk.FReasons[candidate.reasons]);
                candidate.reasons = static_cast<std::uint32_t>(FReasons.size() - 1);
            }
            Put(candidate);
        }
    }

    /// Merge of each of chunks in turn (pools on top of this one, each of records no
    /// other offers to), the chunks' own candidates placed at once (RunAtOnce): a short
    /// keyword's pass offers tens of thousands of records, and placing them one by one
    /// was the longest step left on one thread. What each chunk adds takes the places
    /// after those of the chunks before it, as in turn.
    void MergeAll(const std::vector<std::unique_ptr<CandidatePool>>& chunks)
    {
        std::size_t offered = 0;
        bool reasons = false; // kept in a list of their own, in order: merged in turn
        for (const std::unique_ptr<CandidatePool>& chunk : chunks) {
            offered += chunk->Count();
            reasons = reasons || !chunk->FReasons.empty();
        }
        if (reasons || offered < SmallestMergeAtOnce) {
            FCandidates.reserve(FCandidates.size() + offered);
            for (const std::unique_ptr<CandidatePool>& chunk : chunks) Merge(*chunk);
            return;
        }
        // Each chunk's texts where they are kept here, and how many records it adds.
        std::vector<std::vector<std::uint32_t>> texts(chunks.size());
        for (std::size_t i = 0; i < chunks.size(); ++i)
            for (const std::string& text : chunks[i]->FTexts) texts[i].push_back(Kept(text));
        std::vector<std::size_t> firstAdded(chunks.size() + 1, FCandidates.size());
        RunAtOnce(chunks.size(), [&](std::size_t i) {
            for (const Candidate& candidate : chunks[i]->FCandidates)
                firstAdded[i + 1] += ScoreOf(candidate.record) < candidate.score && FSlots[candidate.record] == NoSlot;
            firstAdded[i + 1] -= FCandidates.size();
        });
        for (std::size_t i = 1; i < firstAdded.size(); ++i) firstAdded[i] += firstAdded[i - 1];
        FCandidates.resize(firstAdded.back());
        // The records of one chunk are its own: their slots and places are written by it
        // alone.
        RunAtOnce(chunks.size(), [&](std::size_t i) {
            std::size_t added = firstAdded[i];
            for (Candidate candidate : chunks[i]->FCandidates) {
                if (ScoreOf(candidate.record) >= candidate.score) continue;
                candidate.matched = candidate.matched == NoSlot ? NoSlot : texts[i][candidate.matched];
                candidate.covered = candidate.covered == NoSlot ? NoSlot : texts[i][candidate.covered];
                if (FSlots[candidate.record] != NoSlot) {
                    FCandidates[FSlots[candidate.record]] = candidate;
                } else {
                    FSlots.Set(candidate.record, static_cast<std::uint32_t>(added));
                    FCandidates[added++] = candidate;
                }
            }
        });
    }

    std::size_t Count() const { return FCandidates.size(); }

    /// Whether a record was found by the keyword (not a part of it) as a headword, a
    /// reading or a dictionary form, or one begins with it.
    bool FoundByKey() const
    {
        return std::any_of(FCandidates.begin(), FCandidates.end(), [&](const Candidate& candidate) {
            const MatchKind kind = candidate.match.kind;
            return (kind == MatchKind::Exact || kind == MatchKind::Deinflected || kind == MatchKind::Prefix)
                && candidate.covered == NoSlot;
        });
    }

    /// The score a record needs to be among the best wanted of those found so far; the
    /// lowest there is while fewer are found.
    std::int32_t Threshold(std::size_t wanted) const
    {
        if (FCandidates.size() < wanted) return NoScore;
        std::vector<std::int32_t> scores;
        scores.reserve(FCandidates.size());
        for (const Candidate& candidate : FCandidates) scores.push_back(candidate.score);
        std::nth_element(
            scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(wanted - 1), scores.end(), std::greater<>());
        return scores[wanted - 1];
    }

    /// Keeps the records keep(record, match, covered) allows.
    template <typename Keep> void KeepOnly(Keep keep)
    {
        std::size_t kept = 0;
        for (Candidate& candidate : FCandidates) {
            const std::string_view covered = candidate.covered == NoSlot ? std::string_view() : FTexts[candidate.covered];
            if (keep(candidate.record, candidate.match, covered)) {
                FSlots.Set(candidate.record, static_cast<std::uint32_t>(kept));
                FCandidates[kept++] = candidate;
            } else {
                FSlots.Set(candidate.record, NoSlot);
            }
        }
        FCandidates.resize(kept);
    }

    /// Whether Favour(fits) would favour a candidate.
    template <typename Fits> bool WouldFavour(Fits fits) const
    {
        for (const Candidate& candidate : FCandidates) {
            const MatchKind kind = candidate.match.kind;
            if (candidate.match.fitsAnalysis || (kind != MatchKind::Exact && kind != MatchKind::Deinflected)) continue;
            const std::string_view covered = candidate.covered == NoSlot ? std::string_view() : FTexts[candidate.covered];
            if (fits(candidate.record, covered)) return true;
        }
        return false;
    }

    /// Marks the records found as the word (a key of it, or its dictionary form) that
    /// fits(record, covered) accepts as of the kind of word the analyser read it as, and
    /// scores them again. Those that only begin with it (thousands for は) are no such word.
    template <typename Fits> void Favour(Fits fits)
    {
        for (Candidate& candidate : FCandidates) {
            const MatchKind kind = candidate.match.kind;
            if (candidate.match.fitsAnalysis || (kind != MatchKind::Exact && kind != MatchKind::Deinflected)) continue;
            const std::string_view covered = candidate.covered == NoSlot ? std::string_view() : FTexts[candidate.covered];
            if (!fits(candidate.record, covered)) continue;
            candidate.match.fitsAnalysis = true;
            candidate.score = Score(candidate.match);
        }
    }

    /// The best limit hits, in order, each with its score's parts and the places of
    /// keyword (or the part of it the hit covers) and of the form it was found by. A
    /// limit of 0 or less tests record 0 alone, as the plain search does.
    std::vector<OwnedHit> Best(std::int32_t limit, std::string_view keyword, bool ignoreCase)
    {
        std::vector<OwnedHit> hits;
        if (limit <= 0) {
            if (!FStore.Count() || !Has(0)) return hits;
            hits.push_back(Made(FCandidates[FSlots[0]], keyword, ignoreCase));
            return hits;
        }
        const std::size_t count = std::min<std::size_t>(FCandidates.size(), static_cast<std::size_t>(limit));
        std::partial_sort(FCandidates.begin(), FCandidates.begin() + static_cast<std::ptrdiff_t>(count), FCandidates.end(),
            [](const Candidate& a, const Candidate& b) {
                if (a.score != b.score) return a.score > b.score;
                return a.length != b.length ? a.length < b.length : a.record < b.record;
            });
        hits.reserve(count);
        for (std::size_t i = 0; i < count; ++i) hits.push_back(Made(FCandidates[i], keyword, ignoreCase));
        return hits;
    }

private:
    // The fewest candidates of a pass's chunks worth placing at once.
    static constexpr std::size_t SmallestMergeAtOnce = 4096;

    struct Candidate {
        std::int32_t score;
        std::uint32_t record;
        std::uint32_t length; // of the first headword: the shorter first among equals
        // The form found by and the part of the keyword covered, in FTexts; the
        // reasons, in FReasons; NoSlot for none.
        std::uint32_t matched;
        std::uint32_t covered;
        std::uint32_t coveredFrom;
        std::uint32_t reasons;
        Match match;
    };

    // Gives candidate its record's place, in place of what the record had.
    void Put(const Candidate& candidate)
    {
        const std::uint32_t record = candidate.record;
        if (FSlots[record] != NoSlot) {
            FCandidates[FSlots[record]] = candidate;
        } else {
            FSlots.Set(record, static_cast<std::uint32_t>(FCandidates.size()));
            FCandidates.push_back(candidate);
        }
    }

    // Where text is kept for the candidates, each text once: a search offers thousands
    // of records found by one spelling.
    std::uint32_t Kept(std::string_view text)
    {
        if (text.empty()) return NoSlot;
        if (!FTexts.empty() && FTexts.back() == text) return static_cast<std::uint32_t>(FTexts.size() - 1);
        const auto known = std::find(FTexts.begin(), FTexts.end(), text);
        if (known != FTexts.end()) return static_cast<std::uint32_t>(known - FTexts.begin());
        FTexts.emplace_back(text);
        return static_cast<std::uint32_t>(FTexts.size() - 1);
    }

    OwnedHit Made(const Candidate& candidate, std::string_view keyword, bool ignoreCase) const
    {
        const std::string_view text = FStore[candidate.record];
        const std::string_view matched = candidate.matched == NoSlot ? std::string_view() : FTexts[candidate.matched];
        const std::string_view covered = candidate.covered == NoSlot ? std::string_view() : FTexts[candidate.covered];
        const std::vector<std::string_view> none;
        std::vector<MatchSpan> spans;
        TermMarker({std::string(covered.empty() ? keyword : covered), std::string(matched)}, ignoreCase).Mark(text, spans);
        std::vector<ScorePart> because;
        const std::int32_t score = Score(candidate.match, &because);
        return OwnedHit({.record = candidate.record,
            .text = text,
            .tier = TierOf(candidate.match.kind),
            .spans = spans,
            .matched = matched,
            .reasons = candidate.reasons == NoSlot ? none : FReasons[candidate.reasons],
            .covered = covered,
            .coveredFrom = candidate.coveredFrom,
            .score = score,
            .because = because});
    }

    const RecordStore& FStore;
    RecordSlots& FSlots;
    const CandidatePool* FBase = nullptr; // the pool this chunk of a pass is on top of
    RecordCosts* FCosts = nullptr;
    std::vector<Candidate> FCandidates;
    std::vector<std::string> FTexts;
    std::vector<std::vector<std::string_view>> FReasons;
};
