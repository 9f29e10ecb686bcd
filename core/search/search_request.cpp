// The request's keyword, trimmed once for every search.
#include "core/search/search_request.h"

#include "core/dictionary/dictionary_scan.h"

std::optional<std::string> RequestKeyword(const std::optional<std::string>& euc)
{
    if (!euc) return std::nullopt;
    return std::string(TrimControlBytes(*euc));
}
