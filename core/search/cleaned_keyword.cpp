// Cleaning a keyword for the ranked search and the split, and its looser forms.
#include "core/search/cleaned_keyword.h"

#include "core/encoding/euc_characters.h"
#include "core/search/data_texts.h"
#include "core/search/kana.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr char FullWidthSpace[] = "\xA1\xA1";

unsigned char Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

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

// What the cleaning knows of a cell of row 1 of JIS X 0208 (lead byte 0xA1), where
// its punctuation lies: the ASCII form of a full-width mark, and whether it may stand
// around a word without belonging to it. A table, as every character is asked about.
struct RowOneCell {
    char ascii = 0;
    bool surrounding = false;
};

constexpr unsigned char RowOne = 0xA1;

const std::array<RowOneCell, 256>& RowOneCells()
{
    static const auto table = [] {
        std::array<RowOneCell, 256> cells{};
        const auto cellOf = [](std::string_view utf8) {
            const std::string euc = DataEuc(utf8);
            if (euc.size() != 2 || static_cast<unsigned char>(euc[0]) != RowOne)
                throw std::logic_error("a mark of the cleaning is not in row 1");
            return static_cast<unsigned char>(euc[1]);
        };
        constexpr std::string_view fullWidth = "！＃＄％＆（）＊＋，－．／：；＜＝＞？＠［＼］＾＿｀｛｜｝";
        constexpr std::string_view ascii = "!#$%&()*+,-./:;<=>?@[\\]^_`{|}";
        for (std::size_t i = 0; i < ascii.size(); ++i) cells[cellOf(fullWidth.substr(i * 3, 3))].ascii = ascii[i];
        constexpr std::string_view marks = "「」『』【】〔〕〈〉《》“”‘’、。・…‥〜";
        for (std::size_t i = 0; i < marks.size(); i += 3) cells[cellOf(marks.substr(i, 3))].surrounding = true;
        return cells;
    }();
    return table;
}

bool IsSurroundingAscii(char c)
{
    return static_cast<unsigned char>(c) <= 0x20 || std::string_view("()[]{}<>\"'.,!?:;`").find(c) != std::string_view::npos;
}

bool IsSurrounding(std::string_view character)
{
    if (character.size() == 1) return IsSurroundingAscii(character.front());
    return character.size() == 2 && Byte(character, 0) == RowOne && RowOneCells()[Byte(character, 1)].surrounding;
}

constexpr std::string_view LongMark = "\xA1\xBC";
constexpr std::string_view MiddleDot = "\xA1\xA6";
constexpr std::string_view RubyOpen = "\xA1\xD4"; // 《
constexpr std::string_view RubyClose = "\xA1\xD5"; // 》
constexpr unsigned char HiraganaRow = 0xA4, KatakanaRow = 0xA5;

bool IsKanji(std::string_view character)
{
    if (character.size() == 2) return Byte(character, 0) >= 0xB0 && Byte(character, 1) >= 0xA1;
    return character.size() == 3 && Byte(character, 0) == 0x8F && Byte(character, 1) >= 0xB0;
}

bool IsKanaCharacter(std::string_view character)
{
    return (character.size() == 2 && (Byte(character, 0) == HiraganaRow || Byte(character, 0) == KatakanaRow))
        || character == LongMark;
}

// The marks of row 1 that are parts of words: ヽ ヾ ゝ ゞ 〃 仝 々 〆 〇 ー.
bool IsWordMark(std::string_view character)
{
    return character.size() == 2 && Byte(character, 0) == 0xA1 && Byte(character, 1) >= 0xB3 && Byte(character, 1) <= 0xBC;
}

bool IsJapanese(std::string_view character) { return IsKanji(character) || IsKanaCharacter(character) || IsWordMark(character); }

// Punctuation and symbols: rows 1 and 2 of JIS X 0208 (but for its space and the word
// marks), its box drawing (row 8), the circled numbers and units of code page 932's
// row 13, and JIS X 0212's row of symbols.
bool IsSymbol(std::string_view character)
{
    if (character.size() == 3) return Byte(character, 0) == 0x8F && Byte(character, 1) == 0xA2;
    if (character.size() != 2) return false;
    switch (Byte(character, 0)) {
    case 0xA1:
        return Byte(character, 1) != 0xA1 && !IsWordMark(character);
    case 0xA2:
    case 0xA8:
    case 0xAD:
        return true;
    default:
        return false;
    }
}

// Where text holds what (ASCII, letter case not counting) from pos on, or npos.
std::size_t FindFolded(std::string_view text, std::string_view what, std::size_t pos)
{
    for (std::size_t i = pos; i + what.size() <= text.size(); ++i)
        if (EqualFolded(text.substr(i, what.size()), what)) return i;
    return std::string_view::npos;
}

// Where the HTML tag (<b>, </span>, <a href="x">) that begins at pos ends, or 0: an
// ASCII letter after "<" or "</", then ASCII up to ">". The look stops at the next "<",
// so that no byte is looked at twice however many "<" a text holds.
std::size_t TagEnd(std::string_view text, std::size_t pos)
{
    std::size_t i = pos + 1;
    if (i < text.size() && text[i] == '/') ++i;
    if (i == text.size() || !IsAsciiLetter(text[i])) return 0;
    for (; i < text.size() && Byte(text, i) < 0x80 && text[i] != '<'; ++i)
        if (text[i] == '>') return i + 1;
    return 0;
}

// Whether the tag at [pos, end) opens an HTML ruby's reading or its fallback bracket
// (<rt>, <rp>): text a reader sees above a word or not at all, no part of the word.
bool OpensRubyText(std::string_view text, std::size_t pos, std::size_t end)
{
    const std::string_view tag = text.substr(pos, end - pos);
    return tag.size() >= 4 && (tag[1] | 0x20) == 'r' && ((tag[2] | 0x20) == 't' || (tag[2] | 0x20) == 'p')
        && (tag[3] == '>' || tag[3] == ' ');
}

// Where the ruby that begins at pos (《) ends, past its 》, or 0; the look stops at the
// next 《.
std::size_t RubyEnd(std::string_view text, std::size_t pos)
{
    for (std::size_t i = pos + RubyOpen.size(); i < text.size(); i += EucCharacterLength(text, i)) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(RubyClose)) return i + RubyClose.size();
        if (rest.starts_with(RubyOpen)) return 0;
    }
    return 0;
}

// Where the reading in brackets that begins at pos ("(いぬ)") ends, past its ")", or 0:
// kana only, at least one.
std::size_t ReadingEnd(std::string_view text, std::size_t pos)
{
    std::size_t i = pos + 1;
    while (i < text.size()) {
        const std::size_t length = EucCharacterLength(text, i);
        if (!IsKanaCharacter(text.substr(i, length))) break;
        i += length;
    }
    return i > pos + 1 && i < text.size() && text[i] == ')' ? i + 1 : 0;
}

// text (widths made one already) without the marks of a pasted text that are no part
// of its words: HTML tags, ruby and the ruby's ｜, a reading in brackets after a
// kanji, a hashtag's mark.
std::string WithoutMarkup(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    std::string_view before; // the last character kept
    std::size_t unclosedFrom = 0; // past here no ruby text is closed
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = EucCharacterLength(text, i);
        const std::string_view character = text.substr(i, length);
        const bool japaneseAfter = i + length < text.size() && Byte(text, i + length) >= 0x80;
        std::size_t end = 0;
        if (character == "<") {
            end = TagEnd(text, i);
            // The reading runs to its closing tag; with none, only the tag goes. Once no
            // closing tag is found, none is looked for again: each byte is read once.
            if (end != 0 && OpensRubyText(text, i, end) && end > unclosedFrom) {
                const std::string closing = std::string("</") + text[i + 1] + text[i + 2];
                const std::size_t close = FindFolded(text, closing, end);
                if (close == std::string_view::npos)
                    unclosedFrom = text.size();
                else if (const std::size_t closeEnd = TagEnd(text, close); closeEnd != 0)
                    end = closeEnd;
            }
        } else if (character == RubyOpen && !before.empty()) {
            end = RubyEnd(text, i);
        } else if (character == "(" && IsKanji(before)) {
            end = ReadingEnd(text, i);
        } else if ((character == "|" || (character == "#" && (before.empty() || before == " "))) && japaneseAfter) {
            end = i + 1;
        }
        if (end != 0) {
            i = end;
            continue;
        }
        kept += character;
        before = character;
        i += length;
    }
    return kept;
}

// text without what stands around its word: such characters at either end, and long
// marks at its front. The back is found stepping forward through the characters once.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = EucCharacterLength(text, 0);
        const std::string_view character = text.substr(0, length);
        if (!IsSurrounding(character) && character != LongMark) break;
        text.remove_prefix(length);
    }
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = EucCharacterLength(text, i);
        if (!IsSurrounding(text.substr(i, length))) end = i + length;
        i += length;
    }
    return text.substr(0, end);
}

// keyword with its widths made one: full-width ASCII as ASCII, half-width katakana as
// full-width, the full-width space and PassedOver as a space.
std::string OneWidth(std::string_view keyword)
{
    std::string text;
    text.reserve(keyword.size());
    std::size_t last = 0; // where the last character put into text begins
    for (std::size_t i = 0; i < keyword.size();) {
        const std::size_t length = EucCharacterLength(keyword, i);
        const std::string_view character = keyword.substr(i, length);
        i += length;
        const bool katakanaBefore = text.size() == last + 2 && Byte(text, last) == KatakanaRow;
        last = text.size();
        if (character == FullWidthSpace || character.front() == PassedOver) {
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
        } else if (length == 2 && Byte(character, 0) == RowOne && RowOneCells()[Byte(character, 1)].ascii != 0) {
            text += RowOneCells()[Byte(character, 1)].ascii;
        } else {
            text += character;
        }
    }
    return text;
}

bool HasJapanese(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); i += EucCharacterLength(text, i))
        if (IsJapanese(text.substr(i, EucCharacterLength(text, i)))) return true;
    return false;
}

} // namespace

std::string CleanedKeyword(std::string_view keyword)
{
    const std::string text = OneWidth(keyword);
    const std::string bare = WithoutMarkup(text);
    const std::string_view word = Trimmed(bare);
    return std::string(word.empty() ? Trimmed(text) : word);
}

std::string WithoutSpacesInside(std::string_view word)
{
    const bool romaji = std::all_of(word.begin(), word.end(), [](char c) { return c == ' ' || IsAsciiLetter(c); });
    std::string joined;
    joined.reserve(word.size());
    for (std::size_t i = 0; i < word.size();) {
        if (word[i] != ' ') {
            joined += word[i++];
            continue;
        }
        const std::size_t after = std::min(word.find_first_not_of(' ', i), word.size());
        // Japanese is written without spaces: one between two of its characters is stray.
        const bool inside = i > 0 && after < word.size() && (romaji || (Byte(word, i - 1) >= 0x80 && Byte(word, after) >= 0x80));
        if (!inside) joined.append(word.substr(i, after - i));
        i = after;
    }
    return joined;
}

std::string MarksAsSpaces(std::string_view word)
{
    std::string spaced;
    spaced.reserve(word.size());
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length = EucCharacterLength(word, i);
        const std::string_view character = word.substr(i, length);
        i += length;
        if (length == 2 && IsSurrounding(character))
            spaced += ' ';
        else
            spaced += character;
    }
    return spaced;
}

std::string LoanwordSpelling(std::string_view word)
{
    constexpr std::string_view Vu = "\xA5\xF4", Bi = "\xA5\xD3", Bu = "\xA5\xD6", SmallYu = "\xA5\xE5";
    // ヴ with the small vowel after it, and the kana both are spelled as.
    constexpr std::pair<std::string_view, std::string_view> withVowel[] = {
        {"\xA5\xA1", "\xA5\xD0"}, // ァ: バ
        {"\xA5\xA3", Bi}, // ィ: ビ
        {"\xA5\xA7", "\xA5\xD9"}, // ェ: ベ
        {"\xA5\xA9", "\xA5\xDC"}, // ォ: ボ
    };
    std::string spelled;
    spelled.reserve(word.size());
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length = EucCharacterLength(word, i);
        const std::string_view character = word.substr(i, length);
        i += length;
        if (character == MiddleDot) continue;
        if (character != Vu) {
            spelled += character;
            continue;
        }
        const std::string_view next = i < word.size() ? word.substr(i, EucCharacterLength(word, i)) : std::string_view();
        const auto vowel
            = std::find_if(std::begin(withVowel), std::end(withVowel), [&](const auto& pair) { return pair.first == next; });
        if (vowel != std::end(withVowel)) {
            spelled += vowel->second;
            i += next.size();
        } else {
            spelled += next == SmallYu ? Bi : Bu; // ヴュ is ビュ
        }
    }
    return spelled;
}

std::string WithoutNonWords(std::string_view word)
{
    const bool japanese = HasJapanese(word);
    std::string kept;
    kept.reserve(word.size());
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length = EucCharacterLength(word, i);
        const std::string_view character = word.substr(i, length);
        i += length;
        const bool ascii = japanese && length == 1 && Byte(character, 0) < 0x80 && !IsAsciiDigit(character.front());
        if (!IsSymbol(character) && !ascii) kept += character;
    }
    return kept;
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
