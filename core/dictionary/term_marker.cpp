// Marking the terms of a search in a record.
#include "core/dictionary/term_marker.h"

#include <algorithm>

// Builds one finder for each distinct non-empty term, then gathers the finders' places in a record
// and thins them to a list without overlaps. FFinders and FLengths run in parallel: one index
// serves both.
TermMarker::TermMarker(const std::vector<std::string>& terms, bool ignoreCase)
{
    std::vector<std::string> kept;
    for (const std::string& term : terms)
        if (!term.empty() && std::find(kept.begin(), kept.end(), term) == kept.end()) kept.push_back(term);
    for (const std::string& term : kept) {
        FFinders.emplace_back(term, ignoreCase);
        FLengths.push_back(static_cast<std::uint32_t>(term.size()));
    }
}

void TermMarker::Mark(std::string_view text, std::vector<MatchSpan>& spans) const
{
    spans.clear();
    for (std::size_t i = 0; i < FFinders.size(); ++i)
        FFinders[i].ForEachIn(text, [&](std::size_t pos) {
            spans.push_back({static_cast<std::uint32_t>(pos), FLengths[i]});
            return true;
        });
    // Places arrive grouped by term, so several terms need merging by start before the pass below.
    if (FFinders.size() > 1)
        std::sort(spans.begin(), spans.end(),
            [](const MatchSpan& a, const MatchSpan& b) { return a.start != b.start ? a.start < b.start : a.length > b.length; });
    // Keep each place that begins after the last one kept has ended.
    std::size_t kept = 0;
    std::uint64_t end = 0;
    for (const MatchSpan& span : spans) {
        // With (start, length) places (0,4), (2,4), (4,2), the second is dropped as 2 < 4; the
        // third, starting at 4, stays.
        if (kept > 0 && span.start < end) continue;
        // kept never passes the place being read, so this overwrites no unread entry.
        spans[kept++] = span;
        end = std::uint64_t{span.start} + span.length;
    }
    spans.resize(kept);
}
