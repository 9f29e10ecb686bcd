// Hits as JSON Lines.
#include "tools/quillmere-lookup/json_lines.h"

#include "core/encoding/euc_codec.h"
#include "core/language/entry_accent.h"
#include "core/search/record_fields.h"
#include "core/search/smart_search.h"
#include "tools/quillmere-lookup/output.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace {

nlohmann::ordered_json TextList(const std::vector<std::string_view>& texts)
{
    auto list = nlohmann::ordered_json::array();
    for (const std::string_view text : texts) list.push_back(EucToUtf8(text));
    return list;
}

// Characters of UTF-8 text: the bytes that begin one.
std::size_t CharacterCount(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A query read from a file may be no UTF-8; its bytes that are none show as U+FFFD
// rather than make a line that no reader could take.
void Print(const nlohmann::ordered_json& line) { PrintLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }

} // namespace

void JsonLinePrinter::Take(const Hit& hit)
{
    RecordFields fields;
    fields.Parse(hit.text);
    nlohmann::ordered_json line;
    if (FQuery) line["query"] = *FQuery;
    if (!hit.dictionaryName.empty()) line["dictionary"] = hit.dictionaryName;
    line["record"] = hit.record;
    line["text"] = EucToUtf8(hit.text);
    line["tier"] = TierName(hit.tier);
    line["headwords"] = TextList(fields.headwords);
    line["readings"] = TextList(fields.readings);
    line["glosses"] = TextList(fields.glosses);
    line["common"] = fields.common;
    // The mora after which the pitch falls (0: it does not), and the morae.
    if (FAccents && !fields.headwords.empty()) {
        const std::string reading = fields.readings.empty() ? std::string() : EucToUtf8(fields.readings[0]);
        if (const auto accent = EntryAccent(*FAccents, EucToUtf8(fields.headwords[0]), reading))
            line["accent"] = {accent->nucleus, accent->morae};
    }
    // A reading that belongs to some headwords only ("ゆく(行く)") says which.
    auto restricted = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < fields.readings.size(); ++i) {
        if (fields.readingRestrictions[i].empty()) continue;
        std::vector<std::string_view> headwords;
        ForEachListed(fields.readingRestrictions[i], [&](std::string_view headword) { headwords.push_back(headword); });
        restricted[EucToUtf8(fields.readings[i])] = TextList(headwords);
    }
    if (!restricted.empty()) line["restricted"] = restricted;
    // A word of a longer keyword says how much of it the word covers, and where.
    if (!hit.covered.empty()) {
        const std::string covered = EucToUtf8(hit.covered);
        line["matched"] = covered;
        line["span"] = {hit.coveredFrom, CharacterCount(covered)};
        if (!hit.matched.empty() && hit.matched != hit.covered) line["form"] = EucToUtf8(hit.matched);
    } else if (!hit.matched.empty()) {
        line["matched"] = EucToUtf8(hit.matched);
    }
    if (!hit.reasons.empty()) line["reasons"] = std::vector<std::string_view>(hit.reasons.begin(), hit.reasons.end());
    if (!hit.because.empty()) {
        line["score"] = hit.score;
        auto because = nlohmann::ordered_json::object();
        for (const ScorePart& part : hit.because) because[std::string(part.name)] = part.points;
        line["because"] = because;
    }
    Print(line);
}

void JsonLinePrinter::End(std::int32_t count)
{
    if (!FQuery) return;
    nlohmann::ordered_json line;
    line["query"] = *FQuery;
    line["count"] = count;
    if (!FError.empty()) line["error"] = FError;
    Print(line);
}
