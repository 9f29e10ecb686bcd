#pragma once
// Which of the records that hold a keyword a search lists, and what it calls them:
// the search modes keep those whose headword, reading or gloss holds the keyword in
// their way; the plain search keeps every one.

#include "core/dictionary/hit.h"

#include <functional>
#include <string_view>

struct RecordFilter {
    /// Whether a record (EUC-JP) that holds the keyword is listed; every one when empty.
    std::function<bool(std::string_view record)> holds;
    /// The tier its hits are given.
    Tier tier = Tier::Anywhere;

    bool Keeps(std::string_view record) const { return !holds || holds(record); }
};
