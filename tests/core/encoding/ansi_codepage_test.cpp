// The crossing between Unicode and the program's Shift_JIS texts.
#include "core/encoding/ansi_codepage.h"

#include "tests/support/bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCodePage, TypedTextBecomesShiftJis)
{
    const struct {
        const char* name;
        const char* utf8;
        std::optional<std::string> ansi;
    } cases[] = {
        {"ascii with backslash and tilde", "a\\~", std::string("a\\~")},
        {"kana", "ねこ", Hex("82 CB 82 B1")},
        {"half-width katakana", "ｱ", Hex("B1")},
        {"wave dash as input methods type it", "〜", Hex("81 60")},
        {"fullwidth tilde", "～", Hex("81 60")},
        {"NEC circled digit", "①", Hex("87 40")},
        {"emoji has no Shift_JIS form", "😀", std::nullopt},
        {"malformed UTF-8", "\xE3\x81", std::nullopt},
        {"empty", "", std::string()},
    };
    for (const auto& c : cases) {
        const auto ansi = Utf8ToAnsi(c.utf8);
        EXPECT_EQ(ansi ? ToHex(*ansi) : "(none)", c.ansi ? ToHex(*c.ansi) : "(none)") << c.name;
    }
}

TEST(AnsiCodePage, ShownTextBecomesUnicodeAndBadBytesShowAsReplacements)
{
    EXPECT_EQ(AnsiToUtf8(Hex("82 CB 82 B1 20 63 61 74")), "ねこ cat");
    EXPECT_EQ(AnsiToUtf8(Hex("61 FF 62")),
        "a\xEF\xBF\xBD"
        "b");
    EXPECT_EQ(AnsiToUtf8(Hex("61 82")), "a\xEF\xBF\xBD") << "a lead byte at the end";
}

TEST(AnsiCodePage, UntypableCharactersBecomeQuestionMarksWhenLossy)
{
    EXPECT_EQ(Utf8ToAnsiLossy("a😀ね〜"), "a?" + Hex("82 CB 81 60"));
}

TEST(AnsiCodePage, CharacterStartsFollowWhatIsShown)
{
    const struct {
        const char* name;
        std::string ansi;
        std::vector<std::size_t> starts;
    } cases[] = {
        {"ascii and kana", Hex("61 82 CB 62"), {0, 1, 3}},
        {"half-width kana is one byte", Hex("B1 B2"), {0, 1}},
        {"a bad byte shows as one replacement", Hex("61 FF 62"), {0, 1, 2}},
        {"a lead byte before no trail shows alone", Hex("82 20 61"), {0, 1, 2}},
        {"a lead byte at the end", Hex("61 82"), {0, 1}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiCharacterStarts(c.ansi), c.starts) << c.name;
        // One start for each character shown.
        std::size_t shown = 0;
        for (const unsigned char u : AnsiToUtf8(c.ansi)) shown += (u & 0xC0) != 0x80;
        EXPECT_EQ(shown, c.starts.size()) << c.name;
    }
}

} // namespace
