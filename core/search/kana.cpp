// Kana folding. In EUC-JP hiragana is row 0xA4 and katakana row 0xA5, cell for cell
// from ぁ/ァ (0xA1) to ん/ン (0xF3); the long mark is 0xA1BC.
#include "core/search/kana.h"

#include "core/encoding/euc_characters.h"

namespace {

constexpr unsigned char HiraganaRow = 0xA4, KatakanaRow = 0xA5;
constexpr unsigned char FirstKana = 0xA1, LastKana = 0xF3, Vu = 0xF4;
constexpr char LongMark[] = "\xA1\xBC";

unsigned char Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

bool IsLongMark(std::string_view text, std::size_t i)
{
    return i + 1 < text.size() && Byte(text, i) == 0xA1 && Byte(text, i + 1) == 0xBC;
}

// The vowel a kana cell ends in ('a', 'i', 'u', 'e', 'o'), or 0 for っ and ん. The
// cells run ぁあぃいぅうぇえぉおかがきぎくぐけげこご... in Unicode's order.
char VowelOf(unsigned char cell)
{
    // One letter a cell from ぁ (0xA1) to ん (0xF3).
    static constexpr char vowels[] = "aaiiuueeooaaiiuueeooaaiiuueeooaaii-uueeooaiueo"
                                     "aaaiiiuuueeeooo"
                                     "aiueoaauuooaiueoaaieo-";
    static_assert(sizeof vowels - 1 == LastKana - FirstKana + 1);
    if (cell < FirstKana || cell > LastKana) return cell == Vu ? 'u' : 0;
    const char vowel = vowels[cell - FirstKana];
    return vowel == '-' ? 0 : vowel;
}

// Whether the vowel kana cell, after a kana ending in vowel, only lengthens it.
bool Lengthens(char vowel, unsigned char cell)
{
    const char next = cell == 0xA2 ? 'a' : cell == 0xA4 ? 'i' : cell == 0xA6 ? 'u' : cell == 0xA8 ? 'e' : cell == 0xAA ? 'o' : 0;
    if (next == 0 || vowel == 0) return false;
    return next == vowel || (vowel == 'e' && next == 'i') || (vowel == 'o' && next == 'u');
}

bool IsAsciiFullWidth(std::string_view text, std::size_t i)
{
    if (i + 1 >= text.size() || Byte(text, i) != 0xA3) return false;
    const unsigned char cell = Byte(text, i + 1);
    return (cell >= 0xB0 && cell <= 0xB9) || (cell >= 0xC1 && cell <= 0xDA) || (cell >= 0xE1 && cell <= 0xFA);
}

} // namespace

std::string FoldedKey(std::string_view text)
{
    std::string key;
    FoldKey(text, key);
    return key;
}

void FoldKey(std::string_view text, std::string& key)
{
    key.clear();
    char vowel = 0; // of the kana before, while kana follow one another
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = Byte(text, i);
        if (lead >= 0xB0 && i + 1 < text.size() && Byte(text, i + 1) >= 0xA1) {
            // A kanji, most of what headwords hold: as it is.
            key.append(text.substr(i, 2));
            vowel = 0;
            i += 2;
            continue;
        }
        const std::size_t length = EucCharacterLength(text, i);
        if (length == 2 && (lead == HiraganaRow || lead == KatakanaRow)) {
            const unsigned char cell = Byte(text, i + 1);
            if (Lengthens(vowel, cell)) {
                key += LongMark;
            } else {
                key += static_cast<char>(cell <= LastKana ? HiraganaRow : lead);
                key += static_cast<char>(cell);
                vowel = VowelOf(cell);
            }
        } else if (IsLongMark(text, i)) {
            key += LongMark;
        } else if (IsAsciiFullWidth(text, i)) {
            const char c = static_cast<char>(Byte(text, i + 1) - 0x80);
            key += c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
            vowel = 0;
        } else {
            const char c = text[i];
            key += length == 1 && c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
            key.append(text.substr(i + 1, length - 1));
            vowel = 0;
        }
        i += length;
    }
}

bool EqualFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] | 0x20) : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] | 0x20) : b[i];
        if (x != y) return false;
    }
    return true;
}

bool IsKana(std::string_view text)
{
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        if (i + 1 >= text.size()) return false;
        const unsigned char lead = Byte(text, i);
        if (!((lead == HiraganaRow || lead == KatakanaRow) && Byte(text, i + 1) >= FirstKana) && !IsLongMark(text, i))
            return false;
    }
    return true;
}

std::string KatakanaToHiragana(std::string_view text)
{
    std::string hiragana(text);
    for (std::size_t i = 0; i < hiragana.size(); i += EucCharacterLength(hiragana, i))
        if (EucCharacterLength(hiragana, i) == 2 && Byte(hiragana, i) == KatakanaRow && Byte(hiragana, i + 1) <= LastKana)
            hiragana[i] = static_cast<char>(HiraganaRow);
    return hiragana;
}

std::string HiraganaToKatakana(std::string_view text)
{
    std::string katakana(text);
    for (std::size_t i = 0; i < katakana.size(); i += EucCharacterLength(katakana, i))
        if (EucCharacterLength(katakana, i) == 2 && Byte(katakana, i) == HiraganaRow)
            katakana[i] = static_cast<char>(KatakanaRow);
    return katakana;
}
