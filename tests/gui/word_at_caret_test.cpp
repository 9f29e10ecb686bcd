// The word at the caret of a result line.
#include "gui/word_at_caret.h"

#include "tests/support/encodings.h"

#include <gtest/gtest.h>

namespace {

TEST(WordAtCaret, TakesTheWordAroundTheCaret)
{
    const std::string line = Sjis("[000001] 猫 [ねこ] /(n) cat/");
    const std::size_t cat = line.find("cat/");
    const struct {
        const char* name;
        std::size_t caret;
        std::string word;
    } cases[] = {
        {"after the first byte of cat/", cat + 1, "cat/"},
        {"at the end of cat/", cat + 4, "cat/"},
        {"just after the space before cat/: the space counts", cat, "/(n) cat/"},
        {"at the start of the line", 0, "[000001]"},
        {"inside a kanji word", line.find(Sjis("猫")) + 2, Sjis("猫")},
        {"inside the reading", line.find(Sjis("こ")), Sjis("[ねこ]")},
    };
    for (const auto& c : cases) EXPECT_EQ(WordAtCaret(line, c.caret), c.word) << c.name;
}

TEST(WordAtCaret, EdgesOfTheLine)
{
    EXPECT_EQ(WordAtCaret("", 0), "");
    EXPECT_EQ(WordAtCaret(" cat", 0), "") << "a delimiter at the start";
    EXPECT_EQ(WordAtCaret("a\tb", 1), "a") << "TAB is a delimiter";
    EXPECT_EQ(WordAtCaret("a\r\nb", 3), "\nb") << "CR and LF are delimiters";
    EXPECT_EQ(WordAtCaret("x /y", 4), "/y");
    EXPECT_THROW(WordAtCaret("cat", 4), std::out_of_range);
}

} // namespace
