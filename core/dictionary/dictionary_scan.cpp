// The dictionary search.
#include "core/dictionary/dictionary_scan.h"

#include "core/dictionary/keyword_finder.h"
#include "core/dictionary/term_marker.h"

#include <algorithm>
#include <string>
#include <vector>

std::string_view TrimControlBytes(std::string_view text)
{
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && isControl(text.back())) text.remove_suffix(1);
    return text;
}

std::int32_t ScanDictionary(std::string_view Keyword, const RecordStore& Dictionary, bool IgnoreCase, std::int32_t LimitCount,
    HitSink& sink, std::size_t* total, const RecordFilter& filter)
{
    if (total) *total = 0;
    if (Keyword.empty()) return 0;
    const std::size_t N = Dictionary.Count();
    const KeywordFinder finder(Keyword, IgnoreCase);
    const TermMarker marker({std::string(Keyword)}, IgnoreCase);
    std::vector<MatchSpan> spans;

    // The limit is tested after every record, matched or not; a record that does not
    // match adds no hit, so the test can only end the list after a hit, or after
    // record 0 when the limit is reached before anything is listed.
    std::int32_t hits = 0;
    const std::size_t lastRecord = LimitCount <= 0 ? std::min<std::size_t>(N, 1) : N;
    bool full = false;
    std::size_t i = finder.NextRecord(Dictionary, 0);
    for (; i < lastRecord; i = finder.NextRecord(Dictionary, i + 1)) {
        if (!filter.Keeps(Dictionary[i])) continue;
        marker.Mark(Dictionary[i], spans);
        sink.Take({.record = i, .text = Dictionary[i], .tier = filter.tier, .spans = spans});
        full = ++hits >= LimitCount;
        if (full) break;
    }
    sink.End(hits);

    if (!total) return hits;
    // The rest, counted: after the last hit listed, or from the first one not looked at.
    *total = static_cast<std::size_t>(hits);
    for (i = full ? finder.NextRecord(Dictionary, i + 1) : i; i < N; i = finder.NextRecord(Dictionary, i + 1))
        *total += filter.Keeps(Dictionary[i]);
    return hits;
}
