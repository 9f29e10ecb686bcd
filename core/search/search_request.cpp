// The request's keyword, trimmed once for every search.
#include "core/search/search_request.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/encoding/euc_codec.h"
#include "core/search/cleaned_keyword.h"

// Turns typed text into the keyword a request carries: the UTF-8 and UTF-16 overloads convert it,
// then hand the result to this one to trim. A failed conversion stays nothing, distinct from a
// keyword trimmed to empty.
std::optional<std::string> RequestKeyword(const std::optional<std::string>& euc)
{
    if (!euc) return std::nullopt;
    return std::string(TrimControlBytes(*euc));
}

std::optional<std::string> RequestKeyword(std::string_view typed, const SearchRequest& request)
{
    return RequestKeyword(request.ranked || request.split ? Utf8ToEuc(typed, PassedOver) : Utf8ToEuc(typed));
}

std::optional<std::string> RequestKeyword(std::u16string_view typed, const SearchRequest& request)
{
    return RequestKeyword(request.ranked || request.split ? Utf16ToEuc(typed, PassedOver) : Utf16ToEuc(typed));
}
