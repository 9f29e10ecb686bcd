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

/// How many bytes the character that begins at pos takes (pos < text.size()): the one
/// rule for stepping through EUC-JP text, shared by the search and the codec.
std::size_t EucCharacterLength(std::string_view text, std::size_t pos);

/// Answers "do these bytes cover whole characters?" for positions that never move
/// back: it remembers the last boundary it found, so that a text is stepped through
/// once however many places are asked about and however long its characters run.
class CharacterBoundaries {
public:
    explicit CharacterBoundaries(std::string_view text) : FText(text) {}

    /// Whether the len bytes at pos begin and end on character boundaries. pos must
    /// not be smaller than at the call before.
    bool IsWholeCharacters(std::size_t pos, std::size_t len);

private:
    std::string_view FText;
    // A boundary; every position between the last one asked about and it is none.
    std::size_t FKnown = 0;
};
