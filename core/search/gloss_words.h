#pragma once
// An English keyword matched by its words rather than as a whole gloss: "be able to"
// stands in "to be able (in a position) to do", "im sorry" in "I'm sorry", "station"
// is what "railway station" names. Each word of the keyword must stand in the gloss
// as a word, in any of its forms (the same stem, or a base WordNet gives), in the
// gloss or in a note of it; what the gloss says beside them tells how near it is.

#include "core/language/english_forms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// How a gloss holds the words of a keyword.
struct GlossWords {
    /// Words of the gloss, outside its notes, that are none of the keyword's.
    std::uint8_t extra = 0;
    /// The gloss ends with a word of the keyword: what it names is the keyword's
    /// ("railway station" is a station), the others only tell which.
    bool head = false;
    /// Words of the keyword that stand only in a note of the gloss ("to get on (train,
    /// plane, bus...)").
    std::uint8_t inNote = 0;
    /// The gloss has a note ("(licensed) teacher", "train (esp. long distance train)").
    bool noted = false;
};

class KeywordWords {
public:
    /// The words of core (an English keyword's core, CoreOf), articles left out,
    /// apostrophes dropped (I'm as im), lower case.
    KeywordWords(std::string_view core, const EnglishForms& forms);

    std::size_t Count() const { return FWords.size(); }
    /// The word a pass over the store looks for: the longest, the likeliest to be rare.
    const std::string& ScanWord() const;
    /// How gloss (a gloss's text, its tags taken off) holds every word of the keyword;
    /// nothing when one is missing.
    std::optional<GlossWords> In(std::string_view gloss) const;

private:
    struct Word {
        std::string text;
        std::string stem;
        std::vector<std::string> bases;
    };
    bool Matches(const Word& word, const std::string& glossWord) const;

    const EnglishForms& FForms;
    std::vector<Word> FWords;
};
