// The words of an English keyword in a gloss.
#include "core/search/gloss_words.h"

#include <algorithm>

namespace {

struct TextWord {
    std::string text;
    bool inNote;
};

bool IsWordCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Words that say nothing of what a gloss means: an article, or the one's of "one's
// home" (its apostrophe dropped).
bool IsLight(std::string_view word) { return word == "a" || word == "an" || word == "the" || word == "ones"; }

// The words of text, lower case, an apostrophe within a word dropped, each with
// whether it stands in parentheses.
std::vector<TextWord> WordsOf(std::string_view text)
{
    std::vector<TextWord> words;
    int depth = 0;
    std::string word;
    const auto end = [&] {
        if (!word.empty() && !IsLight(word)) words.push_back({word, depth > 0});
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsWordCharacter(c)) {
            word += c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
            continue;
        }
        if (c == '\'' && !word.empty() && i + 1 < text.size() && IsWordCharacter(text[i + 1])) continue;
        end();
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
    }
    end();
    return words;
}

} // namespace

KeywordWords::KeywordWords(std::string_view core, const EnglishForms& forms) : FForms(forms)
{
    for (TextWord& word : WordsOf(core)) {
        std::string stem = FForms.Stem(word.text);
        std::vector<std::string> bases = FForms.Bases(word.text);
        FWords.push_back({std::move(word.text), std::move(stem), std::move(bases)});
    }
}

const std::string& KeywordWords::ScanWord() const
{
    return std::max_element(FWords.begin(), FWords.end(), [](const Word& a, const Word& b) {
        return a.text.size() < b.text.size();
    })->text;
}

bool KeywordWords::Matches(const Word& word, const std::string& glossWord) const
{
    if (glossWord == word.text) return true;
    // To be tired is to get tired: a learner's "be" is a gloss's "get" or "become".
    if (word.text == "be" && (glossWord == "get" || glossWord == "become")) return true;
    if (std::find(word.bases.begin(), word.bases.end(), glossWord) != word.bases.end()) return true;
    // Only a word that begins alike may share the stem: most gloss words are not stemmed.
    return word.stem.size() >= 3 && glossWord.size() >= 3 && glossWord.compare(0, 2, word.stem, 0, 2) == 0
        && FForms.Stem(glossWord) == word.stem;
}

std::optional<GlossWords> KeywordWords::In(std::string_view gloss) const
{
    if (FWords.empty()) return std::nullopt;
    std::vector<TextWord> words = WordsOf(gloss);
    // The "to" of a verb is the gloss's opening, as CoreOf takes it off; a "be", "get"
    // or "become" after it makes a verb of a state the keyword may name alone
    // ("tired": "to get tired"), and is no other word when the keyword has none.
    bool stateVerb = false;
    if (!words.empty() && words.front().text == "to" && !words.front().inNote) {
        words.erase(words.begin());
        stateVerb = words.size() > 1 && !words.front().inNote
            && (words.front().text == "be" || words.front().text == "get" || words.front().text == "become");
    }
    GlossWords held;
    std::vector<bool> used(words.size(), false);
    // Each word of the keyword stands for one of the gloss, the first in its text, else
    // in a note: a word said again is one more ("cat cat").
    for (const Word& word : FWords) {
        std::size_t found = words.size();
        for (std::size_t i = 0; i < words.size(); ++i)
            if (!used[i] && Matches(word, words[i].text) && (found == words.size() || (words[found].inNote && !words[i].inNote)))
                found = i;
        if (found == words.size()) return std::nullopt;
        used[found] = true;
        held.inNote += words[found].inNote;
    }
    std::size_t last = words.size();
    for (std::size_t i = 0; i < words.size(); ++i) {
        held.noted = held.noted || words[i].inNote;
        if (words[i].inNote) continue;
        last = i;
        held.extra += !used[i] && !(i == 0 && stateVerb) && held.extra < 255;
    }
    held.head = last < words.size() && used[last];
    return held;
}
