#pragma once
// The result list's lines: each hit's line is its record number and the record (and,
// for a hit found by a deinflected form, what the keyword's endings meant); the list
// ends with a separator and the count of hits. Lines are EUC-JP, as the records are,
// and the printers decode them for their readers.

#include "core/dictionary/hit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// "[%6.6d] ": the record number, at least six digits, zero-padded, and a space.
std::string RecordNumberText(std::size_t record);
/// The hit's line: its label (when several dictionaries are searched), its record number text, the record, and for a deinflected
/// hit "  ← ", the keyword as typed (EUC-JP), ": " and the reasons. A hit that stands for a part of the keyword (a word of a
/// sentence) names that part instead, with its reasons when it has any.
std::string ResultLine(const Hit& hit, std::string_view keyword);
/// The separator after the hits: 100 "=".
std::string_view SeparatorLine();
/// "<count>Records HIT!".
std::string SummaryLine(std::int32_t count);
