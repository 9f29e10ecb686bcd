#pragma once
// EUC-JP (what the dictionary holds) to and from UTF-8 (data files, the terminal,
// JSON), by way of Shift_JIS.

#include <optional>
#include <string>
#include <string_view>

/// UTF-8 text as EUC-JP, or nothing when a character has no Shift_JIS form.
std::optional<std::string> Utf8ToEuc(std::string_view utf8);
/// EUC-JP text as UTF-8; bytes that make no character show as U+FFFD.
std::string EucToUtf8(std::string_view euc);
