// The words of an English keyword in a gloss, or in the glosses of one sense.
#include "core/search/gloss_words.h"

#include <algorithm>
#include <tuple>

namespace {

struct TextWord {
    std::string text;
    bool inNote;
    /// Written as part of a contraction ("not" of "can't"), not as it stands.
    bool expanded = false;
};

bool IsWordCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Words that say nothing of what a gloss means: an article, or the one's of "one's
// home" (its apostrophe dropped).
bool IsLight(std::string_view word) { return word == "a" || word == "an" || word == "the" || word == "ones"; }

// Words that hold the place of what a verb takes, not of a meaning: "to be able to
// do", "to put something on", "to help someone". A keyword may still name them, but
// a gloss is no further from the keyword for having them.
bool IsPlaceholder(std::string_view word)
{
    return word == "do" || word == "something" || word == "someone" || word == "somebody" || word == "oneself" || word == "etc";
}

// The contractions a learner types without the apostrophe, and "cannot", as the words
// they stand for; those no other word is spelled as ("its", "ill", "were" are words).
struct Contraction {
    std::string_view written;
    std::string_view first;
    std::string_view second;
};
constexpr Contraction Contractions[] = {{"cannot", "can", "not"}, {"cant", "can", "not"}, {"dont", "do", "not"},
    {"doesnt", "does", "not"}, {"didnt", "did", "not"}, {"isnt", "is", "not"}, {"arent", "are", "not"}, {"wasnt", "was", "not"},
    {"werent", "were", "not"}, {"couldnt", "could", "not"}, {"shouldnt", "should", "not"}, {"wouldnt", "would", "not"},
    {"havent", "have", "not"}, {"hasnt", "has", "not"}, {"hadnt", "had", "not"}, {"im", "i", "am"}, {"youre", "you", "are"},
    {"theyre", "they", "are"}, {"ive", "i", "have"}, {"youve", "you", "have"}, {"weve", "we", "have"}, {"theyve", "they", "have"},
    {"thats", "that", "is"}, {"whats", "what", "is"}, {"theres", "there", "is"}};

// The words a word written with an apostrophe at apostrophe (a place in word, which
// has it dropped) stands for: "can't" can not, "won't" will not, "I'm" I am, "it's"
// it is; a possessive ("one's") is the word without its apostrophe.
std::vector<std::string> Expanded(const std::string& word, std::size_t apostrophe)
{
    const std::string left = word.substr(0, apostrophe);
    const std::string right = word.substr(apostrophe);
    if (right == "t" && left.size() > 1 && left.back() == 'n') {
        const std::string base = left.substr(0, left.size() - 1);
        return {base == "ca" ? "can" : base == "wo" ? "will" : base == "sha" ? "shall" : base, "not"};
    }
    if (right == "m") return {left, "am"};
    if (right == "re") return {left, "are"};
    if (right == "ve") return {left, "have"};
    if (right == "ll") return {left, "will"};
    constexpr std::string_view sayIs[] = {"it", "that", "what", "there", "here", "who", "he", "she", "where", "how"};
    if (right == "s" && std::find(std::begin(sayIs), std::end(sayIs), left) != std::end(sayIs)) return {left, "is"};
    return {word};
}

// The words of text, lower case, a contraction as the words it stands for, each with
// whether it stands in parentheses.
std::vector<TextWord> WordsOf(std::string_view text)
{
    std::vector<TextWord> words;
    int depth = 0;
    std::string word;
    std::size_t apostrophe = std::string::npos;
    const auto add = [&](std::string_view one, bool expanded) {
        if (!IsLight(one)) words.push_back({std::string(one), depth > 0, expanded});
    };
    const auto end = [&] {
        if (word.empty()) return;
        if (apostrophe != std::string::npos) {
            const std::vector<std::string> said = Expanded(word, apostrophe);
            for (const std::string& one : said) add(one, said.size() > 1);
        } else if (const auto* c = std::find_if(std::begin(Contractions), std::end(Contractions),
                       [&](const Contraction& one) { return one.written == word; });
                   c != std::end(Contractions)) {
            add(c->first, true);
            add(c->second, true);
        } else {
            add(word, false);
        }
        word.clear();
        apostrophe = std::string::npos;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsWordCharacter(c)) {
            word += c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
            continue;
        }
        if (c == '\'' && !word.empty() && i + 1 < text.size() && IsWordCharacter(text[i + 1])) {
            apostrophe = word.size();
            continue;
        }
        end();
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
    }
    end();
    return words;
}

// The bytes a and b begin with alike.
std::size_t SharedStart(std::string_view a, std::string_view b)
{
    return static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin());
}

} // namespace

KeywordWords::KeywordWords(std::string_view core, const EnglishForms& forms, bool verb) : FForms(forms), FVerb(verb)
{
    for (TextWord& word : WordsOf(core)) {
        std::string stem = FForms.Stem(word.text);
        std::vector<std::string> bases = FForms.Bases(word.text);
        // A word a contraction stands for need not be written ("not" of "can't").
        std::size_t shared = word.expanded ? 0 : SharedStart(word.text, stem);
        for (const std::string& base : bases) shared = std::min(shared, SharedStart(word.text, base));
        std::string start = word.text.substr(0, shared);
        FWords.push_back({std::move(word.text), std::move(stem), std::move(bases), std::move(start)});
    }
    if (OpensWithIt()) FWords.front().shared.clear(); // a gloss may leave it out
}

bool KeywordWords::OpensWithIt() const { return FWords.size() > 2 && FWords.front().text == "it"; }

std::string KeywordWords::ScanWord() const
{
    // The beginning each form of a word shares: went and go share none, and a word
    // whose forms share none is looked for as typed only when every word is so.
    std::string best;
    for (const Word& word : FWords)
        if (word.shared.size() >= best.size()) best = word.shared;
    if (!best.empty() || FWords.empty()) return best;
    return std::max_element(FWords.begin(), FWords.end(), [](const Word& a, const Word& b) {
        return a.text.size() < b.text.size();
    })->text;
}

bool KeywordWords::MayBeIn(std::string_view text) const
{
    return std::all_of(FWords.begin(), FWords.end(), [&](const Word& word) {
        return std::search(text.begin(), text.end(), word.shared.begin(), word.shared.end(), [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? static_cast<char>(a | 0x20) : a) == b;
        }) != text.end();
    });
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
    std::vector<PlacedWord> words;
    for (TextWord& word : WordsOf(gloss)) words.push_back({std::move(word.text), word.inNote ? Place::Note : Place::Text});
    return Held(std::move(words));
}

std::optional<GlossWords> KeywordWords::InSense(const std::string_view* glosses, std::size_t count, std::size_t& main) const
{
    if (FWords.size() < 2 || count < 2) return std::nullopt;
    std::vector<std::vector<TextWord>> words;
    for (std::size_t i = 0; i < count; ++i) words.push_back(WordsOf(glosses[i]));
    std::optional<GlossWords> best;
    for (std::size_t m = 0; m < count; ++m) {
        std::vector<PlacedWord> placed;
        for (const TextWord& word : words[m]) placed.push_back({word.text, word.inNote ? Place::Note : Place::Text});
        // The "to" a verb's gloss opens with is no word of the keyword's.
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t w = i == m ? words[i].size() : 0; w < words[i].size(); ++w)
                if (w > 0 || words[i][w].text != "to") placed.push_back({words[i][w].text, Place::OtherGloss});
        const std::optional<GlossWords> held = Held(std::move(placed));
        if (!held || held->inOtherGloss + held->inNote >= FWords.size()) continue;
        const auto rank = [](const GlossWords& w) { return std::make_tuple(w.inOtherGloss, w.inNote, w.extra); };
        if (!best || rank(*held) < rank(*best)) {
            best = held;
            main = m;
        }
    }
    return best;
}

std::optional<GlossWords> KeywordWords::Held(std::vector<PlacedWord> words) const
{
    if (FWords.empty()) return std::nullopt;
    // The "to" of a verb is the gloss's opening, as CoreOf takes it off; a "be", "get"
    // or "become" after it makes a verb of a state the keyword may name alone
    // ("tired": "to get tired"), and is no other word when the keyword has none.
    bool stateVerb = false;
    const bool verb = !words.empty() && words.front().text == "to" && words.front().place == Place::Text;
    if (FVerb && !verb) return std::nullopt;
    if (verb) {
        words.erase(words.begin());
        stateVerb = words.size() > 1 && words.front().place == Place::Text
            && (words.front().text == "be" || words.front().text == "get" || words.front().text == "become");
    }
    GlossWords held;
    std::vector<bool> used(words.size(), false);
    // Each word of the keyword stands for one of the gloss, the first in its text, else
    // in a note, else in another gloss: a word said again is one more ("cat cat").
    // The "it" a phrase opens with stands for no one: a gloss may leave it out ("it
    // can't be helped": "cannot be helped"), as one word less.
    std::uint8_t left = 0;
    for (const Word& word : FWords) {
        std::size_t found = words.size();
        for (std::size_t i = 0; i < words.size(); ++i)
            if (!used[i] && Matches(word, words[i].text) && (found == words.size() || words[i].place < words[found].place))
                found = i;
        if (found == words.size() && &word == &FWords.front() && OpensWithIt()) {
            left = 1;
            continue;
        }
        if (found == words.size()) return std::nullopt;
        used[found] = true;
        held.inNote += words[found].place == Place::Note;
        held.inOtherGloss += words[found].place == Place::OtherGloss;
    }
    std::size_t last = words.size();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].place == Place::OtherGloss) break;
        held.noted = held.noted || words[i].place == Place::Note;
        if (words[i].place == Place::Note || (IsPlaceholder(words[i].text) && !used[i])) continue;
        last = i;
        held.extra += !used[i] && !(i == 0 && stateVerb) && held.extra < 255;
    }
    held.head = last < words.size() && used[last];
    held.extra = static_cast<std::uint8_t>(std::min(held.extra + left, 255));
    return held;
}
