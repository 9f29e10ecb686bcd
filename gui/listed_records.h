#pragma once
// The records the result list shows, as the text shown: a line's record without its
// number or note, and the records of a selection, for the clipboard and the kanji
// panel. The word list takes a record from the dictionary's bytes instead
// (core/app/word_of_record).

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class TMemo;

/// The record's own text on line i, or nothing when the line lists none.
std::optional<QString> RecordTextOfLine(const TMemo& memo, int line);
/// The records of the lines the selection touches, or of the caret's line when nothing
/// is selected, one a line with no line break after the last; empty when none is a
/// record's line.
QString SelectedRecordsText(const TMemo& memo);
/// text in EUC-JP, a character at a time, leaving out those that EUC-JP cannot hold
/// (the U+FFFD that stands for bytes of no character, say).
std::string EucOfEachCharacter(const QString& text);
