// The ranked search and the modes on a small dictionary of both line forms.
#include "core/search/smart_search.h"

#include "core/dictionary/keyword_finder.h"
#include "core/search/deinflection.h"
#include "core/search/record_fields.h"
#include "tests/support/encodings.h"
#include "tests/support/hit_sinks.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const char* const Fixture[] = {
    "　？？？ /EDICT header/", // 0
    "猫舌 [ねこじた] /(n) cat tongue/(P)/", // 1
    "猫 [ねこ] /(n) (1) cat (esp. the domestic cat)/(n) (2) geisha/(P)/", // 2
    "食べる [たべる] /(v1,vt) to eat/(P)/", // 3
    "食べる [たべる] /(n) a noun that looks like a verb/", // 4
    "あの人(P);彼の人 [あのひと(P);かのひと] /(pn) he/she/that person/(P)/EntL1000440X/", // 5
    "ねこじゃらし /(n) foxtail/", // 6
    "子猫 [こねこ] /(n) kitten/", // 7
    "キャット /(n) cat/", // 8
    "猫車 [ねこぐるま] /(n) wheelbarrow/", // 9
    "黒猫 [くろねこ] /(n) black cat/", // 10
    "猫背 [ねこぜ] /(n) hunchback/(P)/", // 11
    "勉強 [べんきょう] /(n,vs) study/(P)/", // 12
    "CAT /(n) computer-aided testing/", // 13
};

class SmartSearchTest : public ::testing::Test {
protected:
    SmartSearchTest()
    {
        for (const char* line : Fixture) store.Add(Euc(line));
    }
    std::vector<std::size_t> Records(const std::vector<SmartHit>& hits)
    {
        std::vector<std::size_t> records;
        for (const SmartHit& hit : hits) records.push_back(hit.record);
        return records;
    }
    std::vector<std::size_t> Filtered(
        const char* keyword, SearchMode mode, bool ignoreCase, std::int32_t limit, std::size_t* total = nullptr)
    {
        CollectedHits found;
        searcher.Filtered(Euc(keyword), mode, ignoreCase, limit, found, total);
        return found.Records();
    }
    std::vector<Tier> Tiers(const std::vector<SmartHit>& hits)
    {
        std::vector<Tier> tiers;
        for (const SmartHit& hit : hits) tiers.push_back(hit.tier);
        return tiers;
    }

    RecordStore store;
    SmartSearcher searcher{store};
};

TEST_F(SmartSearchTest, RecordFieldsAreReadFromBothLineForms)
{
    RecordFields fields;
    fields.Parse(store[5]);
    EXPECT_EQ(fields.headwords, (std::vector<std::string_view>{Euc("あの人"), Euc("彼の人")}));
    EXPECT_EQ(fields.readings, (std::vector<std::string_view>{Euc("あのひと"), Euc("かのひと")}));
    EXPECT_EQ(fields.glosses, (std::vector<std::string_view>{"he", "she", "that person"}));
    EXPECT_TRUE(fields.common);

    fields.Parse(store[3]);
    EXPECT_EQ(fields.headwords, std::vector<std::string_view>{Euc("食べる")});
    EXPECT_EQ(fields.glosses, std::vector<std::string_view>{"to eat"});
    EXPECT_TRUE(fields.classes & *WordClassOf("v1"));
    EXPECT_FALSE(fields.classes & *WordClassOf("v5k"));

    fields.Parse(store[7]);
    EXPECT_FALSE(fields.common);
}

TEST_F(SmartSearchTest, TiersComeInOrderAndCommonShortWordsFirstWithinThem)
{
    // Exact; prefix (common, then shorter headwords); anywhere.
    const auto hits = searcher.Ranked(Euc("ねこ"), true, 200);
    EXPECT_EQ(Records(hits), (std::vector<std::size_t>{2, 1, 11, 9, 6, 7, 10}));
    EXPECT_EQ(Tiers(hits),
        (std::vector<Tier>{Tier::Exact, Tier::Prefix, Tier::Prefix, Tier::Prefix, Tier::Prefix, Tier::Anywhere, Tier::Anywhere}));
}

TEST_F(SmartSearchTest, GlossesRankAWholeGlossBeforeAWordOfOne)
{
    const auto hits = searcher.Ranked("cat", true, 200);
    EXPECT_EQ(Records(hits), (std::vector<std::size_t>{13, 2, 8, 1, 10}));
    EXPECT_EQ(Tiers(hits), (std::vector<Tier>{Tier::Exact, Tier::Gloss, Tier::Gloss, Tier::Gloss, Tier::Gloss}));
    EXPECT_EQ(Records(searcher.Ranked("cat", false, 200)), (std::vector<std::size_t>{2, 8, 1, 10}))
        << "letter case counts: CAT is no headword cat";
}

TEST_F(SmartSearchTest, RomajiFindsTheKanaAndKeepsWhatItMatched)
{
    const auto hits = searcher.Ranked("neko", true, 2);
    ASSERT_EQ(Records(hits), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(hits[0].matched, Euc("ねこ"));
    EXPECT_EQ(Records(searcher.Ranked("kanohito", true, 200)), std::vector<std::size_t>{5}) << "a second reading";
}

TEST_F(SmartSearchTest, DeinflectedFormsCountOnlyWithAFittingWordClass)
{
    const auto hits = searcher.Ranked(Euc("食べた"), true, 200);
    ASSERT_EQ(Records(hits), std::vector<std::size_t>{3}) << "the noun 食べる takes no past";
    EXPECT_EQ(hits[0].tier, Tier::Deinflected);
    EXPECT_EQ(hits[0].matched, Euc("食べる"));
    EXPECT_EQ(ReasonText(hits[0].reasons), "past");

    EXPECT_EQ(Records(searcher.Ranked(Euc("勉強しました"), true, 200)), std::vector<std::size_t>{12});
    EXPECT_EQ(Records(searcher.Ranked("tabeta", true, 200)), std::vector<std::size_t>{3});
}

TEST_F(SmartSearchTest, TheLimitCutsTheRankedList)
{
    EXPECT_EQ(Records(searcher.Ranked(Euc("ねこ"), true, 3)), (std::vector<std::size_t>{2, 1, 11}));
    EXPECT_EQ(Records(searcher.Ranked(Euc("ねこ"), true, 0)), std::vector<std::size_t>{2}) << "one, as the plain search";
    EXPECT_TRUE(searcher.Ranked("", true, 200).empty());
    EXPECT_TRUE(searcher.Ranked("xyzzy", true, 200).empty());
}

TEST_F(SmartSearchTest, TotalsCountWhatTheLimitCut)
{
    const struct {
        const char* name;
        std::function<std::size_t(std::size_t*)> search;
        std::size_t listed;
        std::size_t total;
    } cases[] = {
        {"ranked, cut among the better tiers",
            [&](std::size_t* total) { return searcher.Ranked(Euc("ねこ"), true, 3, total).size(); }, 3, 7},
        {"ranked, not cut", [&](std::size_t* total) { return searcher.Ranked(Euc("ねこ"), true, 200, total).size(); }, 7, 7},
        {"filtered, cut", [&](std::size_t* total) { return Filtered("ねこ", SearchMode::Prefix, true, 2, total).size(); }, 2, 5},
        {"filtered, limit 0 and record 0 no hit",
            [&](std::size_t* total) { return Filtered("ねこ", SearchMode::Suffix, true, 0, total).size(); }, 0, 3},
    };
    for (const auto& c : cases) {
        std::size_t total = 0;
        EXPECT_EQ(c.search(&total), c.listed) << c.name;
        EXPECT_EQ(total, c.total) << c.name;
    }
    EXPECT_EQ(KeywordFinder(Euc("ねこ"), true).CountRecords(store), 7u);
}

TEST_F(SmartSearchTest, ModesFilterInRecordOrder)
{
    const struct {
        const char* name;
        SearchMode mode;
        const char* keyword;
        bool ignoreCase;
        std::vector<std::size_t> records;
    } cases[] = {
        {"exact", SearchMode::Exact, "ねこ", true, {2}},
        {"prefix", SearchMode::Prefix, "ねこ", true, {1, 2, 6, 9, 11}},
        {"suffix", SearchMode::Suffix, "ねこ", true, {2, 7, 10}},
        {"word", SearchMode::Word, "cat", true, {1, 2, 8, 10}},
        {"word, case counting", SearchMode::Word, "CAT", false, {}},
        {"exact, case ignored", SearchMode::Exact, "cat", true, {13}},
        {"anywhere", SearchMode::Anywhere, "ねこ", true, {1, 2, 6, 7, 9, 10, 11}},
    };
    for (const auto& c : cases) EXPECT_EQ(Filtered(c.keyword, c.mode, c.ignoreCase, 200), c.records) << c.name;
    EXPECT_EQ(Filtered("ねこ", SearchMode::Prefix, true, 2), (std::vector<std::size_t>{1, 2}));
}

TEST_F(SmartSearchTest, SuffixMatchesWholeCharactersOnly)
{
    // こ is A4 B3; a key whose last bytes are "A4 B3" inside other characters must
    // not end with it.
    RecordStore odd;
    odd.Add("\xB0\xA4\xB3\xA1 /(n) made up/");
    CollectedHits found;
    SmartSearcher(odd).Filtered(Euc("こ"), SearchMode::Suffix, true, 200, found);
    EXPECT_TRUE(found.hits.empty());
}

TEST_F(SmartSearchTest, LinesKeepThePlainFormAndNoteADeinflection)
{
    SeedLines lines(Euc("食べた"));
    EXPECT_EQ(searcher.Ranked(Euc("食べた"), true, 200, lines), 1);
    ASSERT_EQ(lines.lines.size(), 3u);
    EXPECT_EQ(Utf8FromSjis(lines.lines[0]), "[000003] 食べる [たべる] /(v1,vt) to eat/(P)/  ← 食べた: past");
    EXPECT_EQ(lines.lines[1], std::string(100, '='));
    EXPECT_EQ(lines.lines[2], "1Records HIT!");
}

TEST_F(SmartSearchTest, HitsMarkTheKeywordAndWhatTheyWereFoundBy)
{
    const auto marked = [&](const char* keyword, std::size_t listed) {
        CollectedHits found;
        searcher.Ranked(Euc(keyword), true, 200, found);
        std::vector<std::string> texts;
        for (const CollectedHit& hit : found.hits)
            if (hit.record == listed)
                for (const MatchSpan& span : hit.spans) texts.push_back(hit.text.substr(span.start, span.length));
        return texts;
    };
    EXPECT_EQ(marked("食べた", 3), std::vector<std::string>{Euc("食べる")}) << "the dictionary form";
    EXPECT_EQ(marked("neko", 2), std::vector<std::string>{Euc("ねこ")}) << "the kana of romaji";
    EXPECT_EQ(marked("cat", 1), (std::vector<std::string>{"cat"})) << "the keyword";
    EXPECT_EQ(marked("CAT", 13), (std::vector<std::string>{"CAT"})) << "in its own case";
}

} // namespace
