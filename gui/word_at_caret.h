#pragma once
// The word at the caret of a result line, for Enter in the result list.

#include <string>
#include <string_view>

/// From line L (Shift_JIS) with the caret before byte c: the byte before the caret,
/// whatever it is, with the bytes on both sides up to the nearest TAB, LF, CR or space;
/// with the caret at the start, the line's first word. Every delimiter is a single
/// byte and no second byte of a Shift_JIS character is below 64, so the word holds
/// whole characters. Throws std::out_of_range when c lies beyond the line.
std::string WordAtCaret(std::string_view L, std::size_t c);
