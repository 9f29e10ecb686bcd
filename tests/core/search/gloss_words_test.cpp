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
        {"be able to", "to be able (in a position) to do", true, 0, true, 0},
        {"help", "to help someone", true, 0, true, 0},
        {"thanks for the meal", "thank you for the meal", true, 1, true, 0},
        {"im sorry", "I'm sorry", true, 0, true, 0},
        {"I am sorry", "I'm sorry", true, 0, true, 0},
        {"dont worry", "don't worry", true, 0, true, 0},
        {"it is late", "it's late", true, 0, true, 0},
        {"it can't be helped", "cannot be helped", true, 1, true, 0}, // an opening "it" may be left out
        {"it is", "its own", false, 0, false, 0}, // a possessive is no contraction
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

TEST(GlossWords, AVerbIsOnlyAGlossThatOpensWithTo)
{
    const KeywordWords verb("catch a cold", Forms(), true);
    EXPECT_TRUE(verb.In("to catch a cold"));
    EXPECT_FALSE(verb.In("catching a cold"));
    EXPECT_TRUE(KeywordWords("catch a cold", Forms()).In("catching a cold"));
}

TEST(GlossWords, APhraseMaySpreadOverTheGlossesOfOneSense)
{
    const std::string_view getOff[] = {"to alight (e.g. from bus)", "to get off", "to disembark"};
    std::size_t main = 99;
    const std::optional<GlossWords> held = KeywordWords("get off the bus", Forms(), true).InSense(getOff, 3, main);
    ASSERT_TRUE(held);
    EXPECT_EQ(main, 1u);
    EXPECT_EQ(held->inOtherGloss, 1);
    EXPECT_EQ(held->extra, 0);
    EXPECT_TRUE(held->head);

    // A gloss that holds every word is the one chosen, wherever it stands.
    const std::string_view whole[] = {"to get down", "to get off (a bus)"};
    ASSERT_TRUE(KeywordWords("get off the bus", Forms(), true).InSense(whole, 2, main));
    EXPECT_EQ(main, 1u);

    // Every word must be in the sense, and one at least in a gloss's own text.
    const std::string_view missing[] = {"to alight (e.g. from bus)", "to disembark"};
    EXPECT_FALSE(KeywordWords("get off the bus", Forms(), true).InSense(missing, 2, main));
    const std::string_view notes[] = {"to wait (for the bus)", "to stand (off the road)"};
    EXPECT_FALSE(KeywordWords("off bus", Forms()).InSense(notes, 2, main));
}

TEST(GlossWords, ThePassLooksForWhatEveryFormOfTheLongestWordBeginsWith)
{
    const struct {
        const char* keyword;
        const char* scan;
    } cases[] = {
        {"take off shoes", "shoe"},
        {"thanks for the meal", "thank"},
        {"get off the bus", "bus"}, // the last of the longest: what the phrase is about
        {"children play", "child"},
        {"went home", "home"}, // went shares no beginning with go
        {"went", "went"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeywordWords(c.keyword, Forms()).ScanWord(), c.scan) << c.keyword;
    EXPECT_EQ(KeywordWords("a little", Forms()).Count(), 1u);

    // The cheap look before a text is read word by word passes over none that holds them.
    EXPECT_TRUE(KeywordWords("thanks for the meal", Forms()).MayBeIn("Thank you (for the MEAL)"));
    EXPECT_TRUE(KeywordWords("went home", Forms()).MayBeIn("to go home"));
    EXPECT_TRUE(KeywordWords("it can't be helped", Forms()).MayBeIn("cannot be helped"));
    EXPECT_TRUE(KeywordWords("I am sorry", Forms()).MayBeIn("I'm sorry"));
    EXPECT_FALSE(KeywordWords("get off the bus", Forms()).MayBeIn("to get off (a train)"));
}

} // namespace
