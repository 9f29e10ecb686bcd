// The crossing between Unicode and the program's Shift_JIS texts.
#include "core/encoding/ansi_codepage.h"

#include "tests/support/bytes.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <random>

#include <iconv.h>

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
        // A text that cannot be converted shows as (none), which keeps it apart from the empty
        // text, whose conversion succeeds with no bytes.
        const auto ansi = Utf8ToAnsi(c.utf8);
        EXPECT_EQ(ansi ? ToHex(*ansi) : "(none)", c.ansi ? ToHex(*c.ansi) : "(none)") << c.name;
    }
}

TEST(AnsiCodePage, ShownTextBecomesUnicodeAndBadBytesShowAsReplacements)
{
    EXPECT_EQ(AnsiToUtf8(Hex("82 CB 82 B1 20 63 61 74")), "ねこ cat");
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_EQ(AnsiToUtf8(Hex("61 FF 62")),
        "a\xEF\xBF\xBD"
        "b");
    EXPECT_EQ(AnsiToUtf8(Hex("61 82")), "a\xEF\xBF\xBD") << "a lead byte at the end";
}

// glibc's iconv straight: as much as converts, then U+FFFD for the byte where it
// stopped, and on from the next byte.
std::string IconvReference(std::string_view ansi)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out;
    while (!ansi.empty()) {
        char buffer[4096];
        // iconv takes a pointer to non-const char, though it only reads the input.
        auto* in = const_cast<char*>(ansi.data());
        std::size_t inLeft = ansi.size();
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        // iconv has moved in past what it converted, so the rest begins at the byte where it
        // stopped.
        ansi = std::string_view(in, inLeft);
        // E2BIG only means that the buffer is full, and the next round goes on. Other errors mean
        // a bad byte or a character cut off at the end: for 61 82 the "a" is converted, then 82
        // becomes U+FFFD.
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD";
            // Only one byte is given up, so the byte after a bad lead is read afresh and may stand
            // for itself.
            ansi.remove_prefix(1);
            // A call without buffers puts the converter back into its initial state before it goes
            // on.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

TEST(AnsiCodePage, ShownTextAgreesWithIconvOnArbitraryBytes)
{
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(932);
    // Lead bytes, second bytes of every kind, single-byte kana and the bytes that
    // make nothing, mixed thickly.
    const std::string alphabet = Hex("81 82 87 88 9F E0 EA EF F0 FC 40 7E 7F 80 A0 A1 DF FD FE FF 0A 41 5C");
    for (int round = 0; round < 20000; ++round) {
        // Up to 12 bytes drawn from an alphabet of 23: short enough to read in a failure, and
        // often ending in a lead byte.
        std::string text(std::uniform_int_distribution<std::size_t>(0, 12)(random), '\0');
        for (char& c : text) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        ASSERT_EQ(ToHex(AnsiToUtf8(text)), ToHex(IconvReference(text))) << ToHex(text);
    }
}

} // namespace
