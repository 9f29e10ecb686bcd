#include "core/dictionary/dictionary_edition.h"

#include <algorithm>

std::optional<std::string> DictionaryEdition(std::string_view firstRecord)
{
    constexpr std::string_view Created = "/Created: ";
    const std::size_t at = firstRecord.find(Created);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view date = firstRecord.substr(at + Created.size(), 10);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // "YYYY-MM-DD" and nothing else: the header of a file that is no dictionary of
    // this kind must not put its text in the status line.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !std::all_of(date.begin(), date.begin() + 4, isDigit)
        || !isDigit(date[5]) || !isDigit(date[6]) || !isDigit(date[8]) || !isDigit(date[9]))
        return std::nullopt;
    return std::string(date);
}
