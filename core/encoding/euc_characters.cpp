// Character boundaries in EUC-JP text.
#include "core/encoding/euc_characters.h"

#include "core/encoding/jeuc.h"

#include <cstdint>

namespace {

std::uint8_t ByteAt(std::string_view text, std::size_t i) { return static_cast<std::uint8_t>(text[i]); }

bool HasTrails(std::string_view text, std::size_t pos, std::size_t count)
{
    if (text.size() - pos <= count) return false;
    for (std::size_t i = 1; i <= count; ++i)
        if (!IsEucKanjiTrail(ByteAt(text, pos + i))) return false;
    return true;
}

// Only these bytes can belong to a character of more than one byte.
bool MayBeMultiByte(std::uint8_t b) { return b >= 0x8E && b != 0xA0 && b != 0xFF; }

} // namespace

std::size_t EucCharacterLength(std::string_view text, std::size_t pos)
{
    const std::uint8_t b = ByteAt(text, pos);
    if (b == 0x8F) return HasTrails(text, pos, 2) ? 3 : 1;
    if (IsEucLeadByte(b)) return HasTrails(text, pos, 1) ? 2 : 1;
    return 1;
}

bool CharacterBoundaries::IsWholeCharacters(std::size_t pos, std::size_t len)
{
    // Every byte that cannot be part of a longer character is one of its own, so the
    // position after it is a boundary too: start from there when it is nearer than
    // the boundary already known, but never walk back past that one.
    if (pos < FKnown) return false; // inside the character that ends at FKnown
    std::size_t p = pos;
    while (p > FKnown && MayBeMultiByte(ByteAt(FText, p - 1))) --p;
    while (p < pos) p += EucCharacterLength(FText, p);
    FKnown = p;
    if (p != pos) return false;
    const std::size_t end = pos + len;
    while (p < end) p += EucCharacterLength(FText, p);
    return p == end;
}
