// Kanji entries on standard output.
#include "tools/quillmere-lookup/kanji_printer.h"

#include "tools/quillmere-lookup/output.h"

#include <nlohmann/json.hpp>

namespace {

std::string Listed(const std::vector<std::string>& texts)
{
    std::string listed;
    for (const std::string& text : texts) listed += (listed.empty() ? "" : ", ") + text;
    return listed;
}

// Naming the JSON type in one branch lets the other's nullptr convert to it, so a missing value
// prints as null.
nlohmann::ordered_json Figure(std::optional<int> value) { return value ? nlohmann::ordered_json(*value) : nullptr; }

// Zero or less counts as not given, the same test the text printer makes before it adds strokes or
// radical.
std::optional<int> Given(int value) { return value > 0 ? std::optional(value) : std::nullopt; }

} // namespace

void KanjiTextPrinter::Take(const KanjiEntry& entry)
{
    // The exchange reads the flag and clears it in one step, so a blank line parts entries but
    // never precedes the first.
    if (!std::exchange(FFirst, false)) PrintLine("");
    std::string figures;
    // Two spaces set off the first figure and a dot each later one: 8 strokes and grade 1 give "
    // 8 strokes · grade 1".
    const auto add = [&](const std::string& figure) { figures += (figures.empty() ? "  " : " · ") + figure; };
    if (entry.strokes > 0) add(std::to_string(entry.strokes) + " strokes");
    if (entry.grade) add("grade " + std::to_string(*entry.grade));
    if (entry.jlpt) add("JLPT " + std::to_string(*entry.jlpt));
    if (entry.frequency) add("frequency " + std::to_string(*entry.frequency));
    if (entry.radical > 0) add("radical " + std::to_string(entry.radical));
    PrintLine(entry.kanji + figures);
    // The lists are held by reference, not copied; empty ones print no line.
    const struct {
        const char* label;
        const std::vector<std::string>& texts;
    } parts[] = {{"on", entry.onReadings}, {"kun", entry.kunReadings}, {"nanori", entry.nanori}, {"meanings", entry.meanings}};
    for (const auto& part : parts)
        if (!part.texts.empty()) PrintLine("    " + std::string(part.label) + ": " + Listed(part.texts));
}

// Unlike the text form, every key is written: empty lists as [], absent figures as null.
void KanjiJsonPrinter::Take(const KanjiEntry& entry)
{
    nlohmann::ordered_json line;
    line["kanji"] = entry.kanji;
    line["on"] = entry.onReadings;
    line["kun"] = entry.kunReadings;
    line["nanori"] = entry.nanori;
    line["meanings"] = entry.meanings;
    line["strokes"] = Figure(Given(entry.strokes));
    line["grade"] = Figure(entry.grade);
    line["jlpt"] = Figure(entry.jlpt);
    line["frequency"] = Figure(entry.frequency);
    line["radical"] = Figure(Given(entry.radical));
    // A plain dump throws on invalid UTF-8, so the entry's strings must be valid.
    PrintLine(line.dump());
}
