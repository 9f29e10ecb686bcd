// A UTF-8 decoder that never reads past the text and takes no overlong form, surrogate
// or code point beyond U+10FFFF: each such unit is one U+FFFD of one byte.
#include "core/encoding/utf8_characters.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

} // namespace

Utf8Character DecodeUtf8Character(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    // The smallest code point that needs this many bytes: E0 80 AF decodes to 0x2F, below 0x800,
    // and is refused as overlong.
    char32_t least = 0;
    // C0 and C1 could begin only overlong forms, so they go to the last branch with the stray
    // continuation bytes.
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {Replacement, 1};
    }
    // Must come before the loop, which reads the following bytes without looking at the size.
    if (pos + length > text.size()) return {Replacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        // Only the lead byte is given up, so a caller that advances by length decodes the
        // offending byte afresh: E3 41 yields U+FFFD, then A.
        if ((next & 0xC0) != 0x80) return {Replacement, 1};
        code = code << 6 | (next & 0x3F);
    }
    // Lead F4 is let through above, yet F4 90 80 80 would make 0x110000, so the upper bound is
    // needed here.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return {Replacement, 1};
    return {code, length};
}

void AppendUtf8(char32_t code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+4E00 becomes E4 B8 80: the top four bits, then six, then six.
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Utf8Of(char32_t code)
{
    std::string text;
    AppendUtf8(code, text);
    return text;
}
