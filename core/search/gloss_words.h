#pragma once
// An English keyword matched by its words rather than as a whole gloss: "be able to"
// stands in "to be able (in a position) to do", "im sorry" in "I'm sorry", "station"
// is what "railway station" names. Each word of the keyword must stand in the gloss
// as a word, in any of its forms (the same stem, or a base WordNet gives), in the
// gloss or in a note of it, or else in another gloss of the same sense ("to get off
// the bus": "to alight (e.g. from bus)/to get off"); what the gloss says beside them
// tells how near it is.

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
    /// Words of the keyword that stand only in another gloss of the sense.
    std::uint8_t inOtherGloss = 0;
    /// The gloss has a note ("(licensed) teacher", "train (esp. long distance train)").
    bool noted = false;
};

class KeywordWords {
public:
    /// The words of core (an English keyword's core, CoreOf), articles left out,
    /// apostrophes dropped (I'm as im), lower case. verb: the keyword asks for a verb
    /// ("to get off the bus"), which only a gloss that opens with "to" is.
    KeywordWords(std::string_view core, const EnglishForms& forms, bool verb = false);

    std::size_t Count() const { return FWords.size(); }
    /// What a pass over the store looks for: the beginning that every form of one word
    /// shares ("thank" of thanks, thanked), of the longest word whose forms all begin
    /// so, the likeliest to be rare; the last such when several are as long, as a
    /// phrase ends with what it is about ("get off the bus").
    std::string ScanWord() const;
    /// How gloss (a gloss's text, its tags taken off) holds every word of the keyword;
    /// nothing when one is missing.
    std::optional<GlossWords> In(std::string_view gloss) const;
    /// Whether text may hold every word: it holds, in either case, the beginning that
    /// all forms of each word share (ScanWord). Cheap, asked before In and InSense
    /// read a text word by word.
    bool MayBeIn(std::string_view text) const;
    /// How the glosses of one sense hold every word of a keyword of several: the gloss
    /// that holds most of them (its index in glosses is put in main), the others
    /// found in the rest of the sense. Nothing when one is missing from the sense or
    /// when no gloss holds any in its own text.
    std::optional<GlossWords> InSense(const std::string_view* glosses, std::size_t count, std::size_t& main) const;

private:
    struct Word {
        std::string text;
        std::string stem;
        std::vector<std::string> bases;
        /// What every form begins with; empty when they share nothing (went, go).
        std::string shared;
    };
    bool Matches(const Word& word, const std::string& glossWord) const;
    // The phrase opens with an "it" that stands for no one, which a gloss may leave out.
    bool OpensWithIt() const;
    // Where a word of a gloss stands, the nearest first.
    enum class Place : std::uint8_t { Text, Note, OtherGloss };
    struct PlacedWord {
        std::string text;
        Place place;
    };
    std::optional<GlossWords> Held(std::vector<PlacedWord> words) const;

    const EnglishForms& FForms;
    std::vector<Word> FWords;
    bool FVerb;
};
