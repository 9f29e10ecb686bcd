// How common a record's word is in text: which entries of a dictionary of costs count
// for a record, looked up once; and what the cost does to the ranking.
#include "core/search/text_costs.h"

#include "core/language/japanese_analyser.h"
#include "core/search/corpus_frequency.h"
#include "core/search/smart_search.h"
#include "tests/support/encodings.h"
#include "tests/support/hit_sinks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A dictionary of costs by table, UTF-8, counting its look-ups.
class TableCosts final : public WordCostSource {
public:
    // A null lookUps means nobody counts. The counter belongs to the test and is held by pointer,
    // so it goes on counting after the table has been moved into the object that RecordCosts owns.
    TableCosts(std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>> table, int* lookUps = nullptr)
        : FTable(std::move(table)), FLookUps(lookUps)
    {}

    // A word the table lacks gives an empty list, and that call is counted like any other.
    std::vector<CostedReading> EntriesOf(std::string_view word) override
    {
        if (FLookUps) ++*FLookUps;
        std::vector<CostedReading> entries;
        // The keys are UTF-8 while the word asked for is in the store's encoding, so each key is
        // converted and compared; a plain find in the map would miss every Japanese word.
        for (const auto& [written, entriesOf] : FTable)
            if (Euc(written) == word)
                for (const auto& [reading, cost] : entriesOf) entries.push_back({Euc(reading), cost});
        return entries;
    }

private:
    std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>> FTable;
    int* FLookUps;
};

// Parses the line as a record and asks for its cost under the given number. The cost is remembered
// by that number, so different lines need different numbers within one RecordCosts.
std::int16_t CostOf(RecordCosts& costs, std::size_t record, const char* line)
{
    const std::string text = Euc(line);
    RecordFields fields;
    fields.Parse(text);
    return costs.Of(record, text, fields);
}

TEST(RecordCostsTest, AHeadwordCountsInTheReadingsOfItsRecordOnly)
{
    // The inner TableCosts is spelt out because make_unique cannot deduce a type from a braced
    // list. The 16 is the number of records, enough for the cases below.
    RecordCosts costs(std::make_unique<TableCosts>(TableCosts({
                          {"今日", {{"きょう", 3000}, {"こんにち", 4500}}},
                          {"京", {{"きょう", 9000}}},
                          {"は", {{"は", 3800}}},
                          {"為る", {{"なる", 7000}}},
                          {"する", {{"する", 9100}}},
                          {"日本", {{"にほん", 3500}}},
                          {"日本国", {{"にっぽんこく", 6000}}},
                      })),
        nullptr, 16);
    // The first two share a headword and differ in reading alone: 今日 read きょう takes 3000, read
    // こんにち 4500. In the last but one, 日本国 offers 6000 and 日本 3500, so 3500 stands.
    const struct {
        const char* record;
        std::int16_t cost;
    } cases[] = {
        {"今日 [きょう] /(n) today/(P)/", 3000},
        {"今日 [こんにち] /(n) nowadays/", 4500},
        {"京 [けい] /(num) ten quadrillion/", RecordCosts::Unknown}, // held only as きょう
        {"は /(prt) topic marker/", 3800}, // a kana headword is its own reading
        {"為る [する] /(vs-i,uk) to do/(P)/", 9100}, // usually kana: its reading counts too
        {"為る [する] /(vs-i) to do/", RecordCosts::Unknown}, // not usually kana: 為る is なる only
        {"日本国;日本 [にっぽんこく;にほん] /(n) Japan/", 3500}, // the lowest of its words
        {"キャット /(n) cat/", RecordCosts::Unknown},
    };
    // Each case takes the next number, so none is answered with the cost remembered for the one
    // before.
    std::size_t record = 0;
    for (const auto& c : cases) EXPECT_EQ(CostOf(costs, record++, c.record), c.cost) << c.record;
}

TEST(RecordCostsTest, ARecordIsLookedUpOnceAndOutsideTheStoreNever)
{
    int lookUps = 0;
    RecordCosts costs(std::make_unique<TableCosts>(TableCosts({{"猫", {{"ねこ", 5000}}}}, &lookUps)), nullptr, 2);
    EXPECT_EQ(CostOf(costs, 1, "猫 [ねこ] /(n) cat/"), 5000);
    EXPECT_EQ(CostOf(costs, 1, "猫 [ねこ] /(n) cat/"), 5000);
    // One look-up for two questions also shows that the reading ねこ was not looked up as a word,
    // since the record is not tagged uk.
    EXPECT_EQ(lookUps, 1);
    // Of two records, 1 is the last and 2 the first outside. The table does hold 猫, so Unknown
    // here, with the count unchanged, comes from the number alone.
    EXPECT_EQ(CostOf(costs, 2, "猫 [ねこ] /(n) cat/"), RecordCosts::Unknown);
    EXPECT_EQ(lookUps, 1);
}

TEST(RecordCostsTest, TheAnalysersSourceIsMadeAtTheFirstRecordAskedForAndOnce)
{
    int made = 0;
    // The lambda counts in a local by reference, so made has to outlive costs.
    RecordCosts costs(WordCostMaker([&]() -> std::unique_ptr<WordCostSource> {
        ++made;
        return std::make_unique<TableCosts>(TableCosts({{"猫", {{"ねこ", 5000}}}}));
    }),
        nullptr, 2);
    EXPECT_EQ(costs.InCorpus(0, Euc("猫 [ねこ] /(n) cat/")), CorpusFrequencies::Unknown);
    EXPECT_EQ(made, 0) << "a gloss weighed asks nothing of the analyser";
    EXPECT_EQ(CostOf(costs, 0, "猫 [ねこ] /(n) cat/"), 5000);
    // 犬 is missing from the table, yet the source made for record 0 is asked again and no second
    // one is made.
    EXPECT_EQ(CostOf(costs, 1, "犬 [いぬ] /(n) dog/"), RecordCosts::Unknown);
    EXPECT_EQ(made, 1);
}

// Costs saved with the index stand for the analyser's: it is never opened for them, a
// record beyond them costs Unknown, and none saved leaves every record to the analyser.
TEST(RecordCostsTest, SavedCostsAreReadAndTheAnalyserIsNotOpened)
{
    // The table below gives 猫 5000, so -120 can only have come from here; it also shows that a
    // negative cost is an ordinary value. A saved Unknown is an answer too and does not send
    // record 1 to the analyser.
    const std::int16_t saved[] = {-120, RecordCosts::Unknown};
    const struct {
        const char* name;
        std::span<const std::int16_t> saved;
        std::int16_t cat, dog, beyond;
        int made;
    } cases[] = {
        {"saved", saved, -120, RecordCosts::Unknown, RecordCosts::Unknown, 0},
        {"none saved", {}, 5000, RecordCosts::Unknown, RecordCosts::Unknown, 1},
    };
    for (const auto& c : cases) {
        int made = 0;
        RecordCosts costs(WordCostMaker([&]() -> std::unique_ptr<WordCostSource> {
            ++made;
            return std::make_unique<TableCosts>(TableCosts({{"猫", {{"ねこ", 5000}}}}));
        }),
            nullptr, 2, c.saved);
        EXPECT_EQ(CostOf(costs, 0, "猫 [ねこ] /(n) cat/"), c.cat) << c.name;
        EXPECT_EQ(CostOf(costs, 1, "犬 [いぬ] /(n) dog/"), c.dog) << c.name;
        // Record 2 lies past the saved costs and past the record count of 2, so it is Unknown in
        // both cases although the table knows 猫.
        EXPECT_EQ(CostOf(costs, 2, "猫 [ねこ] /(n) cat/"), c.beyond) << c.name;
        EXPECT_EQ(made, c.made) << c.name;
    }
}

// Two common words of one reading, the rarer first in the file and shorter.
class TextCostRankingTest : public ::testing::Test {
protected:
    TextCostRankingTest()
    {
        for (const char* line :
            {"京 [きょう] /(n) capital/(P)/", "今日 [きょう] /(n) today/(P)/", "今日は [こんにちは] /(int) hello/(P)/"})
            store.Add(Euc(line));
    }
    std::vector<std::size_t> Ranked(const char* keyword) { return RecordsOf(searcher.Ranked(Euc(keyword), true, 10)); }

    // The searcher is built from the store, so the store must be declared first. The records are
    // added afterwards, in the constructor's body, before any search.
    RecordStore store;
    SmartSearcher searcher{store};
};

TEST_F(TextCostRankingTest, TheWordCommonerInTextLeadsItsReading)
{
    // Taking the costs away first keeps this order independent of any analyser installed on the
    // machine.
    searcher.UseWordCosts(nullptr);
    EXPECT_EQ(Ranked("きょう"), (std::vector<std::size_t>{0, 1})) << "without costs, the shorter headword";
    // A lower cost means a commoner word: 3400 puts 今日 ahead of 京 at 9600 and turns the order
    // above round.
    searcher.UseWordCosts(std::make_unique<TableCosts>(TableCosts({{"今日", {{"きょう", 3400}}}, {"京", {{"きょう", 9600}}}})));
    const auto hits = searcher.Ranked(Euc("kyou"), true, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].record, 1u);
    // The order alone would not tell why 今日 leads, so the part that raised it must be there with
    // points above zero.
    EXPECT_TRUE(std::any_of(hits[0].because.begin(), hits[0].because.end(),
        [](const ScorePart& part) { return part.name == "common in text" && part.points > 0; }));
    EXPECT_EQ(Ranked("きょう"), (std::vector<std::size_t>{1, 0}));
}

TEST(CostAnalyserTest, TheInstalledAnalyserTellsTodayFromTheCapital)
{
    // Null when no dictionary is installed; the test is then skipped, not failed.
    const JapaneseAnalyser* analyser = CostAnalyser();
    if (!analyser) GTEST_SKIP() << "no analyser dictionary is installed (Debian package mecab-ipadic-utf8)";
    RecordCosts costs(AnalyserCosts(*analyser), nullptr, 2);
    const std::int16_t today = CostOf(costs, 0, "今日 [きょう] /(n) today/(P)/");
    const std::int16_t capital = CostOf(costs, 1, "京 [きょう] /(n) capital/(P)/");
    EXPECT_LT(today, RecordCosts::Unknown);
    // Only the order is checked, as the figures depend on the installed dictionary. A capital of
    // Unknown would pass too, since the line before puts today below Unknown.
    EXPECT_LT(today, capital);
}

} // namespace
