#pragma once
// English words as people type them, taken back to the forms a gloss writes: "ate" to
// "eat", "children" to "child" by WordNet's lists of irregular forms, and "cats",
// "eating", "walked" to their stem by the Snowball stemmer, so that a gloss word and a
// keyword that differ only by an ending meet at one key.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class EnglishForms {
public:
    /// The forms read from the WordNet folder given (its *.exc files; none where they
    /// are missing) and the Snowball English stemmer.
    explicit EnglishForms(const std::string& wordNetFolder = "/usr/share/wordnet");
    ~EnglishForms();
    EnglishForms(const EnglishForms&) = delete;
    EnglishForms& operator=(const EnglishForms&) = delete;

    /// The base forms WordNet lists for word (lower case ASCII): eat for ate; empty
    /// for a regular word.
    std::vector<std::string> BaseForms(std::string_view word) const;
    /// The words a gloss may write word (lower case ASCII) as, word itself not among
    /// them: WordNet's base forms (eat for ate), then what taking off a regular ending
    /// leaves (-s, -es, -ies, -ied, -ed, -ing, with a doubled consonant or an e the
    /// ending took: cat, box, study, stop, write), kept only when it shares word's
    /// stem, so that "news" is not read as "new"; man for -men (women); and the
    /// adjective a comparative or superlative is of (-er, -est, -ier, -iest: cheap,
    /// large, easy, hot), kept only when WordNet knows it as an adjective, so that
    /// "teacher" is not read as "teach".
    std::vector<std::string> Bases(std::string_view word) const;
    /// The stem of word (lower case ASCII) that its other endings share: cat for cats,
    /// eat for eating. Calls from several threads take turns: the stemmer keeps its
    /// work between calls.
    std::string Stem(std::string_view word) const;
    /// Whether WordNet lists word only as a form of a verb (went, ate): its base is a
    /// verb.
    bool IsVerbForm(std::string_view word) const;
    /// Whether WordNet's index of adjectives (index.adj) holds word (lower case ASCII).
    /// The index is read at the first call.
    bool IsAdjective(std::string_view word) const;
    /// Whether WordNet's lists were found.
    bool HasIrregularForms() const { return !FBaseForms.empty(); }

private:
    struct Stemmer;
    // The lists as read, which the forms below are views into: a look-up reads them
    // once a process, and a tree of strings made of them was most of what an English
    // look-up cost before its search.
    std::vector<std::string> FLists;
    // Each form and one of its bases, by form, each form's bases in the lists' order.
    std::vector<std::pair<std::string_view, std::string_view>> FBaseForms;
    // The forms the verb list alone gives, sorted.
    std::vector<std::string_view> FVerbForms;
    std::unique_ptr<Stemmer> FStemmer;
    std::string FWordNetFolder;
    mutable std::once_flag FAdjectivesRead;
    mutable std::string FAdjectives; // index.adj as it is written, sorted a lemma a line
};
