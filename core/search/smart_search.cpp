// The ranked search, the split and the filtered search: the searcher puts the parts
// together (key look-up, sentence cuts, the gloss pass, the modes) over one candidate
// pool.
#include "core/search/smart_search.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/keyword_finder.h"
#include "core/encoding/euc_characters.h"
#include "core/encoding/euc_codec.h"
#include "core/language/english_forms.h"
#include "core/search/analysed_words.h"
#include "core/search/candidate_pool.h"
#include "core/search/chunked_pass.h"
#include "core/search/cleaned_keyword.h"
#include "core/search/corpus_frequency.h"
#include "core/search/gloss_core.h"
#include "core/search/gloss_pass.h"
#include "core/search/kana.h"
#include "core/search/key_lookup.h"
#include "core/search/record_fields.h"
#include "core/search/record_text.h"
#include "core/search/sentence_cuts.h"
#include "core/search/word_kind_fit.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace {

// A character an English keyword's words are made of, or one between them.
bool IsAsciiWordPart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '\'' || c == '-';
}

// Whether a ranked search of written (a cleaned keyword) in mode reads it as English:
// a word or phrase short enough to be a gloss, in a mode that looks at glosses.
bool ReadsEnglish(std::string_view written, SearchMode mode)
{
    if (mode != SearchMode::Anywhere && mode != SearchMode::Word) return false;
    return IsAscii(written) && HasLetter(written) && CoreOf(written).text.size() <= HeadwordIndex::LongestGloss;
}

// The longest kana keyword that may be a particle or an ending on its own: けれども.
constexpr std::size_t LongestGrammar = 4;

const JapaneseAnalyser* AnalyserOf(const SharedAnalyser* analyser) { return analyser ? analyser->Get() : nullptr; }

// Offers ranking the entries of word, a word of sentence that begins at its character
// from, those of the kind the analyser read it as favoured.
void FindWord(const RecordStore& store, const AnalysedWord& word, std::string_view sentence, std::size_t from, KeyLookup& lookup,
    CandidatePool& ranking)
{
    const std::string_view text = sentence.substr(word.start, word.length);
    switch (word.shape) {
    case AnalysedWord::Shape::Whole:
        lookup.FindKeys(text, ranking, false, text, from);
        break;
    case AnalysedWord::Shape::Inflected:
        lookup.FindForms(text, word.form, ranking, text, from);
        break;
    case AnalysedWord::Shape::Single:
        lookup.FindKeys(word.form, ranking, false, text, from);
        break;
    }
    // A dictionary form that no record holds with the class the rules need, or one the
    // dictionary spells only as the sentence does.
    if (ranking.Count() == 0 && word.shape == AnalysedWord::Shape::Inflected)
        lookup.FindKeys(word.form, ranking, false, text, from);
    if (ranking.Count() == 0 && word.form != text) lookup.FindKeys(text, ranking, false, text, from);
    ranking.Favour([&](std::size_t record, std::string_view covered) {
        return covered == text && FitsWordKind(store[record], word.kind, word.partOfSpeech);
    });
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

void SmartSearcher::UsePassChunks(std::size_t chunks) { FPassChunks = chunks; }

void SmartSearcher::UseWordCosts(std::unique_ptr<WordCostSource> source, const CorpusFrequencies* corpus)
{
    FCostsChosen = true;
    FCosts = source || corpus ? std::make_unique<RecordCosts>(
                 std::move(source), [corpus] { return corpus; }, FStore.Count())
                              : nullptr;
}

RecordCosts* SmartSearcher::Costs()
{
    if (!FCostsChosen) {
        FCostsChosen = true;
        const auto analyserCosts = []() -> std::unique_ptr<WordCostSource> {
            const JapaneseAnalyser* analyser = CostAnalyser();
            return analyser ? AnalyserCosts(*analyser) : nullptr;
        };
        // A saved index brings every record's cost: the analyser is then never opened.
        FCosts = std::make_unique<RecordCosts>(
            WordCostMaker(analyserCosts), CorpusFrequencies::Installed, FStore.Count(), Index().SavedTextCosts());
    }
    return FCosts.get();
}

std::vector<OwnedHit> SmartSearcher::Ranked(std::string_view keyword, bool ignoreCase, std::int32_t limit, std::size_t* total,
    SearchMode mode, const SharedAnalyser* analyser)
{
    if (total) *total = 0;
    const std::string written = CleanedKeyword(keyword);
    if (written.empty()) return {};
    CandidatePool ranking(FStore, FSlots);
    ranking.UseCosts(Costs());
    KeyLookup lookup(FStore, Index(), ignoreCase, Costs());
    const std::size_t chunks = FPassChunks ? FPassChunks : PassChunks(FStore);
    lookup.UseChunks(FChunkSlots, chunks);
    const bool glosses = mode == SearchMode::Anywhere || mode == SearchMode::Word;
    const GlossCore core = CoreOf(written);
    const bool english = ReadsEnglish(written, mode);
    bool irregular = false, verb = core.verb;
    const std::vector<std::string> bases = english ? EnglishBases(core.text, irregular, verb) : std::vector<std::string>();
    if (irregular) lookup.ReadRomajiAsEnglish();
    const std::string word = FoundForm(written, lookup, ranking, mode != SearchMode::Exact);
    if (!IsAscii(word)) lookup.FindEverydaySpellings(word, ranking);

    FLongestMatch = false;
    FindGrammar(word, ranking, analyser);
    // A keyword no entry begins with may be a sentence.
    if (mode == SearchMode::Anywhere && !IsAscii(word) && !ranking.FoundByKey())
        FindSentenceWords(word, lookup, ranking, analyser);

    // An English keyword: the glosses that are it or a base form of it, from the index.
    if (english) {
        RecordFields fields;
        Index().ForEachGloss(
            core.text, [&](std::size_t offset) { WeighGloss(FStore, ranking, offset, core, ignoreCase, fields); });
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
            words.emplace(core.text, English(), core.verb);
        if (words && words->Count() > 1) FindGlossWords(FStore, *words, ranking);
        // A word of one or two letters ("to", "e") heads no gloss worth a second look, and
        // stands in so many that looking would slow its search several times over.
        const KeywordWords* head = words && words->Count() == 1 && words->ScanWord().size() > 2 ? &*words : nullptr;
        const std::int32_t threshold = mode == SearchMode::Word || limit <= 0 ? NoScore : ranking.Threshold(wanted);
        const bool count = total != nullptr;
        others = RunInChunks(FStore, ranking, FChunkSlots, chunks, [&](CandidatePool& pool, std::size_t first, std::size_t end) {
            return GlossPass(FStore, word, ignoreCase, mode, head).Run(pool, threshold, count, first, end);
        });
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
    if (!FEnglish) FEnglish = &SharedEnglishForms();
    return *FEnglish;
}

namespace {

std::atomic<bool> EnglishFormsRead{false};

} // namespace

const EnglishForms& SharedEnglishForms()
{
    static const EnglishForms forms;
    EnglishFormsRead.store(true, std::memory_order_release);
    return forms;
}

bool SharedPartsRead(std::string_view keyword, SearchMode mode)
{
    return EnglishFormsRead.load(std::memory_order_acquire) || !ReadsEnglish(CleanedKeyword(keyword), mode);
}

void ReadSharedParts(std::string_view keyword, SearchMode mode)
{
    if (ReadsEnglish(CleanedKeyword(keyword), mode)) SharedEnglishForms();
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

std::int32_t SmartSearcher::Ranked(std::string_view keyword, bool ignoreCase, std::int32_t limit, HitSink& sink,
    std::size_t* total, SearchMode mode, const SharedAnalyser* analyser)
{
    if (total) *total = 0;
    if (IsBlankKeyword(keyword)) return 0;
    return Hand(Ranked(keyword, ignoreCase, limit, total, mode, analyser), sink);
}

// A short kana keyword the analyser reads as grammar alone (は, から, には, けど): the
// entries of particles, endings and conjunctions first, not 歯, 殻 or 煮は.
void SmartSearcher::FindGrammar(std::string_view word, CandidatePool& ranking, const SharedAnalyser* source)
{
    if (IsAscii(word) || !IsKana(word) || EucCharacterCount(word) > LongestGrammar) return;
    // Only a record of grammar is favoured: without one among those found (ねこ), the
    // analyser is neither asked nor opened.
    const auto grammarRecord
        = [&](std::size_t record, std::string_view covered) { return covered.empty() && IsGrammarRecord(FStore[record]); };
    if (!ranking.WouldFavour(grammarRecord)) return;
    const JapaneseAnalyser* analyser = AnalyserOf(source);
    if (!analyser) return;
    const std::vector<Morpheme> morphemes = analyser->Analyse(EucToUtf8(word));
    const bool grammar = !morphemes.empty()
        && std::all_of(morphemes.begin(), morphemes.end(), [](const Morpheme& morpheme) { return IsGrammatical(morpheme.kind); });
    if (!grammar) return;
    ranking.Favour(grammarRecord);
}

// The words of a keyword read as a sentence. With the analyser, the entries of its
// first word that is no particle or ending (私 of 私は学校に行きます); without it, the
// words it begins with by longest match, longest first, when all of it reads as words.
void SmartSearcher::FindSentenceWords(
    std::string_view word, KeyLookup& lookup, CandidatePool& ranking, const SharedAnalyser* source)
{
    if (const JapaneseAnalyser* analyser = AnalyserOf(source)) {
        // A sentence of words: none that the dictionary lacks (ぱぴぷぺぽぱ), no Latin
        // letters (猫猫猫猫x).
        bool latin = false;
        const std::vector<AnalysedWord> words = AnalysedWords(word, *analyser, lookup, &latin);
        const auto inDictionary = [&](const AnalysedWord& one) {
            const std::string_view text = word.substr(one.start, one.length);
            return one.shape == AnalysedWord::Shape::Whole || lookup.IsKey(one.form) || lookup.IsWord(text);
        };
        if (latin || words.size() < 2 || !std::all_of(words.begin(), words.end(), inDictionary)) return;
        // Nor one word over and over (ンンンンンン), nor kana read one by one (ゑゐゑゐゑ).
        std::vector<Cut> cuts;
        for (const AnalysedWord& one : words) cuts.push_back({one.start, one.length});
        if (OneWordOverAndOver(word, cuts) || OnlyLoneKana(word, cuts)) return;
        // The words that hang on the one before are no sentence's first; an interjection
        // (お疲れ様 of お疲れ様です) or a conjunction is.
        const auto first = std::find_if(words.begin(), words.end(),
            [](const AnalysedWord& one) { return one.kind != WordKind::Particle && one.kind != WordKind::Auxiliary; });
        if (first == words.end() || !first->known) return;
        FindWord(FStore, *first, word, EucCharacterCount(word.substr(0, first->start)), lookup, ranking);
        return;
    }
    FLongestMatch = true;
    bool whole = false;
    const std::vector<Cut> cuts = CutIntoWords(word, lookup, false, whole);
    if (!whole || cuts.size() < 2 || cuts.front().start != 0 || !MayBeginSentence(word.substr(0, cuts.front().length))
        || OneWordOverAndOver(word, cuts))
        return;
    for (std::size_t end = 0; end < cuts.front().length;) {
        end += EucCharacterLength(word, end);
        const std::string_view part = word.substr(0, end);
        if (lookup.IsWord(part)) lookup.Find(part, ranking, false, part, 0);
    }
}

std::vector<OwnedHit> SmartSearcher::Split(std::string_view keyword, bool ignoreCase, const SharedAnalyser* source)
{
    const std::string sentence = WithoutSpacesInside(CleanedKeyword(keyword));
    KeyLookup lookup(FStore, Index(), ignoreCase, Costs());
    const JapaneseAnalyser* analyser = AnalyserOf(source);
    FLongestMatch = !analyser;
    std::vector<OwnedHit> words;
    if (!analyser) {
        SplitByLongestMatch(sentence, 0, sentence.size(), 0, lookup, ignoreCase, words);
        return words;
    }
    // Where each word begins in characters, counted on from the word before: a count
    // from the sentence's start for every word would grow with the square of it.
    std::size_t counted = 0, characters = 0;
    for (const AnalysedWord& word : AnalysedWords(sentence, *analyser, lookup)) {
        characters += EucCharacterCount(std::string_view(sentence).substr(counted, word.start - counted));
        counted = word.start;
        CandidatePool ranking(FStore, FSlots);
        FindWord(FStore, word, sentence, characters, lookup, ranking);
        std::vector<OwnedHit> best = ranking.Best(1, sentence, ignoreCase);
        if (!best.empty()) {
            words.push_back(std::move(best.front()));
            continue;
        }
        // A word the dictionary does not hold as the analyser cut it (a name or a
        // compound it guessed at): the dictionary's own words in it.
        SplitByLongestMatch(sentence, word.start, word.start + word.length, characters, lookup, ignoreCase, words);
    }
    return words;
}

std::int32_t SmartSearcher::Split(std::string_view keyword, bool ignoreCase, HitSink& sink, const SharedAnalyser* analyser)
{
    if (IsBlankKeyword(keyword)) return 0;
    return Hand(Split(keyword, ignoreCase, analyser), sink);
}

// The words of the sentence's bytes from begin to end, which begin at its character
// characters, by longest match from left to right, each as its best entry.
void SmartSearcher::SplitByLongestMatch(std::string_view sentence, std::size_t begin, std::size_t end, std::size_t characters,
    KeyLookup& lookup, bool ignoreCase, std::vector<OwnedHit>& words)
{
    const std::string_view text = sentence.substr(begin, end - begin);
    bool whole = false;
    std::size_t counted = 0;
    for (const Cut& cut : CutIntoWords(text, lookup, true, whole)) {
        const std::string_view part = text.substr(cut.start, cut.length);
        characters += EucCharacterCount(text.substr(counted, cut.start - counted));
        counted = cut.start;
        CandidatePool ranking(FStore, FSlots);
        lookup.Find(part, ranking, false, part, characters);
        std::vector<OwnedHit> best = ranking.Best(1, sentence, ignoreCase);
        if (!best.empty()) words.push_back(std::move(best.front()));
    }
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
