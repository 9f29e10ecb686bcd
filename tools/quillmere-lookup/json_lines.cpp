// Hits as JSON Lines.
#include "tools/quillmere-lookup/json_lines.h"

#include "core/encoding/euc_codec.h"
#include "core/search/record_fields.h"
#include "core/search/smart_search.h"
#include "tools/quillmere-lookup/output.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace {

nlohmann::ordered_json TextList(const std::vector<std::string_view>& texts)
{
    auto list = nlohmann::ordered_json::array();
    for (const std::string_view text : texts) list.push_back(EucToUtf8(text));
    return list;
}

} // namespace

void JsonLinePrinter::Take(const Hit& hit)
{
    RecordFields fields;
    fields.Parse(hit.text);
    nlohmann::ordered_json line;
    line["record"] = hit.record;
    line["text"] = EucToUtf8(hit.text);
    line["tier"] = TierName(hit.tier);
    line["headwords"] = TextList(fields.headwords);
    line["readings"] = TextList(fields.readings);
    line["glosses"] = TextList(fields.glosses);
    line["common"] = fields.common;
    if (!hit.matched.empty()) line["matched"] = EucToUtf8(hit.matched);
    if (!hit.reasons.empty()) line["reasons"] = std::vector<std::string_view>(hit.reasons.begin(), hit.reasons.end());
    PrintLine(line.dump());
}
