#pragma once
// A record of a dictionary as a word of the word list, made from the record's own
// bytes as the dictionary's store holds them, never from a line shown of it.

#include "core/app/word_list.h"

#include <string>
#include <string_view>

/// The word list's entry of record (EUC-JP): its first headword and first reading,
/// every gloss by sense with the sense's tags, and its common mark (P).
WordEntry WordOfRecord(
    std::string_view record, std::string dictionary, std::size_t number, std::string keyword, std::string date);
