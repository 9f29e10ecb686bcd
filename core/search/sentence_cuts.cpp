// Sentence cutting: at each place the longest word, of at most LongestWord characters.
#include "core/search/sentence_cuts.h"

#include "core/encoding/euc_characters.h"
#include "core/search/kana.h"
#include "core/search/record_text.h"

#include <algorithm>
#include <string>

namespace {

// The longest word looked for in a sentence, in characters.
constexpr std::size_t LongestWord = 12;

// The characters a sentence is punctuated with, which no word needs to cover.
bool IsPunctuation(std::string_view character)
{
    static const std::string marks[]
        = {"\xA1\xA2", "\xA1\xA3", "\xA1\xA6", "\xA1\xAA", "\xA1\xA9", "\xA1\xA1"}; // 、。・！？ and the space
    if (character.size() == 1) return !IsWordByte(character.front());
    return std::find(std::begin(marks), std::end(marks), character) != std::end(marks);
}

} // namespace

std::vector<Cut> CutIntoWords(std::string_view text, KeyLookup& lookup, bool skip, bool& whole)
{
    std::vector<Cut> cuts;
    whole = true;
    std::vector<std::size_t> ends; // character ends from the current place
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t first = EucCharacterLength(text, pos);
        if (IsPunctuation(text.substr(pos, first))) {
            pos += first;
            continue;
        }
        ends.clear();
        for (std::size_t end = pos; end < text.size() && ends.size() < LongestWord;) {
            end += EucCharacterLength(text, end);
            ends.push_back(end);
        }
        // A sentence's words are Japanese: the "x" of 猫猫猫猫x is no word of it.
        std::size_t found = 0;
        for (auto end = ends.rbegin(); end != ends.rend() && found == 0; ++end) {
            const std::string_view part = text.substr(pos, *end - pos);
            if (!IsAscii(part) && lookup.IsWord(part)) found = part.size();
        }
        if (found == 0) {
            whole = false;
            if (!skip) return {};
            pos += first;
            continue;
        }
        cuts.push_back({pos, found});
        pos += found;
    }
    return cuts;
}

bool OneWordOverAndOver(std::string_view text, const std::vector<Cut>& cuts)
{
    return std::all_of(cuts.begin(), cuts.end(), [&](const Cut& cut) {
        return text.substr(cut.start, cut.length) == text.substr(cuts.front().start, cuts.front().length);
    });
}

bool OnlyLoneKana(std::string_view text, const std::vector<Cut>& cuts)
{
    return std::all_of(cuts.begin(), cuts.end(), [&](const Cut& cut) {
        const std::string_view word = text.substr(cut.start, cut.length);
        return EucCharacterCount(word) == 1 && IsKana(word);
    });
}

bool MayBeginSentence(std::string_view word) { return EucCharacterCount(word) >= 2 || !IsKana(word); }
