#pragma once
// The word at the caret of a result line, for Enter in the result list.

#include <string>
#include <string_view>

/// From line L with the caret before character c (UTF-16 units): the character before
/// the caret, whatever it is, with the characters on both sides up to the nearest
/// TAB, LF, CR or space; with the caret at the start, the line's first word. Every
/// delimiter is a character of its own, so the word holds whole characters. Throws
/// std::out_of_range when c lies beyond the line.
std::u16string WordAtCaret(std::u16string_view L, std::size_t c);
/// WordAtCaret for a caret at the start of a line that the result list wrapped at
/// character c: the character before the caret ends the line above, so when it is a
/// delimiter the word is the one the wrapped line begins with, as it is seen.
std::u16string WordAtWrappedLineStart(std::u16string_view L, std::size_t c);
