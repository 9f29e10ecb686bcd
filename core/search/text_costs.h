#pragma once
// How common a record's word is in running text, from two corpora (lower is more
// common). The file's own marks say only which spellings are common, (P), and its
// number of senses tells how much was written about a word, not how often it is met.
// The cost the morphological analyser's dictionary learnt for a word tells 今日 from 京
// and 私 from 渡し among the records one reading finds, and the particle は from 歯 and
// 派; a language model's costs (CorpusFrequencies) tell the everyday word among the
// records whose gloss an English keyword is, where the analyser's put 友人 before 友達.

#include "core/dictionary/record_store.h"
#include "core/search/record_fields.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CorpusFrequencies;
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

/// The lowest cost in corpus of a record (EUC-JP text, its fields parsed): each headword
/// in each of its readings, an inflected word by the stem the corpus cut it at too
/// (食べ of 食べる, 可愛 of 可愛い, 行 of 行く), a kana headword by itself, and the
/// reading of a word usually written in kana, (uk), by itself; an expression (exp) or
/// interjection (int) at most as a word met now and then; CorpusFrequencies::Unknown when the corpus holds
/// none of them.
std::uint16_t CorpusCostOf(const CorpusFrequencies& corpus, std::string_view text, const RecordFields& fields);

/// The cost RecordCosts::Of gives each record of store, from the installed analyser's
/// dictionary (CostAnalyser), looked up once for all of them to be saved with the index:
/// the same whatever the keyword. Nothing when no analyser is installed.
std::optional<std::vector<std::int16_t>> EveryRecordCost(const RecordStore& store);

/// Gives the corpus at its first need: nothing for none.
using CorpusSource = std::function<const CorpusFrequencies*()>;
/// Makes the analyser's source at its first need: nothing for none.
using WordCostMaker = std::function<std::unique_ptr<WordCostSource>()>;

/// Each record's costs, looked up at their first need and kept.
class RecordCosts {
public:
    static constexpr std::int16_t Unknown = std::numeric_limits<std::int16_t>::max();

    /// Costs of the records of a store of count records: the analyser's from source,
    /// the corpus's from the one corpus gives; either may be none.
    RecordCosts(std::unique_ptr<WordCostSource> source, CorpusSource corpus, std::size_t count);
    /// The same with the analyser's source made by source at the first record asked for
    /// (Of): a search that finds no headword or reading never opens the analyser.
    RecordCosts(WordCostMaker source, CorpusSource corpus, std::size_t count);
    /// The same with the analyser's costs of every record read from saved (one a record,
    /// as SavedTextCosts holds them): the source is never made. An empty saved leaves
    /// them to the source.
    RecordCosts(WordCostMaker source, CorpusSource corpus, std::size_t count, std::span<const std::int16_t> saved);
    ~RecordCosts();

    /// The lowest cost of an entry of the source that is one of record's headwords in
    /// one of its readings (a kana headword in itself; a word usually written in kana,
    /// (uk), in its reading too); Unknown when there is none. fields are the record's
    /// (text), parsed.
    std::int16_t Of(std::size_t record, std::string_view text, const RecordFields& fields);

    /// The record's cost in the corpus (CorpusCostOf; text is the record), Unknown there
    /// without one. From several threads at once, each asking for records of its own.
    std::uint16_t InCorpus(std::size_t record, std::string_view text);

private:
    std::int16_t LookedUp(std::string_view text, const RecordFields& fields);

    WordCostMaker FSourceMaker;
    std::span<const std::int16_t> FSaved;
    bool FSourceMade = false;
    std::unique_ptr<WordCostSource> FSource;
    std::vector<std::int16_t> FCosts; // per record, once there is a source; NotYet before its first need
    std::size_t FCount;
    CorpusSource FCorpusSource;
    std::once_flag FCorpusOpened;
    const CorpusFrequencies* FCorpus = nullptr;
    // Per record, 0 before its first need: zero pages, given by the system as they are
    // first written, so that the records an English keyword never reaches cost nothing.
    std::unique_ptr<std::uint16_t[], void (*)(void*)> FCorpusCosts{nullptr, nullptr};
};
