#pragma once
// Code page 932, the Windows form of Shift_JIS, and UTF-8: for settings files written
// in Shift_JIS, whose values the program holds as UTF-8.

#include <optional>
#include <string>
#include <string_view>

/// Whether b begins a two-byte character of code page 932 (0x81-0x9F, 0xE0-0xFC).
bool IsAnsiLeadByte(char b);
/// Shift_JIS text as UTF-8. Bytes that make no character show as U+FFFD, one each.
std::string AnsiToUtf8(std::string_view ansi);
/// UTF-8 text as Shift_JIS, or nothing when a character has no Shift_JIS form (or the
/// UTF-8 is malformed). The JIS forms of the few characters that code page 932 maps
/// elsewhere (WAVE DASH U+301C, for one) are accepted too, as input methods type them.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);
/// Whether text is well-formed UTF-8: shortest forms only, no surrogates, nothing
/// beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);
