/*
 * Cuts a word out of a line by widening from the caret in both directions until a delimiter or the
 * line's end.
 */
#include "gui/word_at_caret.h"

#include <stdexcept>

namespace {

bool IsDelimiter(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }

} // namespace

std::u16string WordAtCaret(std::u16string_view L, std::size_t c)
{
    const std::size_t n = L.size();
    if (c > n) throw std::out_of_range("the caret lies beyond its line");
    if (n == 0) return {};
    std::size_t first = c;
    std::size_t last = c;
    if (c >= 1) {
        first = c - 1; // the character before the caret counts, delimiter or not
        while (first > 0 && !IsDelimiter(L[first - 1])) --first;
    }
    while (last < n && !IsDelimiter(L[last])) ++last;
    return std::u16string(L.substr(first, last - first));
}

std::u16string WordAtWrappedLineStart(std::u16string_view L, std::size_t c)
{
    // With "ab cd" wrapped at 3, WordAtCaret on the whole line would start from the space and
    // return "ab cd"; starting at the caret gives "cd".
    if (c >= 1 && c <= L.size() && IsDelimiter(L[c - 1])) return WordAtCaret(L.substr(c), 0);
    return WordAtCaret(L, c);
}
