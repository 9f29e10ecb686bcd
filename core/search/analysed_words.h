#pragma once
// A sentence cut into words by the morphological analyser, each word ready to be looked
// up: a run of the analyser's morphemes that the dictionary holds whole (日本語 of 日本
// and 語, 行ってきます), an inflected word with the endings that go with it (読みました:
// 読む, as the analyser and the deinflection rules both read it), or one morpheme by its
// dictionary form. Particles stay words of their own (学校 and で, not 学校で read as a
// te-form), and so do symbols' neighbours: a symbol, a space or a Latin letter is no
// word of a Japanese sentence and is passed over.

#include "core/language/japanese_analyser.h"
#include "core/search/key_lookup.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct AnalysedWord {
    enum class Shape {
        /// Morphemes the dictionary holds as one key: looked up as they are written.
        Whole,
        /// An inflected word: its dictionary form reached by deinflecting it.
        Inflected,
        /// One morpheme, looked up by its dictionary form.
        Single,
    };
    /// Where the word stands in the sentence: bytes of EUC-JP.
    std::size_t start = 0;
    std::size_t length = 0;
    Shape shape = Shape::Single;
    /// The dictionary form (EUC-JP) the analyser gives the word's first morpheme; the
    /// text itself for a whole run.
    std::string form;
    /// What the analyser read the first morpheme as.
    WordKind kind = WordKind::Other;
    std::string partOfSpeech;
    /// False for a word the analyser's dictionary does not hold, and guessed.
    bool known = true;
};

/// The words of sentence (EUC-JP) as analyser cuts it, with lookup telling which runs
/// the dictionary holds whole. latin, when given, tells whether Latin letters or digits
/// were passed over.
std::vector<AnalysedWord> AnalysedWords(
    std::string_view sentence, const JapaneseAnalyser& analyser, const KeyLookup& lookup, bool* latin = nullptr);
