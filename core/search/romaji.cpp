// Romaji to kana: the spellings come from the table in romaji.txt; n, doubled
// consonants and "-" follow the rules of Japanese typing.
#include "core/search/romaji.h"

#include "core/search/data_texts.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

namespace {

constexpr std::size_t LongestSpelling = 4;

// Spelling -> hiragana (EUC-JP), read once from the table.
const std::unordered_map<std::string, std::string>& Spellings()
{
    static const auto table = [] {
        std::unordered_map<std::string, std::string> spellings;
        ForEachDataLine(RomajiText, [&](const std::vector<std::string_view>& columns) {
            if (columns.size() != 2 || columns[0].size() > LongestSpelling)
                throw std::logic_error("romaji table: a line is not one spelling and its kana");
            spellings.emplace(columns[0], DataEuc(columns[1]));
        });
        return spellings;
    }();
    return table;
}

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

} // namespace

bool LooksLikeRomaji(std::string_view text)
{
    if (text.empty()) return false;
    for (const char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '\'' && c != '-') return false;
    return true;
}

std::optional<std::string> RomajiToHiragana(std::string_view text)
{
    if (!LooksLikeRomaji(text)) return std::nullopt;
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = [&](std::size_t i) { return i < lower.size() ? lower[i] : '\0'; };
    static const std::string n = DataEuc("ん"), smallTsu = DataEuc("っ"), longVowel = DataEuc("ー");

    std::string kana;
    for (std::size_t i = 0; i < lower.size();) {
        const char c = lower[i], next = at(i + 1);
        if (c == '-') {
            kana += longVowel;
            ++i;
        } else if (c == 'n' && next == 'n') {
            // "nn" is ん; when a vowel follows, the second n begins the next syllable
            // ("konnichiha"), as typing "konnichiha" gives こんにちは.
            kana += n;
            i += IsVowel(at(i + 2)) || at(i + 2) == 'y' ? 1 : 2;
        } else if (c == 'n' && !IsVowel(next) && next != 'y' && next != '\'') {
            kana += n;
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) && !IsVowel(c) && c != 'n'
            && (next == c || (c == 't' && next == 'c' && at(i + 2) == 'h'))) {
            kana += smallTsu;
            ++i;
        } else {
            std::size_t length = std::min(LongestSpelling, lower.size() - i);
            for (; length > 0; --length) {
                const auto found = Spellings().find(lower.substr(i, length));
                if (found == Spellings().end()) continue;
                kana += found->second;
                break;
            }
            if (length == 0) return std::nullopt;
            i += length;
        }
    }
    return kana;
}

std::string HiraganaToKatakana(std::string_view hiragana)
{
    // Hiragana is EUC-JP row 0xA4, katakana row 0xA5, cell for cell.
    std::string katakana(hiragana);
    for (std::size_t i = 0; i + 1 < katakana.size(); ++i) {
        if (static_cast<unsigned char>(katakana[i]) < 0x80) continue;
        if (static_cast<unsigned char>(katakana[i]) == 0xA4) katakana[i] = static_cast<char>(0xA5);
        ++i;
    }
    return katakana;
}
