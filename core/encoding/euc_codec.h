#pragma once
// EUC-JP (what the dictionary holds) to and from Unicode (the screen, the terminal,
// JSON, what the user types): the one crossing, by tables of glibc's EUC-JP mapping.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// One character of EUC-JP text: its code point (U+FFFD when the bytes make no
/// character) and the bytes it takes.
struct EucCharacter {
    char32_t code;
    std::size_t length;
};

/// The character that begins at pos (pos < euc.size()). Characters are the units of
/// EucCharacterLength (core/encoding/euc_characters.h); a unit that is no character
/// of JIS X 0208, JIS X 0212 or the half-width katakana is one U+FFFD.
EucCharacter DecodeEucCharacter(std::string_view euc, std::size_t pos);

/// EUC-JP text as UTF-8; never fails, and no byte vanishes.
std::string EucToUtf8(std::string_view euc);
/// EucToUtf8, appended to out.
void AppendEucAsUtf8(std::string_view euc, std::string& out);
/// EUC-JP text as UTF-16, one unit a character (every EUC-JP character lies in the
/// Basic Multilingual Plane).
std::u16string EucToUtf16(std::string_view euc);
/// EucToUtf16, appended to out.
void AppendEucAsUtf16(std::string_view euc, std::u16string& out);

/// Unicode text as EUC-JP; nothing when a character has no EUC-JP form, or when the
/// text is not well-formed (UTF-8: overlong forms, surrogates, code points past
/// U+10FFFF, cut sequences; UTF-16: unpaired surrogates). The code points that code
/// page 932 gives a few JIS X 0208 characters (FULLWIDTH TILDE for WAVE DASH, for
/// one) are taken as those characters, so a keyword typed either way finds them.
std::optional<std::string> Utf8ToEuc(std::string_view utf8);
std::optional<std::string> Utf16ToEuc(std::u16string_view utf16);
/// Utf8ToEuc and Utf16ToEuc with the byte substitute for each character that has no
/// EUC-JP form (an emoji, a no-break space); nothing only when the text is not
/// well-formed.
std::optional<std::string> Utf8ToEuc(std::string_view utf8, char substitute);
std::optional<std::string> Utf16ToEuc(std::u16string_view utf16, char substitute);
