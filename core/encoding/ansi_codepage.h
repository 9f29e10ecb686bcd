#pragma once
// The program's texts are Shift_JIS (code page 932) byte strings; what the user sees
// and types is Unicode. These two conversions are the only crossing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Whether b begins a two-byte character of code page 932 (0x81-0x9F, 0xE0-0xFC).
bool IsAnsiLeadByte(char b);
/// Shift_JIS text as UTF-8. Bytes that make no character show as U+FFFD, one each.
std::string AnsiToUtf8(std::string_view ansi);
/// The same as UTF-16, one unit a character, for the widgets.
std::u16string AnsiToUtf16(std::string_view ansi);
/// AnsiToUtf16, appended to out.
void AppendAnsiAsUtf16(std::string_view ansi, std::u16string& out);
/// UTF-8 text as Shift_JIS, or nothing when a character has no Shift_JIS form (or the
/// UTF-8 is malformed). The JIS forms of the few characters that code page 932 maps
/// elsewhere (WAVE DASH U+301C, for one) are accepted too, as input methods type them.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);
/// UTF-8 text as Shift_JIS, with "?" for each character that has no Shift_JIS form,
/// as a Shift_JIS text box gives what was typed into it.
std::string Utf8ToAnsiLossy(std::string_view utf8);
/// Whether text is well-formed UTF-8: shortest forms only, no surrogates, nothing
/// beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);
/// Where each character that AnsiToUtf8 shows begins, in bytes: one entry for every
/// character of the UTF-8 text (and so for every UTF-16 unit of it, since code page
/// 932 has only characters of the Basic Multilingual Plane).
std::vector<std::size_t> AnsiCharacterStarts(std::string_view ansi);
