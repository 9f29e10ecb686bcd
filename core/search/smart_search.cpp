// The ranked search, the split and the filtered search: the searcher puts the parts
// together (key look-up, sentence cuts, the gloss pass, the modes) over one candidate
// pool.
#include "core/search/smart_search.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/keyword_finder.h"
#include "core/encoding/euc_characters.h"
#include "core/language/english_forms.h"
#include "core/search/candidate_pool.h"
#include "core/search/cleaned_keyword.h"
#include "core/search/gloss_core.h"
#include "core/search/gloss_pass.h"
#include "core/search/key_lookup.h"
#include "core/search/record_fields.h"
#include "core/search/record_text.h"
#include "core/search/sentence_cuts.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// A character an English keyword's words are made of, or one between them.
bool IsAsciiWordPart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '\'' || c == '-';
}

} // namespace

SmartSearcher::SmartSearcher(const RecordStore& store) : FStore(store) {}

SmartSearcher::SmartSearcher(const RecordStore& store, IndexSource source) : FStore(store), FIndexSource(std::move(source)) {}

SmartSearcher::~SmartSearcher() = default;

const HeadwordIndex& SmartSearcher::Index()
{
    if (!FIndex && FIndexSource) FIndex = FIndexSource();
    if (!FIndex) FIndex = std::make_shared<const HeadwordIndex>(FStore);
    return *FIndex;
}

void SmartSearcher::UseWordCosts(std::unique_ptr<WordCostSource> source)
{
    FCostsChosen = true;
    FCosts = source ? std::make_unique<RecordCosts>(std::move(source), FStore.Count()) : nullptr;
}

RecordCosts* SmartSearcher::Costs()
{
    if (!FCostsChosen) {
        FCostsChosen = true;
        if (const JapaneseAnalyser* analyser = CostAnalyser())
            FCosts = std::make_unique<RecordCosts>(AnalyserCosts(*analyser), FStore.Count());
    }
    return FCosts.get();
}

std::vector<OwnedHit> SmartSearcher::Ranked(
    std::string_view keyword, bool ignoreCase, std::int32_t limit, std::size_t* total, SearchMode mode)
{
    if (total) *total = 0;
    const std::string written = CleanedKeyword(keyword);
    if (written.empty()) return {};
    CandidatePool ranking(FStore, FSlots);
    KeyLookup lookup(FStore, Index(), ignoreCase, Costs());
    const bool glosses = mode == SearchMode::Anywhere || mode == SearchMode::Word;
    const GlossCore core = CoreOf(written);
    const bool english = glosses && IsAscii(written) && HasLetter(written) && core.text.size() <= HeadwordIndex::LongestGloss;
    bool irregular = false, verb = core.verb;
    const std::vector<std::string> bases = english ? EnglishBases(core.text, irregular, verb) : std::vector<std::string>();
    if (irregular) lookup.ReadRomajiAsEnglish();
    const std::string word = FoundForm(written, lookup, ranking, mode != SearchMode::Exact);

    // A keyword no entry begins with may be a sentence: its first words, longest first,
    // when all of it reads as words.
    if (mode == SearchMode::Anywhere && !IsAscii(word) && !ranking.FoundByKey()) {
        bool whole = false;
        const std::vector<Cut> cuts = CutIntoWords(word, lookup, false, whole);
        if (whole && cuts.size() > 1 && cuts.front().start == 0 && MayBeginSentence(word.substr(0, cuts.front().length))
            && !OneWordOverAndOver(word, cuts)) {
            for (std::size_t end = 0; end < cuts.front().length;) {
                end += EucCharacterLength(word, end);
                const std::string_view part = std::string_view(word).substr(0, end);
                if (lookup.IsWord(part)) lookup.Find(part, ranking, false, part, 0);
            }
        }
    }

    // An English keyword: the glosses that are it or a base form of it, from the index.
    if (english) {
        RecordFields fields;
        Index().ForEachGloss(core.text,
            [&](std::size_t offset) { WeighGloss(FStore, ranking, offset, core, ignoreCase, fields, false, Costs()); });
        for (const std::string& base : bases) {
            const GlossCore baseCore{base, false, verb};
            Index().ForEachGloss(
                base, [&](std::size_t offset) { WeighGloss(FStore, ranking, offset, baseCore, true, fields, true); });
        }
    }

    std::size_t others = 0;
    const std::size_t wanted = static_cast<std::size_t>(std::max(limit, 1));
    if (glosses) {
        // The words the mode keeps are all the pass's to find; a limit of 0 or less asks
        // about record 0 alone, whatever it scores.
        // A phrase is looked for by its words first, so that the pass below counts no
        // record those found.
        std::optional<KeywordWords> words;
        if (english && std::all_of(core.text.begin(), core.text.end(), [](char c) { return IsAsciiWordPart(c); }))
            words.emplace(core.text, English());
        if (words && words->Count() > 1) FindGlossWords(FStore, *words, ranking);
        // A word of one or two letters ("to", "e") heads no gloss worth a second look, and
        // stands in so many that looking would slow its search several times over.
        const KeywordWords* head = words && words->Count() == 1 && words->ScanWord().size() > 2 ? &*words : nullptr;
        const std::int32_t threshold = mode == SearchMode::Word || limit <= 0 ? NoScore : ranking.Threshold(wanted);
        others = GlossPass(FStore, word, ignoreCase, mode, head).Run(ranking, threshold, total != nullptr);
    } else if (mode == SearchMode::Suffix) {
        const std::vector<std::string> spellings = SpellingsOf(word);
        for (const std::string& spelling : spellings)
            KeywordFinder(spelling, ignoreCase).ForEachMatch(FStore, [&](std::size_t record, std::size_t) {
                if (!ranking.Has(record) && EndsWithAny(FStore[record], spellings, ignoreCase)) {
                    Match suffix;
                    suffix.keyMarks = IsCommonRecord(FStore[record]) ? CommonKey : 0;
                    ranking.Offer(record, suffix);
                }
                return false;
            });
    }
    if (mode != SearchMode::Anywhere) {
        const std::vector<std::string> spellings = SpellingsOf(word);
        ranking.KeepOnly([&](std::size_t record, const Match& match, std::string_view covered) {
            if (!covered.empty()) return false;
            switch (mode) {
            case SearchMode::Exact:
                return match.kind == MatchKind::Exact || match.kind == MatchKind::Deinflected;
            case SearchMode::Prefix:
                return match.kind == MatchKind::Exact || match.kind == MatchKind::Prefix;
            case SearchMode::Suffix:
                return EndsWithAny(FStore[record], spellings, ignoreCase);
            case SearchMode::Word:
                return match.kind == MatchKind::Gloss || match.kind == MatchKind::GlossWord;
            case SearchMode::Anywhere:
                break;
            }
            return true;
        });
    }
    if (total) *total = ranking.Count() + others;
    return ranking.Best(limit, word, ignoreCase);
}

const EnglishForms& SmartSearcher::English()
{
    if (!FEnglish) FEnglish = std::make_unique<EnglishForms>();
    return *FEnglish;
}

std::vector<std::string> SmartSearcher::EnglishBases(std::string_view core, bool& irregular, bool& verb)
{
    std::string word(core);
    for (char& c : word) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return {};
    English();
    irregular = !FEnglish->BaseForms(word).empty();
    verb = verb || FEnglish->IsVerbForm(word);
    return FEnglish->Bases(word);
}

std::string SmartSearcher::FoundForm(std::string_view written, KeyLookup& lookup, CandidatePool& ranking, bool prefixes)
{
    lookup.Find(written, ranking, prefixes);
    if (ranking.FoundByKey()) return std::string(written);
    // Spaces in an ASCII keyword are a romaji phrase's only when it is no English.
    const std::string joined = LoanwordSpelling(WithoutSpacesInside(written));
    const bool english = IsAscii(written) && HasGloss(written);
    if (joined != written && !english) {
        lookup.Find(joined, ranking, prefixes);
        if (ranking.FoundByKey()) return IsAscii(written) ? std::string(written) : joined;
    }
    const std::string words = WithoutNonWords(joined);
    if (!words.empty() && words != joined) {
        lookup.Find(words, ranking, prefixes);
        if (ranking.FoundByKey()) return words;
    }
    return IsAscii(written) ? std::string(written) : MarksAsSpaces(joined);
}

bool SmartSearcher::HasGloss(std::string_view word)
{
    const GlossCore core = CoreOf(word);
    bool found = false;
    if (HasLetter(word) && core.text.size() <= HeadwordIndex::LongestGloss)
        Index().ForEachGloss(core.text, [&](std::size_t) { found = true; });
    return found;
}

std::int32_t SmartSearcher::Ranked(
    std::string_view keyword, bool ignoreCase, std::int32_t limit, HitSink& sink, std::size_t* total, SearchMode mode)
{
    if (total) *total = 0;
    if (IsBlankKeyword(keyword)) return 0;
    return Hand(Ranked(keyword, ignoreCase, limit, total, mode), sink);
}

std::vector<OwnedHit> SmartSearcher::Split(std::string_view keyword, bool ignoreCase)
{
    const std::string sentence = WithoutSpacesInside(CleanedKeyword(keyword));
    KeyLookup lookup(FStore, Index(), ignoreCase, Costs());
    bool whole = false;
    std::vector<OwnedHit> words;
    // Where each word begins in characters, counted on from the word before: a count
    // from the sentence's start for every word would grow with the square of it.
    std::size_t counted = 0, characters = 0;
    for (const Cut& cut : CutIntoWords(sentence, lookup, true, whole)) {
        const std::string_view part = std::string_view(sentence).substr(cut.start, cut.length);
        characters += EucCharacterCount(std::string_view(sentence).substr(counted, cut.start - counted));
        counted = cut.start;
        CandidatePool ranking(FStore, FSlots);
        lookup.Find(part, ranking, false, part, characters);
        std::vector<OwnedHit> best = ranking.Best(1, sentence, ignoreCase);
        if (!best.empty()) words.push_back(std::move(best.front()));
    }
    return words;
}

std::int32_t SmartSearcher::Split(std::string_view keyword, bool ignoreCase, HitSink& sink)
{
    if (IsBlankKeyword(keyword)) return 0;
    return Hand(Split(keyword, ignoreCase), sink);
}

std::int32_t SmartSearcher::Hand(const std::vector<OwnedHit>& hits, HitSink& sink)
{
    for (const OwnedHit& hit : hits) sink.Take(hit);
    const auto count = static_cast<std::int32_t>(hits.size());
    sink.End(count);
    return count;
}

std::int32_t SmartSearcher::Filtered(
    std::string_view keyword, SearchMode mode, bool ignoreCase, std::int32_t limit, HitSink& sink, std::size_t* total)
{
    return ScanDictionary(keyword, FStore, ignoreCase, limit, sink, total, ModeFilter(keyword, mode, ignoreCase));
}
