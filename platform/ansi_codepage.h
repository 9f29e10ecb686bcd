#pragma once
// The program's texts are Shift_JIS (code page 932) byte strings; what the user sees
// and types is Unicode. These two conversions are the only crossing.

#include <optional>
#include <string>
#include <string_view>

/// Shift_JIS text as UTF-8. Bytes that make no character show as U+FFFD, one each.
std::string AnsiToUtf8(std::string_view ansi);
/// UTF-8 text as Shift_JIS, or nothing when a character has no Shift_JIS form (or the
/// UTF-8 is malformed). The JIS forms of the few characters that code page 932 maps
/// elsewhere (WAVE DASH U+301C, for one) are accepted too, as input methods type them.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);
