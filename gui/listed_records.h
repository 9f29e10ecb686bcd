#pragma once
// The records the result list shows, taken as records: a line's record without its
// number or note, the records of a selection for the clipboard, and a record as a
// word of the word list.

#include "core/app/word_list.h"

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
/// The word list's entry of a record (EUC-JP): its first headword and first reading,
/// and every gloss without the tags before it.
WordEntry WordOfRecord(
    std::string_view record, std::string dictionary, std::size_t number, std::string keyword, std::string date);
