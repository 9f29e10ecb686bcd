#pragma once
// How common a record's word is in running text: the cost that the morphological
// analyser's dictionary learnt for it from a corpus (lower is more common). The file's
// own marks say only which spellings are common, (P), and its number of senses tells
// how much was written about a word, not how often it is met; the corpus tells 今日
// from 京 and 私 from 渡し among the records one reading finds, and the particle は
// from 歯 and 派.

#include "core/search/record_fields.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class JapaneseAnalyser;

/// One entry of a word in a dictionary of costs.
struct CostedReading {
    /// EUC-JP, in hiragana.
    std::string reading;
    std::int32_t cost = 0;
};

/// Where the costs come from: the analyser's dictionary, or a table in a test.
class WordCostSource {
public:
    virtual ~WordCostSource() = default;
    /// The entries written as word (EUC-JP) that stand in their dictionary form.
    virtual std::vector<CostedReading> EntriesOf(std::string_view word) = 0;
};

/// The analyser's dictionary as a source, for one thread at a time (it keeps the
/// lattice it parses into).
std::unique_ptr<WordCostSource> AnalyserCosts(const JapaneseAnalyser& analyser);

/// The analyser the ranked search takes its costs from, opened at the first need by
/// whichever thread asks first; nothing when none is installed.
const JapaneseAnalyser* CostAnalyser();

/// Each record's cost, looked up at its first need and kept.
class RecordCosts {
public:
    static constexpr std::int16_t Unknown = std::numeric_limits<std::int16_t>::max();

    /// Costs of the records of a store of count records.
    RecordCosts(std::unique_ptr<WordCostSource> source, std::size_t count);

    /// The lowest cost of an entry of the source that is one of record's headwords in
    /// one of its readings (a kana headword in itself; a word usually written in kana,
    /// (uk), in its reading too); Unknown when there is none. fields are the record's
    /// (text), parsed.
    std::int16_t Of(std::size_t record, std::string_view text, const RecordFields& fields);

private:
    std::int16_t LookedUp(std::string_view text, const RecordFields& fields);

    std::unique_ptr<WordCostSource> FSource;
    std::vector<std::int16_t> FCosts; // per record; NotYet before its first need
};
