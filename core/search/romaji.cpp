// Romaji to kana: the spellings come from the table in romaji.txt; n, m, doubled
// consonants, long vowels and "-" follow the rules of Japanese typing and of Hepburn.
#include "core/search/romaji.h"

#include "core/search/data_texts.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

namespace {

constexpr std::size_t LongestSpelling = 4;
// A keyword with many "nn" before a vowel still makes only a few readings.
constexpr std::size_t MostReadings = 4;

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

// The long vowels of Hepburn (macron) and of Kunrei (circumflex), in EUC-JP (JIS X
// 0212), each with its vowel.
const std::vector<std::pair<std::string, char>>& LongVowels()
{
    static const auto vowels = [] {
        std::vector<std::pair<std::string, char>> read;
        for (const auto& [letters, vowel] : {std::pair{"āâĀÂ", 'a'}, {"īîĪÎ", 'i'}, {"ūûŪÛ", 'u'}, {"ēêĒÊ", 'e'}, {"ōôŌÔ", 'o'}})
            for (std::size_t i = 0; letters[i] != '\0'; i += 2)
                read.emplace_back(DataEuc(std::string_view(letters + i, 2)), vowel);
        return read;
    }();
    return vowels;
}

// text as lower-case ASCII, a long vowel written as its vowel and "-"; nothing when
// text holds anything else.
std::optional<std::string> Spelled(std::string_view text)
{
    std::string spelled;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c) || c == '\'' || c == '-') {
            spelled += static_cast<char>(std::tolower(c));
            ++i;
            continue;
        }
        bool known = false;
        for (const auto& [letter, vowel] : LongVowels()) {
            if (!text.substr(i).starts_with(letter)) continue;
            spelled += vowel;
            spelled += '-';
            i += letter.size();
            known = true;
            break;
        }
        if (!known) return std::nullopt;
    }
    return spelled;
}

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

// Reads lower from i on after kana, putting each reading it ends with at the front of
// readings. A second way to read from a place is tried once: unreadable records the
// places from which nothing could be read, whatever came before, so that a keyword of
// many "nn"s that ends in what no kana spells stops at once instead of trying each of
// the 2^n ways to read them.
void Read(
    const std::string& lower, std::size_t i, std::string kana, std::vector<std::string>& readings, std::vector<bool>& unreadable)
{
    static const std::string n = DataEuc("ん"), smallTsu = DataEuc("っ"), longVowel = DataEuc("ー");
    const auto at = [&](std::size_t j) { return j < lower.size() ? lower[j] : '\0'; };
    while (i < lower.size() && readings.size() < MostReadings) {
        const char c = lower[i], next = at(i + 1);
        if (c == '-') {
            kana += longVowel;
            ++i;
        } else if (c == 'n' && next == 'n') {
            // "nn" is ん. When a vowel or y follows, typing takes the second n into the
            // next syllable ("konnichiha"); a learner may have meant nn as ん alone
            // ("konnya" for こんや), which is read second.
            kana += n;
            if (IsVowel(at(i + 2)) || at(i + 2) == 'y') {
                if (!unreadable[i + 2]) {
                    const std::size_t before = readings.size();
                    Read(lower, i + 2, kana, readings, unreadable);
                    unreadable[i + 2] = readings.size() == before;
                }
                i += 1;
            } else {
                i += 2;
            }
        } else if ((c == 'n' && !IsVowel(next) && next != 'y' && next != '\'')
            || (c == 'm' && (next == 'b' || next == 'm' || next == 'p'))) {
            // Hepburn writes ん before b, m and p as m: "shimbun", "sampo".
            kana += n;
            ++i;
        } else if (!IsVowel(c) && c != 'n' && c != '\'' && (next == c || (c == 't' && next == 'c' && at(i + 2) == 'h'))) {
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
            if (length == 0) return;
            i += length;
        }
    }
    if (i >= lower.size() && readings.size() < MostReadings) readings.insert(readings.begin(), std::move(kana));
}

} // namespace

std::vector<std::string> RomajiReadings(std::string_view text)
{
    std::vector<std::string> readings;
    const auto spelled = Spelled(text);
    if (!spelled || spelled->empty()) return readings;
    // A name with the title a learner writes after it, apart ("Tanaka-san"): the name.
    for (const std::string_view title : {"-san", "-sama", "-kun", "-chan", "-sensei"})
        if (spelled->size() > title.size() && spelled->ends_with(title) && spelled->find('-') == spelled->size() - title.size())
            return RomajiReadings(text.substr(0, text.size() - title.size()));
    std::vector<bool> unreadable(spelled->size() + 1, false);
    Read(*spelled, 0, {}, readings, unreadable);
    // Hepburn writes the particle は as it sounds, wa: "konnichiwa" is こんにちは, and so is
    // the end of a greeting or a phrase that a learner types ("konbanwa", "watashiwa").
    // A word of two kana (kawa, iwa) is the word.
    static const std::string wa = DataEuc("わ"), ha = DataEuc("は");
    if (!readings.empty() && spelled->ends_with("wa") && readings.front().ends_with(wa)
        && readings.front().size() >= 3 * wa.size()) {
        std::string particle = readings.front();
        particle.replace(particle.size() - wa.size(), wa.size(), ha);
        readings.push_back(std::move(particle));
    }
    return readings;
}

std::optional<std::string> RomajiToHiragana(std::string_view text)
{
    auto readings = RomajiReadings(text);
    if (readings.empty()) return std::nullopt;
    return std::move(readings.front());
}
