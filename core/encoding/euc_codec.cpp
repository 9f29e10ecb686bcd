// EUC-JP <-> Unicode through tables made once from glibc's EUC-JP converter
// (scripts/make-jis-tables), so that no text waits on iconv at run time.
#include "core/encoding/euc_codec.h"

#include "core/encoding/euc_characters.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr char16_t JisX0208[94 * 94] = {
#include "core/encoding/jis_x0208.inc"
};

constexpr char16_t JisX0212[94 * 94] = {
#include "core/encoding/jis_x0212.inc"
};

struct Cp932Form {
    char16_t code;
    std::uint16_t euc;
};

constexpr Cp932Form Cp932Forms[] = {
#include "core/encoding/cp932_forms.inc"
};

constexpr char32_t Replacement = 0xFFFD;
constexpr std::uint8_t FirstCell = 0xA1;
constexpr std::uint8_t LastKana = 0xDF;
constexpr char32_t KanaOffset = 0xFF61 - FirstCell; // 0x8E 0xA1 is U+FF61

std::uint8_t ByteAt(std::string_view text, std::size_t i) { return static_cast<std::uint8_t>(text[i]); }

// glibc reads the bytes 0x80-0x8D and 0x90-0x9F alone as the C1 controls of the same
// number, and writes those controls back as these bytes.
constexpr bool IsC1Byte(std::uint8_t b) { return (b >= 0x80 && b <= 0x8D) || (b >= 0x90 && b <= 0x9F); }

char32_t FromTable(const char16_t* table, std::uint8_t row, std::uint8_t cell)
{
    const char16_t code = table[(row - FirstCell) * 94 + (cell - FirstCell)];
    return code ? code : Replacement;
}

char32_t DecodeUnit(std::string_view euc, std::size_t pos, std::size_t length)
{
    const std::uint8_t lead = ByteAt(euc, pos);
    if (length == 3) return FromTable(JisX0212, ByteAt(euc, pos + 1), ByteAt(euc, pos + 2));
    if (length == 1) return lead < 0x80 || IsC1Byte(lead) ? lead : Replacement;
    const std::uint8_t trail = ByteAt(euc, pos + 1);
    if (lead == 0x8E) return trail <= LastKana ? KanaOffset + trail : Replacement;
    // 0x90-0x9F pair with a trail byte as the Shift_JIS arithmetic pairs them, but no
    // EUC-JP character begins with them.
    if (lead < FirstCell) return Replacement;
    return FromTable(JisX0208, lead, trail);
}

// Every character decoded here lies in the Basic Multilingual Plane: three bytes at most.
char* PutUtf8(char32_t code, char* at)
{
    if (code < 0x80) {
        *at++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *at++ = static_cast<char>(0xC0 | code >> 6);
        *at++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *at++ = static_cast<char>(0xE0 | code >> 12);
        *at++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *at++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return at;
}

// Decodes euc onto the end of out, where put writes a character of at most MostUnits
// units. Room for the most is made a piece of text at a time, so that the loop writes
// without checks, while a long text, which reserves the room it likely needs at once,
// never holds (or clears) that much more.
template <std::size_t MostUnits, typename Text, typename Put>
void AppendDecoded(std::string_view euc, Text& out, std::size_t likelyUnits, Put put)
{
    constexpr std::size_t Piece = 4096;
    if (euc.size() > Piece) out.reserve(out.size() + likelyUnits);
    for (std::size_t pos = 0; pos < euc.size();) {
        const std::size_t stop = std::min(euc.size(), pos + Piece);
        const std::size_t written = out.size();
        out.resize(written + MostUnits * (stop - pos));
        auto* const begin = out.data();
        auto* at = begin + written;
        // A character that begins before stop may end after it: its room was made.
        while (pos < stop) {
            const std::uint8_t b = ByteAt(euc, pos);
            if (b < 0x80) {
                *at++ = static_cast<typename Text::value_type>(b);
                ++pos;
                continue;
            }
            const std::size_t length = EucCharacterLength(euc, pos);
            at = put(DecodeUnit(euc, pos, length), at);
            pos += length;
        }
        out.resize(static_cast<std::size_t>(at - begin));
    }
}

} // namespace

EucCharacter DecodeEucCharacter(std::string_view euc, std::size_t pos)
{
    const std::size_t length = EucCharacterLength(euc, pos);
    return {DecodeUnit(euc, pos, length), length};
}

void AppendEucAsUtf8(std::string_view euc, std::string& out)
{
    // Three bytes at most, for a byte alone that becomes U+FFFD; Japanese text takes
    // one and a half times its bytes.
    AppendDecoded<3>(euc, out, euc.size() / 2 * 3, PutUtf8);
}

std::string EucToUtf8(std::string_view euc)
{
    std::string out;
    AppendEucAsUtf8(euc, out);
    return out;
}

void AppendEucAsUtf16(std::string_view euc, std::u16string& out)
{
    // One unit a character, and every character takes a byte at least.
    AppendDecoded<1>(euc, out, euc.size(), [](char32_t code, char16_t* at) {
        *at = static_cast<char16_t>(code);
        return at + 1;
    });
}

std::u16string EucToUtf16(std::string_view euc)
{
    std::u16string out;
    AppendEucAsUtf16(euc, out);
    return out;
}

namespace {

// Unicode -> EUC-JP: every form of the tables above as one number that sorts by code
// point, then by rank, with the bytes last: the code point in the high half, the rank
// in the top byte of the low half, then one to three bytes packed high byte first
// (0x8FA2B7).
constexpr std::uint64_t Form(char32_t code, std::uint32_t rank, std::uint32_t euc)
{
    return std::uint64_t{code} << 32 | rank << 24 | euc;
}

// Where two forms share a code point, the first rank wins, in glibc's order: single
// bytes, half-width katakana, JIS X 0208, then JIS X 0212. Code page 932's forms come
// before JIS X 0212, which has a TILDE of its own that glibc also calls U+FF5E: a
// person who types FULLWIDTH TILDE means the wave dash that the records hold, as the
// Shift_JIS program read it.
template <typename Visit> constexpr void ForEachForm(Visit visit)
{
    for (std::uint32_t b = 0x80; b <= 0x9F; ++b)
        if (IsC1Byte(static_cast<std::uint8_t>(b))) visit(Form(b, 0, b));
    // EUC-JP's single bytes are JIS-Roman in the standard, where 0x5C is the yen sign
    // and 0x7E the overline; glibc writes those two as those bytes.
    visit(Form(0xA5, 0, 0x5C));
    visit(Form(0x203E, 0, 0x7E));
    for (std::uint32_t cell = FirstCell; cell <= LastKana; ++cell) visit(Form(KanaOffset + cell, 1, 0x8E00 | cell));
    const auto visitTable = [&](const char16_t* table, std::uint32_t rank, std::uint32_t prefix) {
        for (std::uint32_t i = 0; i < 94 * 94; ++i)
            if (table[i]) visit(Form(table[i], rank, prefix | (FirstCell + i / 94) << 8 | (FirstCell + i % 94)));
    };
    visitTable(JisX0208, 2, 0);
    for (const Cp932Form& form : Cp932Forms) visit(Form(form.code, 3, form.euc));
    visitTable(JisX0212, 4, 0x8F0000);
}

constexpr std::size_t FormCount = [] {
    std::size_t count = 0;
    ForEachForm([&](std::uint64_t) { ++count; });
    return count;
}();

// Sorted as the program is compiled, so that encoding has nothing to prepare.
constexpr std::array<std::uint64_t, FormCount> UnicodeToEuc = [] {
    std::array<std::uint64_t, FormCount> forms{};
    std::size_t count = 0;
    ForEachForm([&](std::uint64_t form) { forms[count++] = form; });
    std::sort(forms.begin(), forms.end());
    return forms;
}();

// The EUC-JP bytes of code (not ASCII), packed, by the table; 0 when it has none.
constexpr std::uint32_t SearchEuc(char32_t code)
{
    const auto it = std::lower_bound(UnicodeToEuc.begin(), UnicodeToEuc.end(), Form(code, 0, 0));
    return it != UnicodeToEuc.end() && *it >> 32 == code ? *it & 0xFFFFFF : 0;
}

// The kana, most of what is converted (keywords, the data files read at each start),
// lie in rows 4 and 5 of JIS X 0208 in Unicode's order: found without the search.
constexpr std::uint32_t KanaEuc(char32_t code)
{
    if (code >= U'\u3041' && code <= U'\u3093') return 0xA4A1 + (code - U'\u3041');
    if (code >= U'\u30A1' && code <= U'\u30F6') return 0xA5A1 + (code - U'\u30A1');
    return 0;
}
static_assert(
    [] {
        for (char32_t code = U'\u3040'; code <= U'\u30FF'; ++code)
            if (KanaEuc(code) != 0 && KanaEuc(code) != SearchEuc(code)) return false;
        return true;
    }(),
    "the kana's rows are the table's");

// The EUC-JP bytes of code (not ASCII), packed; 0 when it has none.
std::uint32_t FindEuc(char32_t code)
{
    const std::uint32_t kana = KanaEuc(code);
    return kana != 0 ? kana : SearchEuc(code);
}

// The code point of the well-formed UTF-8 sequence at pos, stepping pos past it;
// false when the bytes there are no such sequence.
bool NextCodePoint(std::string_view utf8, std::size_t& pos, char32_t& code)
{
    const std::uint8_t lead = ByteAt(utf8, pos);
    std::size_t length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        code = lead;
        ++pos;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        smallest = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        smallest = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        smallest = 0x10000;
        code = lead & 0x07;
    } else {
        return false;
    }
    if (utf8.size() - pos < length) return false;
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = ByteAt(utf8, pos + i);
        if ((next & 0xC0) != 0x80) return false;
        code = code << 6 | (next & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    pos += length;
    return true;
}

bool NextCodePoint(std::u16string_view utf16, std::size_t& pos, char32_t& code)
{
    const char16_t unit = utf16[pos++];
    if (unit < 0xD800 || unit > 0xDFFF) {
        code = unit;
        return true;
    }
    if (unit > 0xDBFF || pos == utf16.size()) return false;
    const char16_t low = utf16[pos];
    if (low < 0xDC00 || low > 0xDFFF) return false;
    ++pos;
    code = 0x10000 + ((unit - 0xD800) << 10 | (low - 0xDC00));
    return true;
}

// substitute, when given, stands for each character that has no EUC-JP form.
template <typename Text> std::optional<std::string> ToEuc(Text text, std::optional<char> substitute = std::nullopt)
{
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t code = 0;
        if (!NextCodePoint(text, pos, code)) return std::nullopt;
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
            continue;
        }
        // Unicode's tag characters are invisible labels that glibc drops from every
        // conversion; a keyword pasted with one still finds the text it labels.
        if (code >= 0xE0000 && code <= 0xE007F) continue;
        const std::uint32_t euc = FindEuc(code);
        if (euc == 0) {
            if (!substitute) return std::nullopt;
            out.push_back(*substitute);
            continue;
        }
        if (euc > 0xFFFF) out.push_back(static_cast<char>(euc >> 16));
        if (euc > 0xFF) out.push_back(static_cast<char>(euc >> 8 & 0xFF));
        out.push_back(static_cast<char>(euc & 0xFF));
    }
    return out;
}

} // namespace

std::optional<std::string> Utf8ToEuc(std::string_view utf8) { return ToEuc(utf8); }

std::optional<std::string> Utf16ToEuc(std::u16string_view utf16) { return ToEuc(utf16); }

std::optional<std::string> Utf8ToEuc(std::string_view utf8, char substitute) { return ToEuc(utf8, substitute); }

std::optional<std::string> Utf16ToEuc(std::u16string_view utf16, char substitute) { return ToEuc(utf16, substitute); }
