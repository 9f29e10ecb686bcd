#pragma once
// Test texts are written in UTF-8 and turned into the encodings the program works in;
// glibc's iconv is the oracle that the codec is held against.

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

/// UTF-8 to EUC-JP, as the dictionary holds text.
std::string Euc(std::string_view utf8);
/// UTF-8 to Shift_JIS (code page 932), as the user types and reads text.
std::string Sjis(std::string_view utf8);
/// Shift_JIS (code page 932) to UTF-8.
std::string Utf8FromSjis(std::string_view sjis);

/// One glibc iconv conversion, opened once for many short texts.
class Iconv {
public:
    Iconv(const char* to, const char* from);
    ~Iconv();
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    /// text converted whole, or nothing when iconv refuses any of it or finds it cut short.
    std::optional<std::string> operator()(std::string_view text);

private:
    iconv_t FCd;
};
