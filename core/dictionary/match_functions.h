#pragma once
// The two match rules of a search, chosen by the IgnoreCase setting. Both take an
// EUC-JP text and an EUC-JP sought text and match whole characters only.

#include <string_view>

/// True when SubText occurs in Text, letter case counting.
bool ContainsExactCase(std::string_view Text, std::string_view SubText);
/// True when SubText occurs in Text with the ASCII letters folded.
bool ContainsIgnoringCase(std::string_view Text, std::string_view SubText);

using TMatchFunction = bool (*)(std::string_view Text, std::string_view SubText);
/// Indexed by IgnoreCase: [false] exact case, [true] ignoring case.
inline constexpr TMatchFunction MatchFunctions[2] = {ContainsExactCase, ContainsIgnoringCase};
