// The word at the caret of a result line.
#include "gui/word_at_caret.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// Both sides of the comparison become UTF-8 bytes, matching the narrow literals in the table.
std::string Utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

TEST(WordAtCaret, TakesTheWordAroundTheCaret)
{
    const std::u16string line = u"[000001] 猫 [ねこ] /(n) cat/ 東海道 [Tōkaidō]";
    // The index of the letter c, so cat + 4 is the caret behind the slash, and cat itself is the
    // caret between the space and the word.
    const std::size_t cat = line.find(u"cat/");
    const struct {
        const char* name;
        std::size_t caret;
        const char* word;
    } cases[] = {
        {"after the first letter of cat/", cat + 1, "cat/"},
        {"at the end of cat/", cat + 4, "cat/"},
        {"just after the space before cat/: the space counts", cat, "/(n) cat/"},
        {"at the start of the line", 0, "[000001]"},
        {"after a kanji", line.find(u"猫") + 1, "猫"},
        {"inside the reading", line.find(u"こ"), "[ねこ]"},
        {"a word beyond Shift_JIS", line.find(u"ō"), "[Tōkaidō]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8(WordAtCaret(line, c.caret)), c.word) << c.name;
}

// A caret at the start of a wrapped line, after the space the line above ends with,
// is at the start of the word seen there; one in a word cut by the wrap is in it.
TEST(WordAtCaret, AtTheStartOfAWrappedLine)
{
    const std::u16string line = u"[000001] 猫舌 [ねこじた] /(n) cat tongue/";
    const struct {
        const char* name;
        std::size_t caret;
        const char* word;
    } cases[] = {
        {"wrapped after the space before /(n)", line.find(u"/(n)"), "/(n)"},
        {"wrapped after the space before tongue/", line.find(u"tongue"), "tongue/"},
        {"wrapped inside a word too long for the line", line.find(u"じた"), "[ねこじた]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8(WordAtWrappedLineStart(line, c.caret)), c.word) << c.name;
    EXPECT_THROW(WordAtWrappedLineStart(u"cat", 4), std::out_of_range);
}

TEST(WordAtCaret, EdgesOfTheLine)
{
    EXPECT_EQ(WordAtCaret(u"", 0), u"");
    EXPECT_EQ(WordAtCaret(u" cat", 0), u"") << "a delimiter at the start";
    EXPECT_EQ(WordAtCaret(u"a\tb", 1), u"a") << "TAB is a delimiter";
    // The caret stands between LF and b. The LF just before it is taken along, and the CR before
    // that ends the word.
    EXPECT_EQ(WordAtCaret(u"a\r\nb", 3), u"\nb") << "CR and LF are delimiters";
    // Here the space is not directly before the caret, so it ends the word.
    EXPECT_EQ(WordAtCaret(u"x /y", 4), u"/y");
    // The length, 3, would still be a valid caret; 4 is past it.
    EXPECT_THROW(WordAtCaret(u"cat", 4), std::out_of_range);
}

} // namespace
