// Records' costs from the analyser's dictionary.
#include "core/search/text_costs.h"

#include "core/encoding/euc_codec.h"
#include "core/language/japanese_analyser.h"
#include "core/search/kana.h"

#include <algorithm>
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

} // namespace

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

RecordCosts::RecordCosts(std::unique_ptr<WordCostSource> source, std::size_t count)
    : FSource(std::move(source)), FCosts(count, NotYet)
{}

std::int16_t RecordCosts::Of(std::size_t record, std::string_view text, const RecordFields& fields)
{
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
