#pragma once
// The search modes and their names, and what a mode keeps: the filter the plain search
// takes for a mode, and the suffix test and spellings the ranked search's modes use.

#include "core/dictionary/hit.h"
#include "core/dictionary/record_filter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SearchMode { Anywhere, Exact, Prefix, Suffix, Word };

/// The name of a tier, as the companion prints it: "exact", "deinflected"...
std::string_view TierName(Tier tier);
/// The name of a mode, as options and settings write it: "anywhere", "exact"...
std::string_view ModeName(SearchMode mode);
/// The mode of that name, or nothing.
std::optional<SearchMode> ModeByName(std::string_view name);
/// The records a mode lists among those that hold keyword (EUC-JP): a headword or
/// reading that equals it, begins with it or ends with it, or a gloss that holds it
/// as a whole word; every one for Anywhere. Each record is read once, however often
/// it holds the keyword.
RecordFilter ModeFilter(std::string_view keyword, SearchMode mode, bool ignoreCase);

/// Whether a headword or reading of record ends with one of the spellings, on whole
/// characters.
bool EndsWithAny(std::string_view record, const std::vector<std::string>& spellings, bool ignoreCase);
/// The keyword and the kana it stands for, as written in the records: the kana of
/// romaji in both scripts, the other script of kana.
std::vector<std::string> SpellingsOf(std::string_view word);
