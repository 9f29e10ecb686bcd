// Small questions asked of record and keyword text (EUC-JP) all through the ranked
// search: ASCII or not, a word's edges, the common mark, the first headword.
#include "core/search/record_text.h"

#include "core/encoding/euc_characters.h"
#include "core/search/kana.h"

#include <algorithm>

// Stateless tests and measures over EUC-JP bytes. The ASCII and letter tests look at single bytes;
// counting, finding hiragana and dropping long marks step by EucCharacterLength, so that a trail
// byte is not taken for a lead byte.
bool IsAscii(std::string_view text)
{
    // Where char is signed, EUC-JP bytes would be negative without the cast and pass as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool HasLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return IsWordByte(c); });
}

bool IsCommonRecord(std::string_view record)
{
    if (record.ends_with("/(P)/")) return true;
    // A line with an entry number keeps its "(P)" field before it.
    const std::size_t last = record.size() < 2 ? std::string_view::npos : record.rfind('/', record.size() - 2);
    // In "/(P)/EntL12/" the search skips the closing slash and finds the one before EntL, which
    // also ends "/(P)/".
    return last != std::string_view::npos && record.substr(last + 1).starts_with("EntL")
        && record.substr(0, last + 1).ends_with("/(P)/");
}

std::size_t FirstHeadwordLength(std::string_view record)
{
    std::size_t length = 0;
    while (length < record.size() && std::string_view(" ;([/").find(record[length]) == std::string_view::npos) ++length;
    // A record with none of the delimiters counts whole.
    return length;
}

bool HasKatakanaHeadword(std::string_view record)
{
    const std::string_view headword = record.substr(0, FirstHeadwordLength(record));
    return IsKana(headword) && static_cast<unsigned char>(headword.front()) == 0xA5;
}

std::size_t EucCharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += EucCharacterLength(text, i)) ++count;
    return count;
}

bool HasHiragana(std::string_view text)
{
    // A lone 0xA4 as the last byte is half a character and does not count.
    for (std::size_t i = 0; i + 1 < text.size(); i += EucCharacterLength(text, i))
        if (static_cast<unsigned char>(text[i]) == 0xA4) return true;
    return false;
}

std::string WithoutLongMarks(std::string_view text)
{
    std::string without;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = EucCharacterLength(text, i);
        // Whole characters are compared: in A4 A1 BC A1 the middle bytes match the mark but belong
        // to two characters.
        if (text.substr(i, length) != "\xA1\xBC") without.append(text.substr(i, length));
        i += length;
    }
    return without;
}
