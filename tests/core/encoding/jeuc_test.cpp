// Shift_JIS <-> EUC-JP conversion: the worked examples, every JIS X 0208 code against
// glibc's converters, the single-byte rows, and arbitrary bytes.
#include "core/encoding/jeuc.h"

#include "tests/support/bytes.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <random>

namespace {

struct BothWays {
    const char* name;
    const char* sjis;
    const char* euc;
};

const BothWays kBothWays[] = {
    {"empty", "", ""},
    {"ascii cat", "63 61 74", "63 61 74"},
    {"kana neko", "82 CB 82 B1", "A4 CD A4 B3"},
    {"kanji nihon", "93 FA 96 7B", "C6 FC CB DC"},
    {"kanji jisho", "8E AB 8F 91", "BC AD BD F1"},
    {"ideographic space", "81 40", "A1 A1"},
    {"mixed", "93 FA 20 61 82 CB", "C6 FC 20 61 A4 CD"},
};

TEST(Jeuc, WorkedExamplesConvertBothWays)
{
    for (const auto& row : kBothWays) {
        EXPECT_EQ(ToHex(SjisToEuc(Hex(row.sjis))), ToHex(Hex(row.euc))) << row.name;
        EXPECT_EQ(ToHex(EucToSjis(Hex(row.euc))), ToHex(Hex(row.sjis))) << row.name;
    }
}

struct OneWay {
    const char* name;
    std::string (*convert)(std::string_view);
    const char* input;
    const char* output;
};

const OneWay kOneWay[] = {
    {"half-width kana keeps its single byte", SjisToEuc, "B1", "B1"},
    {"85 20 is the ideographic space", SjisToEuc, "85 20", "A1 A1"},
    {"row 9 gives ASCII", SjisToEuc, "85 60", "41"},
    {"row 9 first cell", SjisToEuc, "85 40", "21"},
    {"row 10 gives half-width kana", SjisToEuc, "85 9F", "8E A1"},
    {"row 10 past the kana", SjisToEuc, "85 DE", "E0"},
    {"row 10 last cell", SjisToEuc, "85 FC", "FE"},
    {"lead F0 keeps itself, trail gets top bit", SjisToEuc, "F0 40", "F0 C0"},
    {"lead 80 keeps itself", SjisToEuc, "80 41", "80 C1"},
    {"lead with an ASCII second byte", SjisToEuc, "81 20", "A1 81"},
    {"second bytes 7F and 80 agree (7F)", SjisToEuc, "81 7F", "A1 E0"},
    {"second bytes 7F and 80 agree (80)", SjisToEuc, "81 80", "A1 E0"},
    {"a lead takes another lead with it", SjisToEuc, "82 82 CB", "A3 E2 CB"},
    {"bytes that never lead", SjisToEuc, "A0 FD FE FF 7F", "A0 FD FE FF 7F"},
    {"EUC half-width kana", EucToSjis, "8E B1", "B1"},
    {"EUC lead before ASCII keeps the ASCII", EucToSjis, "B0 41", "41"},
    {"EUC JIS X 0212 keeps its prefix", EucToSjis, "8F B0 A1", "8F 88 9F"},
    {"EUC lead 90 is row 0x10", EucToSjis, "90 A1", "78 9F"},
    {"EUC bytes that never lead", EucToSjis, "8F A0 FF 41", "8F A0 FF 41"},
    {"EUC kana prefix takes any byte", EucToSjis, "8E 41 42", "41 42"},
    // The choices for inputs without a settled result.
    {"lone SJIS lead at the end is kept", SjisToEuc, "61 82", "61 82"},
    {"lone EUC lead at the end is kept", EucToSjis, "61 A4", "61 A4"},
    {"lone EUC kana prefix at the end is kept", EucToSjis, "8E", "8E"},
    {"SJIS lead before a control byte keeps the control byte", SjisToEuc, "82 0A 61", "0A 61"},
    {"SJIS lead before NUL keeps the NUL", SjisToEuc, "E0 00", "00"},
    {"SJIS lead before 1E", SjisToEuc, "9F 1E", "1E"},
    {"SJIS lead before 1F is the arithmetic's", SjisToEuc, "81 1F", "A1 80"},
};

TEST(Jeuc, OneWayExamplesAndDecidedCases)
{
    for (const auto& row : kOneWay) EXPECT_EQ(ToHex(row.convert(Hex(row.input))), ToHex(Hex(row.output))) << row.name;
}

// glibc's converter as an independent oracle: the converted bytes, or nothing when it
// does not know the character.
std::optional<std::string> Iconv(const char* from, const char* to, const std::string& input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in = input;
    char out[16];
    char* inPtr = in.data();
    char* outPtr = out;
    std::size_t inLeft = in.size(), outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(outPtr - out));
}

TEST(Jeuc, EveryJisX0208CodeAgreesWithGlibc)
{
    int checked = 0;
    for (int row = 0x21; row <= 0x7E; ++row) {
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            const std::string euc{static_cast<char>(row | 0x80), static_cast<char>(cell | 0x80)};
            const std::string sjis = EucToSjis(euc);
            ASSERT_EQ(sjis.size(), 2u) << ToHex(euc);
            if (row == 0x29 || row == 0x2A) {
                // Rows 9 and 10 hold no JIS X 0208 characters; they carry single bytes back.
                const std::string back = SjisToEuc(sjis);
                const std::string expected = row == 0x29 ? std::string(1, static_cast<char>(cell))
                    : cell + 0x80 <= 0xDF                ? std::string{'\x8E', static_cast<char>(cell + 0x80)}
                                                         : std::string(1, static_cast<char>(cell + 0x80));
                EXPECT_EQ(ToHex(back), ToHex(expected)) << ToHex(euc);
                continue;
            }
            EXPECT_EQ(ToHex(SjisToEuc(sjis)), ToHex(euc)) << "round trip of " << ToHex(euc);
            const auto oracleSjis = Iconv("EUC-JP", "SHIFT_JIS", euc);
            if (!oracleSjis) continue; // not a character of the standard: the round trip above holds
            EXPECT_EQ(ToHex(sjis), ToHex(*oracleSjis)) << "EUC-JP " << ToHex(euc);
            const auto oracleEuc = Iconv("SHIFT_JIS", "EUC-JP", *oracleSjis);
            ASSERT_TRUE(oracleEuc.has_value());
            EXPECT_EQ(ToHex(SjisToEuc(*oracleSjis)), ToHex(*oracleEuc)) << "Shift_JIS " << ToHex(*oracleSjis);
            ++checked;
        }
    }
    // JIS X 0208 defines 6879 characters; the oracle must really have been asked.
    EXPECT_GE(checked, 6879);
}

// The reference cuts the text into characters by the lead-byte rule alone (a lead
// byte takes the next byte with it, whatever it is; a lead byte at the end stands
// alone) and converts each piece on its own: a whole text must convert to exactly
// the pieces' conversions, so no byte is lost, doubled or carried into the next.
std::string ByPieces(std::string_view text, bool (*isLead)(unsigned char), std::string (*convert)(std::string_view))
{
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = isLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        result += convert(text.substr(i, length));
        i += length;
    }
    return result;
}

bool SjisLead(unsigned char b) { return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool EucLead(unsigned char b) { return b == 0x8E || (b >= 0x90 && b <= 0x9F) || (b >= 0xA1 && b <= 0xFE); }

TEST(Jeuc, ArbitraryBytesConvertPieceByPiece)
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 64);
    for (int i = 0; i < 20000; ++i) {
        std::string input(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : input) c = static_cast<char>(byte(random));
        EXPECT_EQ(ToHex(SjisToEuc(input)), ToHex(ByPieces(input, SjisLead, SjisToEuc))) << ToHex(input);
        EXPECT_EQ(ToHex(EucToSjis(input)), ToHex(ByPieces(input, EucLead, EucToSjis))) << ToHex(input);
    }
}

} // namespace
