#pragma once
// A sentence cut into words by longest match from left to right, each word a key or
// an inflected form of one (KeyLookup::IsWord), punctuation passed over.

#include "core/search/key_lookup.h"

#include <cstddef>
#include <string_view>
#include <vector>

// A sentence cut into words, by longest match from left to right.
struct Cut {
    std::size_t start = 0; // bytes
    std::size_t length = 0;
};

/// Cuts text into words; a character no word begins with is passed over when skip is
/// set, and ends the cutting (nothing) otherwise. whole says whether every character
/// but punctuation was covered by a word.
std::vector<Cut> CutIntoWords(std::string_view text, KeyLookup& lookup, bool skip, bool& whole);

/// Whether the cuts of text are all one word (ンンンンンン as ンン three times): typed
/// over and over, it makes no sentence.
bool OneWordOverAndOver(std::string_view text, const std::vector<Cut>& cuts);

/// Whether every cut of text is a single kana (ゑ, ゐ, ゑ, ゐ, ゑ): a run of kana that
/// only reads as one-kana words, whatever the analyser takes them for, is no sentence.
bool OnlyLoneKana(std::string_view text, const std::vector<Cut>& cuts);

/// What a sentence may begin with: a word of two characters, or a kanji. A single kana
/// (ぬ, ヶ, ー) begins no sentence that a learner looks up.
bool MayBeginSentence(std::string_view word);
