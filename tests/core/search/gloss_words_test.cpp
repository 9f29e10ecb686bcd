// The words of an English keyword in a gloss: every word in any of its forms, in the
// gloss or its notes, and what stands beside them.
#include "core/search/gloss_words.h"

#include <gtest/gtest.h>

namespace {

const EnglishForms& Forms()
{
    static const EnglishForms forms;
    return forms;
}

TEST(GlossWords, EveryWordOfTheKeywordMustStandInTheGloss)
{
    const struct {
        const char* keyword;
        const char* gloss;
        bool held;
        int extra;
        bool head;
        int inNote;
    } cases[] = {
        {"be able to", "to be able (in a position) to do", true, 1, false, 0},
        {"im sorry", "I'm sorry", true, 0, true, 0},
        {"get on a train", "to get on (train, plane, bus...)", true, 0, true, 1},
        {"station", "railway station", true, 1, true, 0},
        {"station", "station master", true, 1, false, 0},
        {"cats", "black cat", true, 1, true, 0},
        {"eating", "to eat out", true, 1, false, 0},
        {"home", "one's home", true, 0, true, 0},
        {"be tired", "to get tired", true, 0, true, 0},
        {"tired", "to get tired", true, 0, true, 0},
        {"get", "to get tired", true, 1, false, 0},
        {"cat", "cat cat", true, 1, false, 0},
        {"take off shoes", "to take off (clothes)", false, 0, false, 0},
        {"news", "new", false, 0, false, 0},
        {"cat", "category", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        const KeywordWords words(c.keyword, Forms());
        const std::optional<GlossWords> held = words.In(c.gloss);
        ASSERT_EQ(held.has_value(), c.held) << c.keyword << " in " << c.gloss;
        if (!held) continue;
        EXPECT_EQ(held->extra, c.extra) << c.keyword << " in " << c.gloss;
        EXPECT_EQ(held->head, c.head) << c.keyword << " in " << c.gloss;
        EXPECT_EQ(held->inNote, c.inNote) << c.keyword << " in " << c.gloss;
    }
}

TEST(GlossWords, ThePassLooksForTheLongestWord)
{
    EXPECT_EQ(KeywordWords("take off shoes", Forms()).ScanWord(), "shoes");
    EXPECT_EQ(KeywordWords("a little", Forms()).Count(), 1u);
}

} // namespace
