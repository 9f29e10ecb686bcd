#pragma once
// A text read word by word, as a learner reads it: each word with its reading in
// hiragana laid over its kanji, its pitch accent and morae, and whether it is a word
// of its own or a particle or ending that hangs on the word before it.

#include "core/language/furigana.h"
#include "core/language/japanese_analyser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ReadWord {
    Morpheme morpheme;
    /// The reading in hiragana; empty for a word the analyser does not know, and for
    /// anything that is not kana or kanji.
    std::string reading;
    /// The morae of the reading, and which of them are high (empty when the accent is
    /// unknown).
    std::vector<std::string> morae;
    std::vector<bool> high;
    std::vector<FuriganaPart> furigana;
    /// A particle or an auxiliary: set apart from the words around it.
    bool grammatical = false;
};

/// The words of text (UTF-8) as the analyser cuts them; symbols and spaces are left out.
std::vector<ReadWord> ReadText(const JapaneseAnalyser& analyser, std::string_view text);
