// Hits as JSON Lines.
#include "tools/quillmere-lookup/json_lines.h"

#include "core/encoding/euc_codec.h"
#include "core/search/record_fields.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::ordered_json TextList(const std::vector<std::string_view>& texts)
{
    auto list = nlohmann::ordered_json::array();
    for (const std::string_view text : texts) list.push_back(EucToUtf8(text));
    return list;
}

} // namespace

std::string JsonLine(const SmartHit& hit, const RecordStore& dictionary)
{
    const std::string_view record = dictionary[hit.record];
    RecordFields fields;
    fields.Parse(record);
    nlohmann::ordered_json line;
    line["record"] = hit.record;
    line["text"] = EucToUtf8(record);
    line["tier"] = TierName(hit.tier);
    line["headwords"] = TextList(fields.headwords);
    line["readings"] = TextList(fields.readings);
    line["glosses"] = TextList(fields.glosses);
    line["common"] = fields.common;
    if (!hit.matched.empty()) line["matched"] = EucToUtf8(hit.matched);
    if (!hit.reasons.empty()) {
        auto reasons = nlohmann::ordered_json::array();
        for (const std::string_view reason : hit.reasons) reasons.push_back(reason);
        line["reasons"] = reasons;
    }
    return line.dump();
}
