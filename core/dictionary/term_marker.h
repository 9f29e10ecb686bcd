#pragma once
// The places in a record where a search's terms stand (the keyword, and the forms a
// record was found by), for the hits to carry and the result list to mark.

#include "core/dictionary/hit.h"
#include "core/dictionary/keyword_finder.h"

#include <string>
#include <string_view>
#include <vector>

class TermMarker {
public:
    /// Terms in EUC-JP; empty ones and repeats count once or not at all.
    TermMarker(const std::vector<std::string>& terms, bool ignoreCase);

    /// Replaces spans with the places of the terms in text: whole characters, left to
    /// right, the longer term first where two begin at one place, none overlapping an
    /// earlier one. Each term is looked for in one pass, so the cost grows with the
    /// text's length, not with the number of places.
    void Mark(std::string_view text, std::vector<MatchSpan>& spans) const;

private:
    std::vector<KeywordFinder> FFinders;
    std::vector<std::uint32_t> FLengths;
};
