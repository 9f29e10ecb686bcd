#pragma once
// Whether an entry is the kind of word the morphological analyser read a word as: a
// particle's entry for a particle (は "topic marker", not 派 "clique"), a pronoun's for
// a pronoun (これ: 此れ), an adverbial noun's for one (きょう: 今日, not 京). The
// analyser knows what a word is in its sentence; the entries of one spelling differ
// in their tags.

#include "core/language/japanese_analyser.h"

#include <string_view>

/// Whether a word is grammar, not content: a particle, an auxiliary, a conjunction,
/// an interjection (a lone で or から is read as a conjunction, と as a filler).
bool IsGrammatical(WordKind kind);

/// Whether record (EUC-JP) has a part-of-speech tag of the kind of word the analyser
/// read with partOfSpeech ("名詞,副詞可能"); false for a kind no tag tells apart.
bool FitsWordKind(std::string_view record, WordKind kind, std::string_view partOfSpeech);
/// Whether record (EUC-JP) has a tag of grammar: FitsWordKind of every kind that
/// IsGrammatical.
bool IsGrammarRecord(std::string_view record);

/// Whether an item of a group in parentheses of record (EUC-JP) is tag: "uk" of
/// "(n,uk)".
bool HasRecordTag(std::string_view record, std::string_view tag);
