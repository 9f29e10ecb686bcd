#pragma once
// How a record was found by the ranked search, and the one score that orders the hits:
// a sum of named parts, so that a ranking can be explained ("exact reading" +1000,
// "(P)" +100, "sense 3" -30).

#include "core/dictionary/hit.h"

#include <cstdint>
#include <limits>
#include <vector>

enum class MatchKind : std::uint8_t {
    /// A headword or reading is the keyword (or a spelling of it).
    Exact,
    /// A dictionary form of the keyword is a headword or reading of a fitting class.
    Deinflected,
    /// A gloss is the keyword.
    Gloss,
    /// A headword or reading begins with the keyword.
    Prefix,
    /// A gloss holds the keyword as a word.
    GlossWord,
    /// The record holds the keyword somewhere else.
    Anywhere,
};

/// How the keyword was spelled to find a key, a bit each.
enum Spelling : std::uint8_t {
    /// The keyword typed in romaji, read as kana.
    RomajiSpelling = 1,
    /// The key is spelled otherwise: katakana for hiragana, a long vowel another way.
    OtherKana = 2,
    /// A long mark the keyword stretches a word with (すごーい) left out.
    Stretched = 4,
    /// The keyword is also an English word's form (ate, went): its romaji is a guess.
    EnglishWordRomaji = 8,
    /// A katakana keyword with the long mark a loanword ends with put after it
    /// (コーヒ: コーヒー), which a learner often leaves off.
    LongMarkAdded = 16,
    /// Another line of the entry the keyword spells, the one marked common (人々 for
    /// 人人): the spelling a learner would rather meet.
    EverydaySpelling = 32,
};

struct Match {
    MatchKind kind = MatchKind::Anywhere;
    /// The key matched is a reading, not a headword.
    bool reading = false;
    std::uint8_t spelling = 0;
    /// Deinflection rules taken to the dictionary form: each is one more guess.
    std::uint8_t steps = 0;
    /// KeyMark bits of the key matched.
    std::uint8_t keyMarks = 0;
    /// The record is marked (P), by this key or another.
    bool commonEntry = false;
    /// The sense the match stands in (a gloss's, or the first) is everyday language.
    bool everyday = true;
    /// The record is tagged with a classical conjugation (愛す: vs-c): an old form.
    bool classical = false;
    /// The headword is katakana: a loanword, found by the English it comes from.
    bool loanword = false;
    /// A gloss matched names a base form of the English keyword (cat for cats).
    bool englishForm = false;
    /// A gloss matched holds the keyword's words (gloss_words), not the keyword: so
    /// many words beside them, whether it ends with one (its head), and how many of
    /// them stand only in a note.
    bool byWords = false;
    bool head = false;
    std::uint8_t extraWords = 0;
    std::uint8_t wordsInNote = 0;
    /// How many of them stand only in another gloss of the sense (a phrase's words
    /// spread over its glosses).
    std::uint8_t wordsInOtherGloss = 0;
    /// The gloss matched is of a prefix or suffix (小 "small", 得る "to be able to ..."):
    /// part of a word, which an English keyword asks for less than a word.
    bool affix = false;
    /// The gloss matched is of an expression or interjection, a thing said whole
    /// ("thank you", "excuse me").
    bool utterance = false;
    /// A gloss matched is the keyword's verb phrase of several words as it stands: the
    /// entry is the phrase (シャワーを浴びる "to take a shower"), not the verb alone.
    bool wholePhrase = false;
    /// The record is a proper name (RecordFields::properName).
    bool name = false;
    /// A gloss matched with a note in parentheses after it.
    bool noted = false;
    /// The gloss matched is the only one of its sense.
    bool alone = false;
    /// The sense (from 1) and the place in it (from 0) of a gloss matched.
    std::uint16_t sense = 1;
    std::uint16_t glossIndex = 0;
    /// How many senses the record has: the more a spelling carries, the likelier it is
    /// the everyday one (云う carries two of 言う's three). 0 when not counted.
    std::uint16_t senses = 0;
    /// For a word a sentence begins with: the characters of the sentence it covers.
    std::uint16_t covers = 0;
    /// How common the word is in running text (RecordCosts): lower is more common;
    /// the largest there is when it is not known.
    std::int16_t textCost = std::numeric_limits<std::int16_t>::max();
    /// For a gloss that is the keyword: how common the record's word is in a corpus
    /// (RecordCosts::InCorpus): lower is more common; the largest there is when it is
    /// not known.
    std::uint16_t corpusCost = std::numeric_limits<std::uint16_t>::max();
    /// The record's tags name the kind of word the morphological analyser read the
    /// keyword (or the word of a sentence) as: a particle's entry for a particle.
    bool fitsAnalysis = false;
};

/// The tier a match is shown as.
Tier TierOf(MatchKind kind);

/// The score of a match; when parts is given, also what made it, part by part.
std::int32_t Score(const Match& match, std::vector<ScorePart>* parts = nullptr);
