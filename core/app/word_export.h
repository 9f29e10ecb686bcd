#pragma once
// FILE > EXPORT WORD LIST and `quillmere-lookup --words --export`: the word list as
// flashcards, in the form the file's name ends with. Both programs write the same
// bytes for the same list.
//   .apkg  an Anki deck (anki_deck.h)
//   .txt   Anki's text import: header lines, then front, reading, back and tags
//   .tsv   plain tab-separated lines without header lines: word, reading, meaning,
//          notes, as other flashcard programs import them (Mnemosyne's vocabulary
//          cards)

#include "core/app/word_list.h"

#include <optional>
#include <string>
#include <vector>

enum class ExportFormat { AnkiDeck, AnkiText, Plain };

/// The format a file name ends with (".apkg", ".txt", ".tsv", in any letter case), or
/// nothing for another ending.
std::optional<ExportFormat> ExportFormatOf(const std::string& fileName);

/// A word's senses as one line: "1. (n) cat; pussy 2. (uk) bottom"; a word of one
/// sense has no number.
std::string SensesLine(const WordEntry& word);

/// The words as Anki's text import reads them: the header lines that name the
/// separator and the tags column, then one card a line, tab-separated front (the
/// headword), reading, back (SensesLine) and tags (the dictionary).
std::string AnkiText(const std::vector<WordEntry>& words);
/// The words as plain tab-separated lines: headword, reading, SensesLine, and notes
/// (the sentence, the learner's note, the dictionary and record).
std::string PlainText(const std::vector<WordEntry>& words);

/// Writes the words as fileName in format, replacing it whole. secondsNow stamps an
/// Anki deck's changes. Throws std::runtime_error with the reason when it cannot.
void ExportWords(const std::vector<WordEntry>& words, const std::string& fileName, ExportFormat format, std::int64_t secondsNow);
