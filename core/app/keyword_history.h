#pragma once
// The keyword history kept from one run to the next, when the user asks for it: the
// most recent keywords, newest first, in history.txt in the data folder, one a line
// in UTF-8. A keyword may span lines (a selection from the result list), so a line
// break and a backslash inside one are written "\n", "\r" and "\\".

#include <cstddef>
#include <string>
#include <vector>

/// The most keywords kept.
inline constexpr std::size_t MostKeptKeywords = 100;
/// The most bytes of history.txt: only this much of the file is read, however large
/// it has grown, and a save writes no more. A hundred keywords of a few lines each
/// fit many times over; a keyword that would not fit is not kept.
inline constexpr std::size_t MostKeptBytes = 1 << 20;

/// history.txt in the data folder (DataPath).
std::string KeywordHistoryFile();

/// The keywords kept in fileName, newest first, each once and at most
/// MostKeptKeywords, from its first MostKeptBytes (a line cut there is left out);
/// none when the file is missing or cannot be read.
std::vector<std::string> ReadKeywordHistory(const std::string& fileName);
/// Replaces fileName with the first MostKeptKeywords of keywords (newest first), each
/// once, within MostKeptBytes: one whose line would go beyond is left out. Throws std::runtime_error with the system's reason
/// when it cannot; the file then stays as it was.
void SaveKeywordHistory(const std::string& fileName, const std::vector<std::string>& keywords);
