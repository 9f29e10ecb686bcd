// Cleaning a keyword for the ranked search.
#include "core/search/cleaned_keyword.h"

#include "core/encoding/euc_characters.h"
#include "core/search/data_texts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr char FullWidthSpace[] = "\xA1\xA1";

unsigned char Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The cells of row 0xA3 that hold ０-９, Ａ-Ｚ and ａ-ｚ, 0x80 above their ASCII.
bool IsAlphanumericCell(unsigned char cell)
{
    return (cell >= 0xB0 && cell <= 0xB9) || (cell >= 0xC1 && cell <= 0xDA) || (cell >= 0xE1 && cell <= 0xFA);
}

// Half-width katakana 0x8E 0xA1-0xDF (｡ to ﾟ) as their full-width characters, in
// order; the last two are the sound marks, which join the kana before them. 0x8E
// with a byte above 0xDF is a character of no table, kept as it is.
const std::vector<std::string>& HalfWidthKatakana()
{
    static const auto table = [] {
        constexpr std::string_view fullWidth
            = "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
              "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
        std::vector<std::string> read;
        for (std::size_t i = 0; i < fullWidth.size(); i += 3) read.push_back(DataEuc(fullWidth.substr(i, 3)));
        return read;
    }();
    return table;
}

// The katakana (cell of row 0xA5) a sound mark turns cell into, or 0.
unsigned char Voiced(unsigned char cell, bool semi)
{
    constexpr unsigned char U = 0xA6, Vu = 0xF4, Ha = 0xCF, Ho = 0xDB;
    if (semi) return cell >= Ha && cell <= Ho && (cell - Ha) % 3 == 0 ? static_cast<unsigned char>(cell + 2) : 0;
    if (cell == U) return Vu;
    // カ (0xAB) to ト (0xC8) have their voiced kana next to them, but for ッ (0xC3),
    // which has none, and ツ after it; ハ to ホ every third.
    if (cell >= 0xAB && cell <= 0xC2) return (cell - 0xAB) % 2 == 0 ? static_cast<unsigned char>(cell + 1) : 0;
    if (cell >= 0xC4 && cell <= 0xC8) return (cell - 0xC4) % 2 == 0 ? static_cast<unsigned char>(cell + 1) : 0;
    if (cell >= Ha && cell <= Ho) return (cell - Ha) % 3 == 0 ? static_cast<unsigned char>(cell + 1) : 0;
    return 0;
}

// The full-width punctuation of JIS X 0208 that has an ASCII form, and that form.
const std::vector<std::pair<std::string, char>>& FullWidthPunctuation()
{
    static const auto table = [] {
        constexpr std::string_view fullWidth = "！＃＄％＆（）＊＋，－．／：；＜＝＞？＠［＼］＾＿｀｛｜｝";
        constexpr std::string_view ascii = "!#$%&()*+,-./:;<=>?@[\\]^_`{|}";
        std::vector<std::pair<std::string, char>> read;
        for (std::size_t i = 0; i < ascii.size(); ++i) read.emplace_back(DataEuc(fullWidth.substr(i * 3, 3)), ascii[i]);
        return read;
    }();
    return table;
}

// What may stand around a word without belonging to it.
const std::vector<std::string>& Surrounding()
{
    static const auto table = [] {
        constexpr std::string_view marks = "「」『』【】〔〕〈〉《》“”‘’、。・…‥〜";
        std::vector<std::string> read;
        for (std::size_t i = 0; i < marks.size(); i += 3) read.push_back(DataEuc(marks.substr(i, 3)));
        return read;
    }();
    return table;
}

bool IsSurroundingAscii(char c)
{
    return static_cast<unsigned char>(c) <= 0x20 || std::string_view("()[]{}<>\"'.,!?:;`").find(c) != std::string_view::npos;
}

// The length of the character at the front of text that may stand around a word, or
// 0. A long mark there lengthens nothing: it is a dash.
std::size_t SurroundingAtFront(std::string_view text)
{
    if (IsSurroundingAscii(text.front())) return 1;
    for (const std::string& mark : Surrounding())
        if (text.starts_with(mark)) return mark.size();
    return text.starts_with("\xA1\xBC") ? 2 : 0;
}

std::size_t SurroundingAtBack(std::string_view text)
{
    if (IsSurroundingAscii(text.back())) return 1;
    for (const std::string& mark : Surrounding())
        if (text.ends_with(mark) && CharacterBoundaries(text).IsWholeCharacters(text.size() - mark.size(), mark.size()))
            return mark.size();
    return 0;
}

} // namespace

std::string CleanedKeyword(std::string_view keyword)
{
    std::string text;
    text.reserve(keyword.size());
    std::size_t last = 0; // where the last character put into text begins
    for (std::size_t i = 0; i < keyword.size();) {
        const std::size_t length = EucCharacterLength(keyword, i);
        const std::string_view character = keyword.substr(i, length);
        i += length;
        const bool katakanaBefore = text.size() == last + 2 && Byte(text, last) == 0xA5;
        last = text.size();
        if (character == FullWidthSpace) {
            text += ' ';
        } else if (length == 2 && Byte(character, 0) == 0x8E && Byte(character, 1) <= 0xDF) {
            const unsigned char cell = Byte(character, 1);
            const unsigned char voiced = cell >= 0xDE && katakanaBefore ? Voiced(Byte(text, last - 1), cell == 0xDF) : 0;
            if (voiced != 0) {
                text.back() = static_cast<char>(voiced);
                last -= 2;
            } else {
                text += HalfWidthKatakana()[cell - 0xA1];
            }
        } else if (length == 2 && Byte(character, 0) == 0xA3 && IsAlphanumericCell(Byte(character, 1))) {
            text += static_cast<char>(Byte(character, 1) - 0x80); // ０-９, Ａ-Ｚ, ａ-ｚ
        } else {
            const auto ascii = std::find_if(FullWidthPunctuation().begin(), FullWidthPunctuation().end(),
                [&](const auto& pair) { return pair.first == character; });
            if (ascii != FullWidthPunctuation().end())
                text += ascii->second;
            else
                text += character;
        }
    }
    std::string_view word = text;
    while (!word.empty()) {
        if (const std::size_t front = SurroundingAtFront(word)) {
            word.remove_prefix(front);
        } else if (const std::size_t back = SurroundingAtBack(word)) {
            word.remove_suffix(back);
        } else {
            break;
        }
    }
    return std::string(word);
}

bool IsBlankKeyword(std::string_view keyword)
{
    for (std::size_t i = 0; i < keyword.size();) {
        if (keyword.substr(i).starts_with(FullWidthSpace)) {
            i += 2;
        } else if (Byte(keyword, i) <= 0x20) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}
