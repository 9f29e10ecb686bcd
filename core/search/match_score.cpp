// The ranked search's score. What a part is worth was measured on the learner query
// set (bench/data/learner_queries.tsv, quillmere-ranking-eval): the kind of match
// decides most, the common mark and the sense next, and the smaller parts order
// the spellings and meanings of one word among themselves.
#include "core/search/match_score.h"

#include "core/search/record_fields.h"

#include <algorithm>

namespace {

// A word a sentence begins with gains this for each character it covers, so that the
// longest words come first whatever else they score.
constexpr std::int32_t CoverPoints = 200;
// Such a word stands for a part of the keyword only: below a record that is all of it
// (in another dictionary searched beside this one, say), however many characters the
// part covers. Within one dictionary it changes nothing: words a keyword begins with
// are looked for only when no key is the keyword or begins with it.
constexpr std::int32_t PartPoints = -700;
// A proper name comes after a word that matches as well: a learner looks up words, and
// the names dictionary holds a dozen names for most readings.
constexpr std::int32_t NamePoints = -100;
// A loanword of the keyword with the long mark it ends with (コーヒ for コーヒー): less
// than the keyword itself, more than a reading of other kana folding reaches (公費
// [こうひ]), which the loanword the learner began is likelier than.
constexpr std::int32_t LongMarkPoints = -20;

// A word's cost in running text (the analyser's, lower is more common) gives a point
// for each CostStep below RareCost, at most TextPoints: a tie-breaker among the records
// one reading finds (今日 and 京 for きょう, 私 and 渡し for わたし, the particle は and
// 歯), which the file's marks leave equal. Measured on the learner queries: more points
// lift a romaji reading over the English gloss the keyword also is (made: まで over 製).
constexpr std::int32_t RareCost = 6500;
constexpr std::int32_t CostStep = 75;
constexpr std::int32_t TextPoints = 20;
// A gloss that is the keyword gives its record a point for each CorpusStep its cost in
// the corpus (CorpusFrequencies) stands below RareInCorpus, at most CorpusPoints: the
// everyday word a gloss names comes before the rarer ones the file marks (P) alike (駅
// before 部署 "one's station" and 停留所, 天気 before 天候, 友達 before 友人), more
// than a sense or two and the place of the gloss decide. From 46000 (met a few times in
// the corpus) to 37250 (天気, 寒い), on a plateau of the learner queries: 200 to 300 a
// point, at most 30 to 40. The analyser's costs stay for headwords and readings: the
// corpus keys an inflected word by a stem that a noun may share (愛 of 愛す), and
// puts 京 before 今日.
constexpr std::int32_t RareInCorpus = 46000;
constexpr std::int32_t CorpusStep = 250;
constexpr std::int32_t CorpusPoints = 35;
// An entry of the kind the analyser read the word as gains this: more than the most a
// reading's senses and its cost in running text give (24 and TextPoints), so that は the
// particle passes 派 "clique" read は, and less than a (P) of its own.
constexpr std::int32_t AnalysisPoints = 60;

// A prefix or suffix found by its gloss (小 "small") comes after the words the gloss
// names as well.
constexpr std::int32_t AffixPoints = -30;

// A gloss that is the keyword's verb phrase as it stands, the verb with what it takes,
// names the entry of that phrase, which the file seldom marks (P) as it does the verb
// alone (浴びる "to take (e.g. shower)" beside シャワーを浴びる "to take a shower").
constexpr std::int32_t WholePhrasePoints = 30;

struct Scorer {
    std::vector<ScorePart>* parts;
    std::int32_t total = 0;

    void Add(std::string_view name, std::int32_t points)
    {
        if (points == 0) return;
        total += points;
        if (parts) parts->push_back({name, points});
    }
};

} // namespace

Tier TierOf(MatchKind kind)
{
    switch (kind) {
    case MatchKind::Exact:
        return Tier::Exact;
    case MatchKind::Deinflected:
        return Tier::Deinflected;
    case MatchKind::Prefix:
        return Tier::Prefix;
    case MatchKind::Gloss:
    case MatchKind::GlossWord:
        return Tier::Gloss;
    case MatchKind::Anywhere:
        break;
    }
    return Tier::Anywhere;
}

std::int32_t Score(const Match& match, std::vector<ScorePart>* parts)
{
    const bool byGloss = match.kind == MatchKind::Gloss || match.kind == MatchKind::GlossWord;
    Scorer score{parts};
    switch (match.kind) {
    case MatchKind::Exact:
        score.Add(match.reading ? "exact reading" : "exact headword", 1000);
        break;
    case MatchKind::Deinflected:
        score.Add("dictionary form", 950);
        score.Add("more endings", -5 * std::max(0, match.steps - 1));
        break;
    case MatchKind::Gloss:
        score.Add("gloss is the keyword", 1000);
        break;
    case MatchKind::Prefix:
        score.Add("begins with", 500);
        break;
    case MatchKind::GlossWord:
        score.Add("word of a gloss", 350);
        break;
    case MatchKind::Anywhere:
        score.Add("holds the keyword", 100);
        break;
    }
    if (match.covers) score.Add("part of the keyword", PartPoints);
    score.Add("covers", CoverPoints * match.covers);
    if (match.name) score.Add("name", NamePoints);
    if (match.fitsAnalysis) score.Add("the analyser's word", AnalysisPoints);
    if (match.spelling & RomajiSpelling) score.Add("romaji", -30);
    if (match.spelling & OtherKana) score.Add("other kana spelling", -30);
    if (match.spelling & Stretched) score.Add("long mark left out", -60);
    if (match.spelling & LongMarkAdded) score.Add("final long mark added", LongMarkPoints);
    if (match.spelling & EnglishWordRomaji) score.Add("romaji of an English form", -150);
    if (match.spelling & EverydaySpelling) score.Add("the keyword's everyday spelling", -10);

    if (match.keyMarks & CommonKey)
        score.Add("(P)", 100);
    else if (match.commonEntry)
        score.Add("(P) entry", 50);
    if (match.textCost < RareCost) score.Add("common in text", std::min(TextPoints, (RareCost - match.textCost) / CostStep));
    if (match.corpusCost < RareInCorpus)
        score.Add("common in a corpus", std::min(CorpusPoints, (RareInCorpus - match.corpusCost) / CorpusStep));
    // An entry marked common is the everyday word whatever its spelling or register
    // (可愛い is ateji, 済みません polite): the marks weigh less there.
    const bool common = (match.keyMarks & CommonKey) != 0;
    if (match.keyMarks & IrregularKey) score.Add("irregular spelling", common ? -10 : -40);
    if (!match.everyday) score.Add("not everyday", common ? -30 : -60);
    if (match.classical) score.Add("classical", -20);
    // A thing said whole found by its gloss (どうも "thank you", ご免 "I'm sorry") is no
    // commoner for the adverbs and nouns the record holds beside it.
    if ((match.kind != MatchKind::Exact || match.reading) && !(byGloss && match.utterance) && match.senses > 1)
        score.Add("senses", 3 * (std::min<std::int32_t>(match.senses, 9) - 1));
    if (byGloss) {
        if (match.loanword) score.Add("loanword", -80);
        score.Add("sense", -15 * std::min<std::int32_t>(match.sense - 1, 6));
        score.Add("later gloss", -5 * std::min<std::int32_t>(match.glossIndex, 4));
        if (match.englishForm) score.Add("English form", -5);
        if (match.affix) score.Add("prefix or suffix", AffixPoints);
        if (match.wholePhrase) score.Add("the whole phrase", WholePhrasePoints);
        if (match.byWords) {
            const std::int32_t extra = std::min<std::int32_t>(match.extraWords, 6);
            score.Add(match.head ? "words before its head" : "other words", (match.head ? -40 : -25) * extra);
            score.Add("words in a note", -40 * match.wordsInNote);
            score.Add("words in another gloss", -50 * match.wordsInOtherGloss);
        }
        if (match.noted) score.Add("with a note", -20);
        if (match.alone && match.sense == 1) score.Add("only gloss of its first sense", 15);
    }
    return score.total;
}
