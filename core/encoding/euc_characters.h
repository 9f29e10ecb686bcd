#pragma once
// Character boundaries in EUC-JP records, so that a keyword only ever matches whole
// characters: a kana keyword must not hit the second byte of one character and the
// first byte of the next.
//
// A character is:
// - a lead byte 0x90-0x9F or 0xA1-0xFE with a trail byte 0xA1-0xFE (JIS X 0208; the
//   conversion to Shift_JIS pairs 0x90-0x9F the same way);
// - 0x8E with a byte 0xA1-0xFE (half-width katakana);
// - 0x8F with two bytes 0xA1-0xFE (JIS X 0212);
// - any other byte alone. A lead byte without its trail stands alone, so the byte
//   after it, which the conversion shows on its own, can still be found.

#include <cstddef>
#include <string_view>

/// Whether the len bytes at pos of text begin and end on character boundaries.
bool IsWholeCharacters(std::string_view text, std::size_t pos, std::size_t len);
