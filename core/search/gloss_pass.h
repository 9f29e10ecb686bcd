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

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// Offers the gloss of record at offset (a place in the store, from the index) when it
/// is the keyword's core, read with the record's own tags; the first such gloss of a
/// record scores best. englishForm: the core is a base form of the keyword, not it.
void WeighGloss(const RecordStore& store, CandidatePool& ranking, std::size_t offset, const GlossCore& keywordCore,
    bool ignoreCase, RecordFields& fields, bool englishForm = false);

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
          FWords(FEnglish ? words : nullptr),
          FOneWord(std::all_of(keyword.begin(), keyword.end(), IsWordByte)),
          FFoldsFirst(ignoreCase && !keyword.empty() && ((keyword[0] | 0x20) >= 'a' && (keyword[0] | 0x20) <= 'z'))
    {}

    /// Runs the pass, offering what scores above threshold; returns how many records it
    /// found that it did not offer. When nothing it finds could score above threshold,
    /// it only counts them, and when count is false it does not run at all. Only the
    /// records from first up to end are looked at, so that chunks of the store can be
    /// run apart (RunInChunks).
    std::size_t Run(CandidatePool& ranking, std::int32_t threshold, bool count, std::size_t first = 0,
        std::size_t end = std::string_view::npos)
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
            finder.ForEachMatch(
                FStore,
                [&](std::size_t record, std::size_t) {
                    others += !ranking.Has(record);
                    return false;
                },
                first, end);
            return others;
        }
        bool pending = false;
        std::size_t current = FStore.Count();
        std::size_t glossStart = 0;
        const auto offerWord = [&](std::size_t record, std::string_view text, std::size_t pos) {
            if (headsCount && MayBeHead(text, pos, FKeyword.size())
                && WeighGlossWords(text, record, pos, *FWords, ranking, FFields)) {
                pending = false;
            } else if (wordsCount) {
                ranking.Offer(record, WordMatch(text, pos, glossStart));
                pending = false;
            } else if (FMode == SearchMode::Word) {
                pending = !ranking.Has(record);
            }
        };
        const auto offerAnywhere = [&](std::size_t record, std::string_view text) {
            if (!anywhereCounts || ranking.Has(record)) return;
            const bool common = IsCommonRecord(text);
            if ((common ? anywhereCommon : anywhereRare) > threshold) {
                Match anywhere;
                anywhere.keyMarks = common ? CommonKey : 0;
                ranking.Offer(record, anywhere);
                pending = false;
            }
        };
        finder.ForEachMatch(
            FStore,
            [&](std::size_t record, std::size_t pos) {
                const std::string_view text = FStore[record];
                if (record != current) {
                    others += pending;
                    current = record;
                    glossStart = std::min(text.find('/'), text.size());
                    pending = false;
                    if (ranking.ScoreOf(record) >= ceiling) return false;
                    pending = FMode == SearchMode::Anywhere && !ranking.Has(record);
                    // A word's place in the glosses is looked for at once, word by word.
                    if (FEnglish && FOneWord && (wordsCount || FMode == SearchMode::Word)) {
                        const std::size_t word = FirstGlossWord(finder, text, pos, glossStart);
                        if (word != pos) offerAnywhere(record, text);
                        if (word != std::string_view::npos) offerWord(record, text, word);
                        return false;
                    }
                }
                if (FEnglish && pos >= glossStart && IsWholeWord(text, pos, FKeyword.size())
                    && ReachesGlossText(text, pos, FKeyword.size())) {
                    offerWord(record, text, pos);
                    return false;
                }
                offerAnywhere(record, text);
                return wordsCount;
            },
            first, end);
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
        best.corpusCost = 0;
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

    // The first place at or after from (and at or after glossStart) where a keyword of
    // one word is a whole word that reaches the text of a gloss (ReachesGlossText), or
    // npos: the record searched on its own, so that a keyword that spells a tag ("n" of
    // "(n)", in nearly every record) is not handed back by the pass over the store for
    // each place it has in the tags and in the words of the record.
    std::size_t FirstGlossWord(const KeywordFinder& finder, std::string_view text, std::size_t from, std::size_t glossStart) const
    {
        // The places of the first byte in either case, each found by a search of its own.
        const char lower = FFoldsFirst ? static_cast<char>(FKeyword[0] | 0x20) : FKeyword[0];
        const char upper = FFoldsFirst ? static_cast<char>(lower & ~0x20) : lower;
        const std::size_t length = FKeyword.size();
        const std::size_t start = std::max(from, glossStart);
        std::size_t nextLower = text.find(lower, start);
        std::size_t nextUpper = FFoldsFirst ? text.find(upper, start) : std::string_view::npos;
        for (;;) {
            const std::size_t pos = std::min(nextLower, nextUpper);
            if (pos == std::string_view::npos || pos + length > text.size()) return std::string_view::npos;
            if ((pos == 0 || !IsWordByte(text[pos - 1])) && finder.At(text, pos) && IsWholeWord(text, pos, length)
                && ReachesGlossText(text, pos, length))
                return pos;
            if (pos == nextLower)
                nextLower = text.find(lower, pos + 1);
            else
                nextUpper = text.find(upper, pos + 1);
        }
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
    bool FOneWord; // letters and digits only
    bool FFoldsFirst; // the keyword's first byte is a letter either case of which matches
};
