#include "gui/word_at_caret.h"

#include <stdexcept>

namespace {

bool IsDelimiter(char b) { return b == '\t' || b == '\n' || b == '\r' || b == ' '; }

} // namespace

std::string WordAtCaret(std::string_view L, std::size_t c)
{
    const std::size_t n = L.size();
    if (c > n) throw std::out_of_range("the caret lies beyond its line");
    if (n == 0) return {};
    std::size_t first = c;
    std::size_t last = c;
    if (c >= 1) {
        first = c - 1; // the byte before the caret counts, delimiter or not
        while (first > 0 && !IsDelimiter(L[first - 1])) --first;
    }
    while (last < n && !IsDelimiter(L[last])) ++last;
    return std::string(L.substr(first, last - first));
}
