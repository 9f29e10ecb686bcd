#pragma once
// UTF-8 text a code point at a time: the kanji files and what the user types name kanji
// by their code points, and KANJIDIC2 holds kanji that EUC-JP cannot.

#include <cstddef>
#include <string>
#include <string_view>

struct Utf8Character {
    /// U+FFFD when the bytes at the place are no well-formed character.
    char32_t code;
    /// The bytes taken, at least one.
    std::size_t length;
};

/// The character that begins at pos (pos < text.size()).
Utf8Character DecodeUtf8Character(std::string_view text, std::size_t pos);
/// code as UTF-8, appended to out.
void AppendUtf8(char32_t code, std::string& out);
std::string Utf8Of(char32_t code);
