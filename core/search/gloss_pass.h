#pragma once
// The English side of the ranked search: the glosses the index says are the keyword,
// weighed with their records' own tags, and the pass over the store that finds every
// record holding the keyword, at the place that tells (its first whole word in the
// text of a gloss), offering what could make the list and counting the rest.

#include "core/dictionary/keyword_finder.h"
#include "core/dictionary/record_store.h"
#include "core/search/candidate_pool.h"
#include "core/search/gloss_core.h"
#include "core/search/gloss_words.h"
#include "core/search/match_score.h"
#include "core/search/record_fields.h"
#include "core/search/record_text.h"
#include "core/search/search_modes.h"
#include "core/search/text_costs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// Offers the gloss of record at offset (a place in the store, from the index) when it
/// is the keyword's core, read with the record's own tags; the first such gloss of a
/// record scores best. englishForm: the core is a base form of the keyword, not it. A
/// name's gloss is its reading in romaji ("Tanaka"), weighed as the reading is: with
/// how common it is in text, by costs when given.
void WeighGloss(const RecordStore& store, CandidatePool& ranking, std::size_t offset, const GlossCore& keywordCore,
    bool ignoreCase, RecordFields& fields, bool englishForm = false, RecordCosts* costs = nullptr);

/// Offers the gloss of record (its text) that holds pos when it holds the words of the
/// keyword near enough to mean it: every word of a phrase, or one word as the head of a
/// short gloss. Returns whether it did.
bool WeighGlossWords(std::string_view text, std::size_t record, std::size_t pos, const KeywordWords& words,
    CandidatePool& ranking, RecordFields& fields);

/// A pass over the store for the scan word of a keyword of several words, offering
/// each gloss that holds them all (WeighGlossWords).
void FindGlossWords(const RecordStore& store, const KeywordWords& words, CandidatePool& ranking);

// The pass over the store: every record that holds the keyword, each visited once at
// the place that tells: for an English keyword its first whole word in a gloss, else
// its first place. What could not make the list is only counted.
class GlossPass {
public:
    /// words: the keyword's words, when it is one English word that may be the head of
    /// a gloss; none when it is not.
    GlossPass(
        const RecordStore& store, std::string_view keyword, bool ignoreCase, SearchMode mode, const KeywordWords* words = nullptr)
        : FStore(store),
          FKeyword(keyword),
          FIgnoreCase(ignoreCase),
          FMode(mode),
          FEnglish(IsAscii(keyword) && HasLetter(keyword)),
          FWords(FEnglish ? words : nullptr)
    {}

    /// Runs the pass, offering what scores above threshold; returns how many records it
    /// found that it did not offer. When nothing it finds could score above threshold,
    /// it only counts them, and when count is false it does not run at all.
    std::size_t Run(CandidatePool& ranking, std::int32_t threshold, bool count)
    {
        Match best;
        best.kind = MatchKind::GlossWord;
        best.keyMarks = CommonKey;
        const std::int32_t wordCeiling = Score(best);
        const std::int32_t headCeiling = FWords ? HeadCeiling() : NoScore;
        best.kind = MatchKind::Anywhere;
        const std::int32_t anywhereCommon = Score(best);
        best.keyMarks = 0;
        const std::int32_t anywhereRare = Score(best);
        const std::int32_t ceiling = FEnglish ? std::max(wordCeiling, headCeiling) : anywhereCommon;
        const bool wordsCount = FEnglish && wordCeiling > threshold;
        const bool headsCount = headCeiling > threshold;
        const bool anywhereCounts = FMode == SearchMode::Anywhere && anywhereCommon > threshold;
        const KeywordFinder finder(FKeyword, FIgnoreCase);
        std::size_t others = 0;
        if (!wordsCount && !headsCount && !anywhereCounts && FMode == SearchMode::Anywhere) {
            if (!count) return 0;
            finder.ForEachMatch(FStore, [&](std::size_t record, std::size_t) {
                others += !ranking.Has(record);
                return false;
            });
            return others;
        }
        bool pending = false;
        std::size_t current = FStore.Count();
        std::size_t glossStart = 0;
        finder.ForEachMatch(FStore, [&](std::size_t record, std::size_t pos) {
            const std::string_view text = FStore[record];
            if (record != current) {
                others += pending;
                current = record;
                glossStart = std::min(text.find('/'), text.size());
                pending = false;
                if (ranking.ScoreOf(record) >= ceiling) return false;
                pending = FMode == SearchMode::Anywhere && !ranking.Has(record);
            }
            if (FEnglish && pos >= glossStart && IsWholeWord(text, pos, FKeyword.size())
                && ReachesGlossText(text, pos, FKeyword.size())) {
                if (headsCount && MayBeHead(text, pos, FKeyword.size())
                    && WeighGlossWords(text, record, pos, *FWords, ranking, FFields)) {
                    pending = false;
                } else if (wordsCount) {
                    ranking.Offer(record, WordMatch(text, pos, glossStart));
                    pending = false;
                } else if (FMode == SearchMode::Word) {
                    pending = !ranking.Has(record);
                }
                return false;
            }
            if (anywhereCounts && !ranking.Has(record)) {
                const bool common = IsCommonRecord(text);
                if ((common ? anywhereCommon : anywhereRare) > threshold) {
                    Match anywhere;
                    anywhere.keyMarks = common ? CommonKey : 0;
                    ranking.Offer(record, anywhere);
                    pending = false;
                }
            }
            return wordsCount;
        });
        return others + pending;
    }

private:
    // The best a gloss that names the keyword as its head may score.
    static std::int32_t HeadCeiling()
    {
        Match best;
        best.kind = MatchKind::Gloss;
        best.keyMarks = CommonKey;
        best.byWords = best.head = best.alone = true;
        best.extraWords = 1;
        best.senses = 255;
        return Score(best);
    }

    // Whether the keyword at pos may be the head of a short gloss: the gloss's text ends
    // after it, but for a note, and a few words at most stand before it. It is asked
    // first, cheaply, so that a keyword in most glosses ("to") is not read word by
    // word in each.
    static bool MayBeHead(std::string_view text, std::size_t pos, std::size_t length)
    {
        std::size_t end = pos + length;
        while (end < text.size() && text[end] == ' ') ++end;
        if (end < text.size() && text[end] != '/' && text[end] != '(') return false;
        const std::size_t start = text.rfind('/', pos);
        if (start == std::string_view::npos) return false;
        const std::string_view before = text.substr(start + 1, pos - start - 1);
        return before.size() <= 48 && std::count(before.begin(), before.end(), ' ') <= 4;
    }

    // A gloss that holds the keyword as a word: the sooner in the record the better.
    // The glosses before it are the slashes between the one they begin with and pos;
    // a keyword that begins with that slash itself ("/(n") stands in the first.
    static Match WordMatch(std::string_view text, std::size_t pos, std::size_t glossStart)
    {
        Match match;
        match.kind = MatchKind::GlossWord;
        match.keyMarks = IsCommonRecord(text) ? CommonKey : 0;
        const std::size_t from = std::min(glossStart + 1, pos);
        const auto before
            = std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(pos), '/');
        match.glossIndex = static_cast<std::uint16_t>(std::min<std::ptrdiff_t>(before, 60));
        match.loanword = HasKatakanaHeadword(text);
        return match;
    }

    const RecordStore& FStore;
    std::string_view FKeyword;
    bool FIgnoreCase;
    SearchMode FMode;
    bool FEnglish;
    const KeywordWords* FWords;
    RecordFields FFields;
};
