#pragma once
// The word list as an Anki deck (.apkg): a zip holding the SQLite collection
// "collection.anki2" in the layout Anki's import reads (the col, notes, cards, revlog
// and graves tables, the note types and decks as JSON in col) and an empty "media"
// list. The notes are of a type of their own, "Quillmere word": front the word; back
// the reading with furigana, the numbered senses with their tags, the sentence the
// word was met in with the word marked, the learner's note, and the dictionary and
// record. Each note's id and guid come from its dictionary and record, so a deck
// exported again updates the notes of the first import instead of doubling them, and
// their cards keep their reviews.

#include "core/app/word_list.h"

#include <cstdint>
#include <string>
#include <vector>

/// The deck's bytes. secondsNow stamps the notes' changes (the seconds since 1970).
/// Throws std::runtime_error when SQLite or the zip fails.
std::string AnkiDeck(const std::vector<WordEntry>& words, std::int64_t secondsNow);

/// A note's id: the same for the same dictionary and record in every export.
std::int64_t AnkiNoteId(const WordEntry& word);
