#pragma once
// Finds an EUC-JP keyword in EUC-JP text, as whole characters, with or without
// letter case. Ignoring case folds only the ASCII letters, which in EUC-JP are always
// characters of their own, so nothing else is touched and no folded copy of the text
// is needed.

#include "core/dictionary/record_store.h"

#include <cstddef>
#include <string>
#include <string_view>

class KeywordFinder {
public:
    KeywordFinder(std::string_view keyword, bool ignoreCase);

    /// First position at or after from where the keyword occurs as whole characters
    /// in text; npos when it does not.
    std::size_t Find(std::string_view text, std::size_t from = 0) const;
    /// First record at or after fromRecord that holds the keyword; store.Count() when
    /// none does. One pass over the store's buffer, not one search per record.
    std::size_t NextRecord(const RecordStore& store, std::size_t fromRecord) const;

    static constexpr std::size_t npos = std::string_view::npos;

private:
    template <typename Accept> std::size_t FindBytes(std::string_view text, std::size_t from, Accept accept) const;
    bool InnerBytesEqual(const char* candidate) const;

    bool FIgnoreCase;
    std::string FKeyword; // ASCII letters in lower case when ignoring case
    std::string FFold; // 0x20 under each ASCII letter when ignoring case, else 0
};
