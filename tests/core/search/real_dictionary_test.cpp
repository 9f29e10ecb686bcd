// The ranked search on the real dictionary: what a learner types, and what they
// should see first.
#include "core/search/deinflection.h"
#include "core/search/smart_search.h"

#include "core/encoding/jeuc.h"
#include "core/loading/load_dictionary.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace {

class RealDictionaryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!std::filesystem::exists(QUILLMERE_REAL_DICTIONARY)) return;
        store = new RecordStore;
        ASSERT_TRUE(LoadDictionary(QUILLMERE_REAL_DICTIONARY, *store).succeeded);
    }
    static void TearDownTestSuite()
    {
        delete store;
        store = nullptr;
    }
    void SetUp() override
    {
        if (!store)
            GTEST_SKIP() << "the real dictionary " << QUILLMERE_REAL_DICTIONARY << " is not installed (Debian package edict)";
    }
    // The first hit's headword-and-reading part, in UTF-8, and its note.
    static std::string First(std::string_view keyword)
    {
        SmartSearcher searcher(*store);
        const auto hits = searcher.Ranked(Euc(keyword), true, 200);
        if (hits.empty()) return "nothing";
        const std::string text = Utf8FromSjis(EucToSjis((*store)[hits[0].record]));
        std::string first = text.substr(0, text.find(" /"));
        if (!hits[0].reasons.empty()) first += " : " + ReasonText(hits[0].reasons);
        return first;
    }

    static RecordStore* store;
};
RecordStore* RealDictionaryTest::store = nullptr;

TEST_F(RealDictionaryTest, TheBestEntryComesFirst)
{
    const struct {
        const char* keyword;
        const char* first;
    } cases[] = {
        {"食べさせられなかった", "食べる [たべる] : causative passive negative past"},
        {"書いています", "書く [かく] : te-form progressive polite"},
        {"高くなかった", "高い [たかい] : negative past"},
        {"しました", "為る [する] : polite past"},
        {"勉強した", "勉強 [べんきょう] : past"},
        {"taberu", "食べる [たべる]"},
        {"neko", "猫 [ねこ]"},
        {"konnichiha", "今日は [こんにちは]"},
        {"cat", "猫 [ねこ]"},
        {"to", "と"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.keyword), c.first) << c.keyword;
}

TEST_F(RealDictionaryTest, ALimitedListIsTheHeadOfTheWholeRankingAndCountsIt)
{
    SmartSearcher searcher(*store);
    for (const char* keyword : {"e", "to", "い", "cat", "ing"}) {
        const auto whole = searcher.Ranked(Euc(keyword), true, std::numeric_limits<std::int32_t>::max());
        std::size_t total = 0;
        const auto limited = searcher.Ranked(Euc(keyword), true, 200, &total);
        ASSERT_GT(whole.size(), limited.size()) << keyword;
        EXPECT_EQ(total, whole.size()) << keyword;
        for (std::size_t i = 0; i < limited.size(); ++i) {
            EXPECT_EQ(limited[i].record, whole[i].record) << keyword << " #" << i;
            EXPECT_EQ(limited[i].tier, whole[i].tier) << keyword << " #" << i;
        }
    }
}

} // namespace
