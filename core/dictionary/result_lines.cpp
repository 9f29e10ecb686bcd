// The result list's lines.
#include "core/dictionary/result_lines.h"

// Builds the result list's texts: a hit's line joins its label, padded record number and text, and
// may end with what was matched and the reasons.
std::string RecordNumberText(std::size_t record)
{
    const std::string number = std::to_string(record);
    std::string text;
    text.reserve(number.size() + 9);
    text += '[';
    // Pads to six digits, 42 giving "[000042] "; longer numbers stay whole.
    if (number.size() < 6) text.append(6 - number.size(), '0');
    text += number;
    text += "] ";
    return text;
}

std::string ResultLine(const Hit& hit, std::string_view keyword)
{
    std::string line(hit.label);
    line += RecordNumberText(hit.record);
    line += hit.text;
    if (hit.tier != Tier::Deinflected && hit.covered.empty()) return line;
    line += "  \xA2\xAB "; // ← in EUC-JP
    // Only a Deinflected hit gets here with covered empty; it shows the keyword instead.
    line += hit.covered.empty() ? keyword : hit.covered;
    if (hit.reasons.empty()) return line;
    line += ": ";
    for (std::size_t i = 0; i < hit.reasons.size(); ++i) {
        if (i > 0) line += ' ';
        line += hit.reasons[i];
    }
    return line;
}

std::string_view SeparatorLine()
{
    // Static, so the returned view stays valid.
    static const std::string separator(100, '=');
    return separator;
}

std::string SummaryLine(std::int32_t count) { return std::to_string(count) + "Records HIT!"; }
