/*
 * Sinks that keep what a dictionary scan hands them, either as the Shift_JIS lines a user would
 * read, closed by a separator and a summary, or as owned copies of the hits.
 */
#include "tests/support/hit_sinks.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/result_lines.h"
#include "core/encoding/jeuc.h"

void SeedLines::Take(const Hit& hit) { lines.push_back(EucToSjis(ResultLine(hit, FKeyword))); }

void SeedLines::End(std::int32_t count)
{
    lines.emplace_back(SeparatorLine());
    lines.push_back(SummaryLine(count));
}

void CollectedHits::Take(const Hit& hit) { hits.emplace_back(hit); }

std::vector<std::size_t> RecordsOf(const std::vector<OwnedHit>& hits)
{
    std::vector<std::size_t> records;
    for (const OwnedHit& hit : hits) records.push_back(hit.record);
    return records;
}

std::vector<std::size_t> CollectedHits::Records() const { return RecordsOf(hits); }

std::vector<std::string> SearchLines(std::string_view keyword, const RecordStore& store, bool ignoreCase, std::int32_t limit)
{
    SeedLines lines;
    // The keyword is trimmed while still Shift_JIS, then converted, as the dictionary holds
    // EUC-JP.
    ScanDictionary(SjisToEuc(TrimControlBytes(keyword)), store, ignoreCase, limit, lines);
    return lines.lines;
}
