// Two small dictionaries searched as one: each in turn with the limit over both, and
// merged by score; each line labelled with its file and numbered within it.
#include "core/search/joint_search.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/result_lines.h"
#include "core/encoding/euc_codec.h"
#include "core/search/smart_search.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// The literals are UTF-8 and the store holds EUC, so each record is converted as it is added.
// Records keep the order given, which makes a record's place in the list, from 0, the number a
// test expects to see.
RecordStore Store(const std::vector<std::string>& records)
{
    RecordStore store;
    for (const auto& record : records) store.Add(Euc(record));
    return store;
}

// The lines as the companion prints them, in UTF-8, and the End's count.
class Lines final : public HitSink {
public:
    // Copies what it needs out of the hit during the call, because the hit's text and names are
    // views that may end with it; Scored below passes text that lives for one turn of its loop.
    void Take(const Hit& hit) override
    {
        lines.push_back(EucToUtf8(ResultLine(hit, {})));
        names.emplace_back(hit.dictionaryName);
        indexes.push_back(hit.dictionary);
    }
    void End(std::int32_t count) override { ended = count; }

    std::vector<std::string> lines;
    std::vector<std::string> names;
    std::vector<std::size_t> indexes;
    // Stays at -1 until End is called, so that an End that never came is told from an End with a
    // count of 0.
    std::int32_t ended = -1;
};

// Two parts, "edict" over main and "enamdict" over names, which both scan for the one keyword held
// here. The stores and the keyword are members, so they are built before the constructor's body
// runs and outlive the searches in parts that point to them.
class JointSearchTest : public ::testing::Test {
protected:
    JointSearchTest()
    {
        const std::vector<std::string> labels = MarginLabels({"edict", "enamdict"});
        for (std::size_t i = 0; i < 2; ++i) {
            const RecordStore* store = i == 0 ? &main : &names;
            // The lambda copies the pointer to its store, as the loop's variable is gone when the
            // search runs. The keyword is reached through this and read at each call, so a test
            // may change it after the parts are made.
            parts.push_back(
                {i == 0 ? "edict" : "enamdict", labels[i], [this, store](std::int32_t limit, HitSink& sink, std::size_t* total) {
                     return ScanDictionary(keyword, *store, true, limit, sink, total);
                 }});
        }
    }

    // Record 0 is a header line in both stores and the words begin at 1. The keyword 田 is in both
    // words here and in two of the three names, not in 山, which gives the total of 4 used below.
    RecordStore main = Store({"header /x/", "山田 [やまだ] /(n) mountain rice field/", "田 [た] /(n) rice field/"});
    RecordStore names = Store({"header /y/", "山 [やま] /(s) Yama/", "山田 [やまだ] /(s) Yamada/", "田中 [たなか] /(s) Tanaka/"});
    std::string keyword = Euc("田");
    std::vector<JointPart> parts;
};

TEST_F(JointSearchTest, MarginLabelsArePaddedToTheLongestName)
{
    // Every label is as wide as the longest name and one space: enamdict has 8 letters, so each
    // label has 9 characters, and edict gets 4 spaces.
    EXPECT_EQ(MarginLabels({"edict", "enamdict", "compdic"}), (std::vector<std::string>{"edict    ", "enamdict ", "compdic  "}));
}

TEST_F(JointSearchTest, InTurnListsTheMainDictionaryFirstAndNumbersEachRecordInItsOwnFile)
{
    Lines sink;
    std::size_t total = 0;
    EXPECT_EQ(SearchInTurn(parts, 200, sink, &total), 4);
    // The second dictionary's numbers begin at 2, not at 3 after the first's: they are places in
    // its own file, where record 1, 山, does not match.
    EXPECT_EQ(sink.lines,
        (std::vector<std::string>{
            "edict    [000001] 山田 [やまだ] /(n) mountain rice field/",
            "edict    [000002] 田 [た] /(n) rice field/",
            "enamdict [000002] 山田 [やまだ] /(s) Yamada/",
            "enamdict [000003] 田中 [たなか] /(s) Tanaka/",
        }));
    EXPECT_EQ(sink.names, (std::vector<std::string>{"edict", "edict", "enamdict", "enamdict"}));
    // The index is the part's place in parts, so a sink can tell the dictionaries apart without
    // comparing names.
    EXPECT_EQ(sink.indexes, (std::vector<std::size_t>{0, 0, 1, 1}));
    EXPECT_EQ(sink.ended, 4);
    EXPECT_EQ(total, 4u);
}

TEST_F(JointSearchTest, TheLimitCountsOverAllDictionaries)
{
    // The limit is spent part by part. With 3, edict lists its 2 and leaves 1 for enamdict; with 2
    // nothing is left for enamdict, which must still be searched for its count.
    const struct {
        const char* name;
        std::int32_t limit;
        std::size_t listed;
    } cases[] = {
        {"the limit ends inside the second", 3, 3},
        {"the limit ends with the first", 2, 2},
        {"the limit ends inside the first", 1, 1},
    };
    for (const auto& c : cases) {
        Lines sink;
        std::size_t total = 0;
        EXPECT_EQ(SearchInTurn(parts, c.limit, sink, &total), static_cast<std::int32_t>(c.listed)) << c.name;
        EXPECT_EQ(sink.lines.size(), c.listed) << c.name;
        EXPECT_EQ(sink.ended, static_cast<std::int32_t>(c.listed)) << c.name;
        EXPECT_EQ(total, 4u) << c.name << ": the dictionaries after the limit still count";
        // The total may be left out, and the search must then list just as many.
        Lines uncounted;
        EXPECT_EQ(SearchInTurn(parts, c.limit, uncounted), static_cast<std::int32_t>(c.listed)) << c.name;
    }
}

TEST_F(JointSearchTest, AnEmptyKeywordListsNothingNotEvenTheEnd)
{
    // The parts read the keyword when they are called, so clearing it here reaches both of them.
    keyword.clear();
    Lines sink;
    EXPECT_EQ(SearchInTurn(parts, 200, sink), 0);
    EXPECT_EQ(SearchByScore(parts, 200, sink), 0);
    EXPECT_EQ(sink.ended, -1);
}

// A ranked part: its hits with the scores given, in the order given.
JointPart Scored(std::string name, std::vector<std::pair<std::size_t, std::int32_t>> hits)
{
    // The hits are captured by copy, so the part stays usable after the argument is gone. The
    // label is the name and one space, with no padding to other names.
    return {name, name + " ", [hits](std::int32_t limit, HitSink& sink, std::size_t* total) {
                std::int32_t listed = 0;
                for (const auto& [record, score] : hits) {
                    // A limit of zero or less cuts nothing here.
                    if (limit > 0 && listed == limit) break;
                    // The text, the reason and the score parts are locals of this turn, and the
                    // hit only views them. A search that holds hits back to merge them has to copy
                    // them inside Take.
                    const std::string text = "record " + std::to_string(record);
                    const std::string reason = "because " + std::to_string(score);
                    const std::string_view reasons[] = {reason};
                    const ScorePart because[] = {{"points", score}};
                    sink.Take({.record = record, .text = text, .reasons = reasons, .score = score, .because = because});
                    ++listed;
                }
                // Ten more than there are hits, so that a total got by counting hits is told from
                // the one the part reports: 3 + 10 and 4 + 10 make the 27 expected below.
                if (total) *total = hits.size() + 10;
                sink.End(listed);
                return listed;
            }};
}

TEST(JointRankedSearchTest, HitsOfAllDictionariesAreMergedByScoreAndCutAtTheLimit)
{
    // Of equal scores (a's 1, b's 4) the first dictionary's comes first; the second's
    // own order ends in no order of scores, and stands.
    const std::vector<JointPart> parts
        = {Scored("a", {{5, 900}, {1, 500}, {7, 100}}), Scored("b", {{3, 950}, {4, 500}, {2, 40}, {6, 600}})};
    // The order is that of comparing the next hit of each part: b's 950 beats a's 900, a's 900
    // beats b's 500, a's 500 wins the tie, then b's 500 beats a's 100, and that beats b's 40. b's
    // 600 stands behind its 40 and so comes last.
    const struct {
        const char* name;
        std::int32_t limit;
        std::vector<std::string> lines;
    } cases[] = {
        {"all", 200,
            {"b [000003] record 3", "a [000005] record 5", "a [000001] record 1", "b [000004] record 4", "a [000007] record 7",
                "b [000002] record 2", "b [000006] record 6"}},
        {"cut", 3, {"b [000003] record 3", "a [000005] record 5", "a [000001] record 1"}},
    };
    for (const auto& c : cases) {
        Lines sink;
        std::size_t total = 0;
        EXPECT_EQ(SearchByScore(parts, c.limit, sink, &total), static_cast<std::int32_t>(c.lines.size())) << c.name;
        EXPECT_EQ(sink.lines, c.lines) << c.name;
        EXPECT_EQ(sink.ended, static_cast<std::int32_t>(c.lines.size())) << c.name;
        EXPECT_EQ(total, 27u) << c.name << ": the sum of the dictionaries' totals";
    }
}

TEST(JointRankedSearchTest, AMergedHitKeepsItsScoreAndReasonsAfterItsPartIsGone)
{
    // Reads the views of each merged hit. They point to storage of the merge by then, since the
    // locals of Scored they were made from are gone; kept views instead of copies would dangle
    // here.
    class Kept final : public HitSink {
    public:
        void Take(const Hit& hit) override
        {
            texts.emplace_back(hit.text);
            reasons.emplace_back(hit.reasons.front());
            because.emplace_back(std::string(hit.because.front().name) + "=" + std::to_string(hit.because.front().points));
        }
        void End(std::int32_t) override {}
        std::vector<std::string> texts, reasons, because;
    } sink;
    const std::vector<JointPart> parts = {Scored("a", {{1, 10}}), Scored("b", {{2, 20}})};
    SearchByScore(parts, 200, sink);
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"record 2", "record 1"}));
    EXPECT_EQ(sink.reasons, (std::vector<std::string>{"because 20", "because 10"}));
    EXPECT_EQ(sink.because, (std::vector<std::string>{"points=20", "points=10"}));
}

TEST(JointRankedSearchTest, APartThatFailsFailsTheSearch)
{
    // Each part fails in turn, so the error must come through whether or not the other part had
    // hits to give.
    for (const std::size_t failing : {0u, 1u}) {
        std::vector<JointPart> parts = {Scored("a", {{1, 10}}), Scored("b", {{2, 20}})};
        parts[failing].search
            = [](std::int32_t, HitSink&, std::size_t*) -> std::int32_t { throw std::runtime_error("cannot read b"); };
        Lines sink;
        EXPECT_THROW(SearchByScore(parts, 200, sink), std::runtime_error) << "part " << failing;
        // The exception leaves the search before End, so a sink is not told that a failed search
        // is complete.
        EXPECT_EQ(sink.ended, -1);
    }
}

} // namespace

// The names 猫 and 鈴木, common in text.
class CommonNames final : public WordCostSource {
public:
    // A word that is not listed gets an empty list, so 田中, 花子 and 舌 have no cost to help them.
    std::vector<CostedReading> EntriesOf(std::string_view word) override
    {
        if (word == Euc("猫")) return {{Euc("ねこ"), 3000}};
        if (word == Euc("鈴木")) return {{Euc("すずき"), 3000}};
        return {};
    }
};

// Words and names ranked together, as with names on: a name comes first only when no
// word matches as well, however common the name; and a word that is all of the
// keyword stays above the names of a part of it.
TEST(JointRankedSearchTest, ANameLeadsOnlyWhereNoWordMatchesAsWell)
{
    // These stores have no header line, so the numbers expected below begin at 0 with a word.
    RecordStore words = Store({"猫舌 [ねこじた] /(n) cat tongue/(P)/", "鱸 [すずき] /(n) sea bass/",
        "棚風 [たなかぜ] /(n) shelf wind/(P)/", "花 [はな] /(n) flower/(P)/", "子 [こ] /(n) child/(P)/"});
    RecordStore names = Store({"猫 [ねこ] /(s) Neko/", "鈴木 [すずき] /(s) Suzuki/", "田中 [たなか] /(s) Tanaka/",
        "花子 [はなこ] /(f) Hanako/", "舌 [した] /(s) Shita/"});
    // Only the names are given costs. That favours them, and the cases show that it does not lift
    // a name above a word that matches as well.
    SmartSearcher wordSearch(words), nameSearch(names);
    wordSearch.UseWordCosts(nullptr);
    nameSearch.UseWordCosts(std::make_unique<CommonNames>());
    std::string keyword;
    const std::vector<std::string> labels = MarginLabels({"edict", "enamdict"});
    // The lambdas capture by reference, so the searchers and the keyword are declared before the
    // parts, and each case sets the keyword before it searches.
    const std::vector<JointPart> parts = {
        {"edict", labels[0],
            [&](std::int32_t limit, HitSink& sink, std::size_t* total) {
                return wordSearch.Ranked(keyword, true, limit, sink, total);
            }},
        {"enamdict", labels[1],
            [&](std::int32_t limit, HitSink& sink, std::size_t* total) {
                return nameSearch.Ranked(keyword, true, limit, sink, total);
            }},
    };
    const struct {
        const char* keyword;
        const char* first;
    } cases[] = {
        {"猫舌", "edict    [000000] 猫舌 [ねこじた] /(n) cat tongue/(P)/"}, // not the name 猫, a part of it
        {"すずき", "edict    [000001] 鱸 [すずき] /(n) sea bass/"}, // a word as good as the name
        {"tanaka", "enamdict [000002] 田中 [たなか] /(s) Tanaka/"}, // the word only begins so
        {"花子", "enamdict [000003] 花子 [はなこ] /(f) Hanako/"}, // the word 花 is a part of it
    };
    for (const auto& c : cases) {
        keyword = Euc(c.keyword);
        Lines sink;
        SearchByScore(parts, 10, sink);
        // Stops the test here, because front() of an empty list is undefined.
        ASSERT_FALSE(sink.lines.empty()) << c.keyword;
        EXPECT_EQ(sink.lines.front(), c.first) << c.keyword;
    }
}
