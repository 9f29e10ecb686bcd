// Records' costs from the analyser's dictionary and from the corpus.
#include "core/search/text_costs.h"

#include "core/encoding/euc_codec.h"
#include "core/language/japanese_analyser.h"
#include "core/search/corpus_frequency.h"
#include "core/search/kana.h"
#include "core/search/record_tags.h"
#include "core/search/word_classes.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

namespace {

constexpr std::int16_t NotYet = std::numeric_limits<std::int16_t>::min();

class AnalyserSource final : public WordCostSource {
public:
    explicit AnalyserSource(const JapaneseAnalyser& analyser) : FAnalyser(analyser), FLattice(analyser.NewLattice()) {}

    std::vector<CostedReading> EntriesOf(std::string_view word) override
    {
        std::vector<CostedReading> entries;
        for (const DictionaryEntry& entry : FAnalyser.DictionaryEntriesOf(EucToUtf8(word), FLattice))
            if (const auto reading = Utf8ToEuc(entry.reading)) entries.push_back({KatakanaToHiragana(*reading), entry.cost});
        return entries;
    }

private:
    const JapaneseAnalyser& FAnalyser;
    JapaneseAnalyser::Lattice FLattice;
};

// Whether a sense of the record is tagged (uk): the word is usually written in kana.
bool UsuallyKana(std::string_view text)
{
    for (std::size_t at = text.find("uk"); at != std::string_view::npos; at = text.find("uk", at + 2)) {
        const char before = at ? text[at - 1] : ' ';
        const char after = at + 2 < text.size() ? text[at + 2] : ' ';
        if ((before == '(' || before == ',') && (after == ')' || after == ',')) return true;
    }
    return false;
}

// An expression of several words (いらっしゃいませ, 風邪を引く, お久しぶり), which the
// corpus holds word by word and not whole, and an interjection (ご馳走様), which its
// written text seldom holds, cost at most as much as a word met now and then (about 20
// points of a gloss's, where the commonest words have 35): not as a word the corpus
// never met, which would put 歓迎 before いらっしゃいませ for "welcome", nor behind the
// expression 頂きます for "thanks for the meal".
constexpr std::uint16_t ExpressionCost = 41000;

// The classes the corpus keys by their stem: the verbs and adjectives that inflect by
// their last kana (たべ/食べ, かわい/可愛, の/飲).
WordClasses StemmedClasses()
{
    WordClasses classes = 0;
    for (const std::string_view tag : {"v1", "v1-s", "v5u", "v5u-s", "v5k", "v5k-s", "v5g", "v5s", "v5t", "v5n", "v5b", "v5m",
             "v5r", "v5r-i", "v5aru", "adj-i"})
        classes |= WordClassOf(tag).value_or(0);
    return classes;
}

// text (EUC-JP) without its last character when that is a hiragana after another
// character; empty otherwise.
std::string_view WithoutKanaEnding(std::string_view text)
{
    const bool kanaEnding = text.size() >= 4 && static_cast<unsigned char>(text[text.size() - 2]) == 0xA4;
    return kanaEnding ? text.substr(0, text.size() - 2) : std::string_view();
}

} // namespace

std::uint16_t CorpusCostOf(const CorpusFrequencies& corpus, std::string_view text, const RecordFields& fields)
{
    static const WordClasses stemmed = StemmedClasses();
    const bool inflects = (fields.classes & stemmed) != 0;
    std::uint16_t best = CorpusFrequencies::Unknown;
    thread_local std::string key; // its room kept from record to record
    const auto costOf = [&](std::string_view word, std::string_view reading) {
        key.clear();
        AppendEucAsUtf8(reading, key);
        key += '/';
        AppendEucAsUtf8(word, key);
        return corpus.CostOf(key);
    };
    const auto weigh = [&](std::string_view word, std::string_view reading) {
        best = std::min(best, costOf(word, reading));
        const std::string_view wordStem = inflects ? WithoutKanaEnding(word) : std::string_view();
        const std::string_view readingStem = WithoutKanaEnding(reading);
        if (!wordStem.empty() && !readingStem.empty()) best = std::min(best, costOf(wordStem, readingStem));
    };
    std::vector<std::string> readings;
    for (const std::string_view reading : fields.readings) readings.push_back(KatakanaToHiragana(reading));
    for (const std::string_view headword : fields.headwords) {
        if (fields.readings.empty()) weigh(headword, KatakanaToHiragana(headword));
        for (const std::string& reading : readings) weigh(headword, reading);
    }
    if (!fields.readings.empty() && UsuallyKana(text))
        for (const std::string& reading : readings) weigh(reading, reading);
    if (AnyRecordTag(text, [](std::string_view tag) { return tag == "exp" || tag == "int"; }))
        best = std::min(best, ExpressionCost);
    return best;
}

std::unique_ptr<WordCostSource> AnalyserCosts(const JapaneseAnalyser& analyser)
{
    return std::make_unique<AnalyserSource>(analyser);
}

const JapaneseAnalyser* CostAnalyser()
{
    // IPADIC's costs are the ones measured on the learner queries; it ships its own
    // settings, so it needs no folder to write them in.
    static const std::unique_ptr<JapaneseAnalyser> analyser = [] {
        const std::span<const AnalyserDictionary> known = KnownAnalyserDictionaries();
        const auto ipadic = std::find_if(
            known.begin(), known.end(), [](const AnalyserDictionary& dictionary) { return dictionary.name == "ipadic-utf8"; });
        return ipadic == known.end() ? nullptr : JapaneseAnalyser::Open(std::span(&*ipadic, 1), "");
    }();
    return analyser.get();
}

std::optional<std::vector<std::int16_t>> EveryRecordCost(const RecordStore& store)
{
    const JapaneseAnalyser* analyser = CostAnalyser();
    if (!analyser) return std::nullopt;
    RecordCosts costs(AnalyserCosts(*analyser), nullptr, store.Count());
    std::vector<std::int16_t> every(store.Count());
    RecordFields fields;
    for (std::size_t record = 0; record < every.size(); ++record) {
        fields.Parse(store[record]);
        every[record] = costs.Of(record, store[record], fields);
    }
    return every;
}

RecordCosts::RecordCosts(std::unique_ptr<WordCostSource> source, CorpusSource corpus, std::size_t count)
    : RecordCosts([given = std::make_shared<std::unique_ptr<WordCostSource>>(std::move(source))] { return std::move(*given); },
        std::move(corpus), count)
{}

RecordCosts::RecordCosts(WordCostMaker source, CorpusSource corpus, std::size_t count)
    : RecordCosts(std::move(source), std::move(corpus), count, {})
{}

RecordCosts::RecordCosts(WordCostMaker source, CorpusSource corpus, std::size_t count, std::span<const std::int16_t> saved)
    : FSourceMaker(std::move(source)), FSaved(saved), FCount(count), FCorpusSource(std::move(corpus))
{}

RecordCosts::~RecordCosts() = default;

std::int16_t RecordCosts::Of(std::size_t record, std::string_view text, const RecordFields& fields)
{
    if (!FSaved.empty()) return record < FSaved.size() ? FSaved[record] : Unknown;
    if (!FSourceMade) {
        FSourceMade = true;
        FSource = FSourceMaker ? FSourceMaker() : nullptr;
        if (FSource) FCosts.assign(FCount, NotYet);
    }
    if (record >= FCosts.size()) return Unknown;
    if (FCosts[record] == NotYet) FCosts[record] = LookedUp(text, fields);
    return FCosts[record];
}

std::int16_t RecordCosts::LookedUp(std::string_view text, const RecordFields& fields)
{
    std::vector<std::string> readings;
    for (const std::string_view reading : fields.readings) readings.push_back(KatakanaToHiragana(reading));
    std::int32_t best = Unknown;
    const auto weigh = [&](std::string_view word, const std::vector<std::string>& wanted) {
        for (const CostedReading& entry : FSource->EntriesOf(word))
            if (std::find(wanted.begin(), wanted.end(), entry.reading) != wanted.end()) best = std::min(best, entry.cost);
    };
    for (const std::string_view headword : fields.headwords)
        weigh(headword, fields.readings.empty() ? std::vector<std::string>{KatakanaToHiragana(headword)} : readings);
    if (!fields.readings.empty() && UsuallyKana(text))
        for (std::size_t i = 0; i < fields.readings.size(); ++i) weigh(fields.readings[i], {readings[i]});
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(best, std::numeric_limits<std::int16_t>::min() + 1, Unknown));
}

std::uint16_t RecordCosts::InCorpus(std::size_t record, std::string_view text)
{
    std::call_once(FCorpusOpened, [&] {
        FCorpus = FCorpusSource ? FCorpusSource() : nullptr;
        if (FCorpus) FCorpusCosts = {static_cast<std::uint16_t*>(std::calloc(FCount, sizeof(std::uint16_t))), std::free};
    });
    if (!FCorpusCosts || record >= FCount) return CorpusFrequencies::Unknown;
    if (FCorpusCosts[record] == 0) {
        thread_local RecordFields fields;
        fields.Parse(text);
        // A cost of 0 is kept as 1: 0 stands for "not yet".
        FCorpusCosts[record] = std::max<std::uint16_t>(CorpusCostOf(*FCorpus, text, fields), 1);
    }
    return FCorpusCosts[record];
}
