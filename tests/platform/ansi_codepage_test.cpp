// The crossing between Unicode and the program's Shift_JIS texts.
#include "ansi_codepage.h"

#include "bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCodePage, TypedTextBecomesShiftJis)
{
    const struct {
        const char* name;
        const char* utf8;
        // An empty optional means the conversion is refused, which differs from the empty string
        // that empty input gives.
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
        // An assertion that ends the test, because the comparison below dereferences both
        // optionals.
        ASSERT_EQ(ansi.has_value(), c.ansi.has_value()) << c.name;
        if (ansi) {
            EXPECT_EQ(ToHex(*ansi), ToHex(*c.ansi)) << c.name;
        }
    }
}

TEST(AnsiCodePage, ShownTextBecomesUnicodeAndBadBytesShowAsReplacements)
{
    EXPECT_EQ(AnsiToUtf8(Hex("82 CB 82 B1 20 63 61 74")), "ねこ cat");
    // FF becomes one U+FFFD and the b after it survives. The literal is split because b is a hex
    // digit and would otherwise be read into the \xBD escape.
    EXPECT_EQ(AnsiToUtf8(Hex("61 FF 62")), "a\xEF\xBF\xBD" "b");
    // 82 opens a two-byte character, so without a second byte it becomes one U+FFFD.
    EXPECT_EQ(AnsiToUtf8(Hex("61 82")), "a\xEF\xBF\xBD") << "a lead byte at the end";
}

} // namespace
