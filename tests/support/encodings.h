#pragma once
// Test texts are written in UTF-8 and turned into the encodings the program works in.

#include <string>
#include <string_view>

/// UTF-8 to EUC-JP, as the dictionary holds text.
std::string Euc(std::string_view utf8);
/// UTF-8 to Shift_JIS (code page 932), as the user types and reads text.
std::string Sjis(std::string_view utf8);
/// Shift_JIS (code page 932) to UTF-8.
std::string Utf8FromSjis(std::string_view sjis);
