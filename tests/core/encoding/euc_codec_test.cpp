// The EUC-JP codec held against glibc's iconv: every character both ways, the texts a
// person meets, and the real dictionary record by record.
#include "core/encoding/euc_codec.h"

#include "core/encoding/jeuc.h"
#include "core/encoding/utf8_characters.h"
#include "tests/support/bytes.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// U+FFFD in UTF-8, which the decoder is expected to write where the bytes make no character.
const std::string Replacement = "\xEF\xBF\xBD";

std::u16string Utf16Of(char32_t code)
{
    if (code < 0x10000) return std::u16string(1, static_cast<char16_t>(code));
    // Above U+FFFF the code is split into two halves of ten bits. For U+1F600 the rest is 0xF600:
    // its upper bits 0x3D give 0xD83D, its lower bits 0x200 give 0xDE00. A surrogate passed in
    // would come back as a single unit, so the sweep over code points skips them.
    code -= 0x10000;
    return {static_cast<char16_t>(0xD800 | code >> 10), static_cast<char16_t>(0xDC00 | (code & 0x3FF))};
}

// UTF-16 as UTF-8, unit by unit, pairs joined; enough for what the decoder writes.
std::string Utf8FromUtf16(std::u16string_view utf16)
{
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        // A high surrogate is joined with whatever unit follows, without a check that it is a low
        // one; ++i then keeps that unit from being written again. 0xD83D and 0xDE00 give 0x10000 +
        // (0x3D << 10 | 0x200) = 0x1F600.
        char32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size())
            code = 0x10000 + ((code - 0xD800) << 10 | (utf16[++i] - 0xDC00));
        out += Utf8Of(code);
    }
    return out;
}

// The code point of one UTF-8 character.
char32_t CodePointOf(std::string_view utf8)
{
    // Needs one whole, well-formed character, never an empty view. The lead is made unsigned
    // first, as a negative char would pass for ASCII in the test below. For E3 80 9C the lead
    // leaves 3, and the two trails make it 0xC0 and then 0x301C.
    const auto lead = static_cast<unsigned char>(utf8[0]);
    char32_t code = lead < 0x80 ? lead : lead < 0xE0 ? lead & 0x1F : lead < 0xF0 ? lead & 0x0F : lead & 0x07;
    for (const unsigned char b : utf8.substr(1)) code = code << 6 | (b & 0x3F);
    return code;
}

// "(none)" keeps a refused text apart from one that encodes to no bytes at all, and comparing the
// shown forms makes a failure print as hex.
std::string Shown(const std::optional<std::string>& bytes) { return bytes ? ToHex(*bytes) : "(none)"; }

// Differences found in a sweep, reported with the first few of them: a broken table
// must not bury the log under a million lines.
class Differences {
public:
    void Add(std::string what)
    {
        // The count is compared before it grows, so the first 12 differences are kept as text and
        // the later ones are only counted.
        if (FCount++ < 12) FFirst += "\n  " + what;
    }
    bool None() const { return FCount == 0; }
    std::string Report() const { return std::to_string(FCount) + " differ, among them:" + FFirst; }

private:
    std::size_t FCount = 0;
    std::string FFirst;
};

// Every unit EucCharacterLength knows: each byte alone, 0x8E with each trail, each
// lead with each trail, 0x8F with each pair of trails.
std::vector<std::string> EveryUnit()
{
    // That is 256 single bytes, 94 units with 0x8E, 110 leads with 94 trails each and 94 times 94
    // units with 0x8F, 19526 in all. 0xA0 starts no two-byte unit and appears only among the
    // single bytes.
    std::vector<std::string> units;
    const auto add = [&](std::initializer_list<int> bytes) {
        std::string unit;
        for (const int b : bytes) unit += static_cast<char>(b);
        units.push_back(unit);
    };
    for (int b = 0; b <= 0xFF; ++b) add({b});
    for (int t = 0xA1; t <= 0xFE; ++t) add({0x8E, t});
    for (int lead = 0x90; lead <= 0xFE; ++lead)
        if (lead != 0xA0)
            for (int t = 0xA1; t <= 0xFE; ++t) add({lead, t});
    for (int t1 = 0xA1; t1 <= 0xFE; ++t1)
        for (int t2 = 0xA1; t2 <= 0xFE; ++t2) add({0x8F, t1, t2});
    return units;
}

TEST(EucCodec, EveryUnitDecodesAsIconvReadsIt)
{
    Iconv fromEuc("UTF-8", "EUC-JP");
    Differences differences;
    for (const std::string& unit : EveryUnit()) {
        // Where iconv refuses a unit, one replacement is expected for the whole of it, whether it
        // is one, two or three bytes long.
        const std::string expected = fromEuc(unit).value_or(Replacement);
        const EucCharacter character = DecodeEucCharacter(unit, 0);
        // The unit must also end where it should: the ASCII after it survives.
        const std::string decoded = EucToUtf8(unit + "A");
        const std::string decoded16 = Utf8FromUtf16(EucToUtf16(unit + "A"));
        // The decoder for single characters and the one for UTF-8 text are each held against
        // iconv, the UTF-16 one against the UTF-8 result. The "A" is no trail byte, so a lone lead
        // that swallowed it would show up here.
        if (character.length != unit.size() || Utf8Of(character.code) != expected || decoded != expected + "A"
            || decoded16 != decoded)
            differences.Add(ToHex(unit) + ": iconv " + ToHex(expected) + ", ours " + ToHex(Utf8Of(character.code)) + " of "
                + std::to_string(character.length) + " bytes, UTF-8 " + ToHex(decoded) + ", UTF-16 " + ToHex(decoded16));
    }
    EXPECT_TRUE(differences.None()) << differences.Report();
}

// The JIS X 0208 characters that code page 932 gives other code points, found as the
// codec's generator finds them: iconv's CP932 on the Shift_JIS form against its EUC-JP
// on the EUC form. Code page 932's code point -> the EUC-JP bytes.
std::map<char32_t, std::string> Cp932Forms()
{
    Iconv fromEuc("UTF-8", "EUC-JP");
    Iconv fromCp932("UTF-8", "CP932");
    std::map<char32_t, std::string> forms;
    for (int lead = 0xA1; lead <= 0xFE; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const std::string euc{static_cast<char>(lead), static_cast<char>(trail)};
            // EucToJis takes the first byte in the low half, as a little-endian load would give
            // it, while the Shift_JIS result has its first byte in the high half. The wave dash A1
            // C1 goes in as 0xC1A1 and comes out as 0x8160.
            const std::uint16_t sjis = JisToSjis(EucToJis(static_cast<std::uint16_t>(trail << 8 | lead)));
            const auto fromEucForm = fromEuc(euc);
            const auto fromSjisForm = fromCp932(std::string{static_cast<char>(sjis >> 8), static_cast<char>(sjis & 0xFF)});
            // A cell counts only if both converters know it and disagree. For A1 C1 iconv's EUC-JP
            // gives U+301C and its CP932 gives U+FF5E, so U+FF5E is entered with the bytes A1 C1.
            if (!fromEucForm || !fromSjisForm || *fromEucForm == *fromSjisForm) continue;
            forms[CodePointOf(*fromSjisForm)] = euc;
        }
    return forms;
}

TEST(EucCodec, EveryCodePointEncodesAsIconvWritesIt)
{
    const auto cp932Forms = Cp932Forms();
    // With an empty map the sweep would quietly check plain iconv behaviour and expect nothing of
    // the code page 932 forms.
    ASSERT_FALSE(cp932Forms.empty());
    Iconv toEuc("EUC-JP", "UTF-8");
    Differences differences;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates are not characters and have no well-formed UTF-8. Without these 2048 the
        // sweep covers 1112064 code points.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        const std::string utf8 = Utf8Of(code);
        const auto form = cp932Forms.find(code);
        // The code page 932 form goes before iconv's own answer, because iconv may know the same
        // character as a different one in JIS X 0212. Where iconv has no form either, the codec
        // must return nothing as well.
        const auto expected = form != cp932Forms.end() ? std::optional(form->second) : toEuc(utf8);
        const auto ours = Utf8ToEuc(utf8);
        const auto ours16 = Utf16ToEuc(Utf16Of(code));
        if (ours != expected || ours16 != ours)
            differences.Add(Utf8Of(code) + " (" + ToHex(utf8) + "): expected " + Shown(expected) + ", from UTF-8 " + Shown(ours)
                + ", from UTF-16 " + Shown(ours16));
    }
    EXPECT_TRUE(differences.None()) << differences.Report();
}

TEST(EucCodec, TextsAPersonMeetsDecode)
{
    // The cases separate two kinds of bad input. A complete unit with no character, such as A2 AF,
    // becomes one replacement; a lead whose trails are missing does not take the following ASCII
    // with it, and the bytes of 8F A2 then show one by one.
    const struct {
        const char* name;
        std::string euc;
        std::string utf8;
    } cases[] = {
        {"Tōkaidō: ō is JIS X 0212", Hex("54 8F AB D7 6B 61 69 64 8F AB D7"), "Tōkaidō"},
        {"café: é is JIS X 0212", Hex("63 61 66 8F AB B1"), "café"},
        {"kanji", Hex("C5 EC B3 A4 C6 BB"), "東海道"},
        {"half-width katakana", Hex("8E B1 8E DD"), "ｱﾝ"},
        {"wave dash as EUC-JP reads it", Hex("A1 C1"), "〜"},
        {"JIS X 0212 tilde", Hex("8F A2 B7"), "～"},
        {"a lone lead byte at the end", Hex("61 A4"), "a" + Replacement},
        {"a lead byte before ASCII keeps the ASCII", Hex("A4 41"), Replacement + "A"},
        {"0x8F with one trail: both show, the ASCII stays", Hex("8F A2 41"), Replacement + Replacement + "A"},
        {"0xFF", Hex("FF 41"), Replacement + "A"},
        {"a cell of JIS X 0208 with no character is one replacement", Hex("A2 AF 41"), Replacement + "A"},
        {"0x90-0x9F with a trail is one unit and no character", Hex("90 A1 41"), Replacement + "A"},
        {"0x90-0x9F alone is a C1 control", Hex("90 41"),
            "\xC2\x90"
            "A"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToHex(EucToUtf8(c.euc)), ToHex(c.utf8)) << c.name;
        EXPECT_EQ(ToHex(Utf8FromUtf16(EucToUtf16(c.euc))), ToHex(c.utf8)) << c.name;
    }
}

// Long texts are decoded a piece at a time: characters that straddle the pieces' ends
// at every offset, and texts that grow three times their size, come out whole.
TEST(EucCodec, LongTextsDecodeWhole)
{
    Iconv fromEuc("UTF-8", "EUC-JP");
    std::string mixed;
    while (mixed.size() < 50000) mixed += Hex("78 C5 EC 8F AB D7 8E B1 79 7A"); // x東ōｱyz, ten bytes
    // U+FFFD takes three bytes in UTF-8, so these 30000 bytes grow to 90000, and an output buffer
    // sized by the input would be too small.
    const std::string lonely(30000, '\xFF');
    std::string lonelyShown;
    for (std::size_t i = 0; i < lonely.size(); ++i) lonelyShown += Replacement;
    const struct {
        const char* name;
        std::string euc;
        std::string utf8;
    } cases[] = {
        {"characters across the pieces' ends", mixed, *fromEuc(mixed)},
        {"a lead byte at the end of a long text", mixed + "\xA4", *fromEuc(mixed) + Replacement},
        {"bytes that each become U+FFFD", lonely, lonelyShown},
    };
    for (const auto& c : cases) {
        // Compared inside EXPECT_TRUE, so that a failure prints the case's name and not tens of
        // thousands of bytes of text.
        EXPECT_TRUE(EucToUtf8(c.euc) == c.utf8) << c.name;
        EXPECT_TRUE(Utf8FromUtf16(EucToUtf16(c.euc)) == c.utf8) << c.name;
    }
}

TEST(EucCodec, AppendingKeepsWhatIsThere)
{
    // Both outputs start with an "x" that must still be in front afterwards: the Append functions
    // add to the caller's string, where one that assigned would lose it.
    std::string utf8 = "x";
    AppendEucAsUtf8(Hex("A4 CD"), utf8);
    EXPECT_EQ(utf8, "xね");
    std::u16string utf16 = u"x";
    AppendEucAsUtf16(Hex("A4 CD"), utf16);
    EXPECT_EQ(utf16, u"xね");
}

TEST(EucCodec, TypedTextEncodes)
{
    // Ill-formed UTF-8 refuses the whole text, even when a good part comes before it, as in
    // "a\x80". The overlong forms C0 AF and E0 80 AF would both come to a slash if their bits were
    // simply put together. The wave dash and the fullwidth tilde share A1 C1, so encoding and
    // decoding again does not always give back what was typed.
    const struct {
        const char* name;
        std::string utf8;
        std::optional<std::string> euc;
    } cases[] = {
        {"Tōkaidō", "Tōkaidō", Hex("54 8F AB D7 6B 61 69 64 8F AB D7")},
        {"café", "café", Hex("63 61 66 8F AB B1")},
        {"half-width katakana", "ｱﾝ", Hex("8E B1 8E DD")},
        {"wave dash as EUC-JP reads it", "〜", Hex("A1 C1")},
        // glibc alone would give the JIS X 0212 tilde, 8F A2 B7, which no record holds.
        {"fullwidth tilde as code page 932 input methods type it", "～", Hex("A1 C1")},
        {"minus sign", "−", Hex("A1 DD")},
        {"fullwidth hyphen-minus", "－", Hex("A1 DD")},
        {"emoji has no EUC-JP form", "😀", std::nullopt},
        {"a tag character is dropped, as glibc drops it", "a\xF3\xA0\x80\x81", std::string("a")},
        {"overlong slash", "\xC0\xAF", std::nullopt},
        {"overlong three bytes", "\xE0\x80\xAF", std::nullopt},
        {"lone surrogate", "\xED\xA0\x80", std::nullopt},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        {"cut sequence", "\xE3\x81", std::nullopt},
        {"stray continuation byte", "a\x80", std::nullopt},
        {"empty", "", std::string()},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(Utf8ToEuc(c.utf8)), Shown(c.euc)) << c.name;
}

TEST(EucCodec, TypedUtf16Encodes)
{
    const struct {
        const char* name;
        std::u16string utf16;
        std::optional<std::string> euc;
    } cases[] = {
        {"kana", u"ねこ", Hex("A4 CD A4 B3")},
        {"both forms of the wave dash", u"〜～", Hex("A1 C1 A1 C1")},
        {"a pair with no EUC-JP form", u"😀", std::nullopt},
        {"high surrogate at the end", u"a\xD83D", std::nullopt},
        {"high surrogate before a letter",
            u"\xD83D"
            u"a",
            std::nullopt},
        {"low surrogate alone",
            u"\xDE00"
            u"a",
            std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(Utf16ToEuc(c.utf16)), Shown(c.euc)) << c.name;
}

TEST(EucCodec, ASubstituteStandsForWhatEucJpCannotHoldAndOnlyThat)
{
    // The substitute is counted by character, not by byte or unit: the emoji is four bytes of
    // UTF-8 or two units of UTF-16 and still becomes a single 7F. It replaces only well-formed
    // characters without a form, so an emoji followed by ill-formed bytes is refused as a whole.
    const struct {
        const char* name;
        std::string utf8;
        std::optional<std::string> euc;
    } cases[] = {
        {"emoji after a word", "猫😀", Hex("C7 AD 7F")},
        {"no-break and zero-width spaces",
            "\xC2\xA0"
            "a\xE2\x80\x8B",
            Hex("7F 61 7F")},
        {"a character that has a form keeps it", "★", Hex("A1 FA")},
        {"a tag character is still dropped", "a\xF3\xA0\x80\x81", std::string("a")},
        {"ill-formed text is still refused", "😀\xC0\xAF", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(Utf8ToEuc(c.utf8, '\x7F')), Shown(c.euc)) << c.name;
    EXPECT_EQ(Shown(Utf16ToEuc(u"猫😀", '\x7F')), Shown(Hex("C7 AD 7F"))) << "a surrogate pair is one character";
    EXPECT_EQ(Utf16ToEuc(u"\xD83D", '\x7F'), std::nullopt) << "an unpaired surrogate is refused";
}

TEST(EucCodec, EveryRecordOfTheRealDictionaryDecodesAsIconvReadsIt)
{
    const std::string path = QUILLMERE_REAL_DICTIONARY;
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "the real dictionary " << path << " is not installed (Debian package edict)";
    std::ifstream file(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(content.empty());
    Iconv fromEuc("UTF-8", "EUC-JP");
    Differences differences;
    std::size_t number = 0;
    // The number starts at 0, so the first record is reported as record 0. After a final line end,
    // start equals the size and the loop stops without an empty record.
    for (std::size_t start = 0; start < content.size(); ++number) {
        // find gives npos when the last record has no line end, and min turns that into the end of
        // the content; start then passes the size and the loop is over.
        const std::size_t end = std::min(content.find('\n', start), content.size());
        const std::string_view record = std::string_view(content).substr(start, end - start);
        start = end + 1;
        const auto expected = fromEuc(record);
        const std::string ours = EucToUtf8(record);
        const std::string ours16 = Utf8FromUtf16(EucToUtf16(record));
        // Unlike in the sweep over units, a refusal by iconv counts as a difference here, since
        // each record is expected to be well-formed EUC-JP.
        if (!expected || ours != *expected || ours16 != ours)
            differences.Add("record " + std::to_string(number) + ": iconv " + (expected ? *expected : "(refused)") + ", ours "
                + ours + ", from UTF-16 " + ours16);
    }
    EXPECT_TRUE(differences.None()) << differences.Report();
}

} // namespace
