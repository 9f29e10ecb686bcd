// The dictionary search.
#include "core/dictionary/dictionary_scan.h"

#include "core/dictionary/keyword_finder.h"
#include "core/encoding/jeuc.h"

#include <algorithm>
#include <string>

// "[%6.6d] " and the record in Shift_JIS: at least six digits, zero-padded.
std::string ResultLine(std::size_t i, std::string_view record)
{
    const std::string number = std::to_string(i);
    const std::string converted = EucToSjis(record);
    std::string line;
    line.reserve(number.size() + converted.size() + 9);
    line += '[';
    if (number.size() < 6) line.append(6 - number.size(), '0');
    line += number;
    line += "] ";
    line += converted;
    return line;
}

void AddResultLine(OutputLines& Lines, std::size_t i, std::string_view record) { Lines.Add(ResultLine(i, record)); }

void AddSummary(OutputLines& Lines, std::int32_t hits)
{
    Lines.Add(std::string(100, '='));
    Lines.Add(std::to_string(hits) + "Records HIT!");
}

std::string_view TrimControlBytes(std::string_view text)
{
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && isControl(text.back())) text.remove_suffix(1);
    return text;
}

std::int32_t ScanDictionary(
    std::string_view Keyword, const RecordStore& Dictionary, bool IgnoreCase, std::int32_t LimitCount, OutputLines& Lines)
{
    Lines.Clear();
    const std::string E = SjisToEuc(TrimControlBytes(Keyword));
    if (E.empty()) return 0;
    const std::size_t N = Dictionary.Count();
    const KeywordFinder finder(E, IgnoreCase);

    // The limit is tested after every record, matched or not; a record that does not
    // match adds no line, so the test can only end the loop after a hit, or after
    // record 0 when the limit is reached before anything is listed.
    std::int32_t hits = 0;
    const std::size_t lastRecord = LimitCount <= 0 ? std::min<std::size_t>(N, 1) : N;
    for (std::size_t i = finder.NextRecord(Dictionary, 0); i < lastRecord; i = finder.NextRecord(Dictionary, i + 1)) {
        AddResultLine(Lines, i, Dictionary[i]);
        if (++hits >= LimitCount) break;
    }

    AddSummary(Lines, hits);
    return hits;
}
