// KANJIDIC lines. A line is the kanji, its JIS code and fields apart by spaces:
//   猫 472D U732b B94 G8 S11 F1702 J2 ... Ymao1 Wmyo ビョウ ねこ T1 ... {cat}
// A field is a letter code and its value (B radical, G grade, S strokes, F frequency,
// J JLPT, P the SKIP code; the first S is the count, later ones are common miscounts);
// then come the readings, katakana on and hiragana kun, then after "T1" the nanori and
// after "T2" the radical's names; the meanings are in braces and may hold spaces.
#include "core/kanji/kanji_entry_parsers.h"

#include "core/encoding/euc_codec.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

// The EUC-JP rows of the hiragana and of the katakana (JIS X 0208 rows 4 and 5).
constexpr unsigned char HiraganaRow = 0xA4;
constexpr unsigned char KatakanaRow = 0xA5;

std::optional<int> Number(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The row of a reading's first kana, past a "-" that joins it to what comes before.
unsigned char ReadingRow(std::string_view token)
{
    if (token.starts_with('-')) token.remove_prefix(1);
    return token.size() >= 2 ? static_cast<unsigned char>(token[0]) : 0;
}

void TakeField(std::string_view token, KanjiEntry& entry)
{
    if (token[0] == 'P') {
        if (!entry.skip) entry.skip = ParseSkipCode(token.substr(1));
        return;
    }
    const std::optional<int> value = Number(token.substr(1));
    if (!value) return;
    switch (token[0]) {
    case 'B':
        entry.radical = *value;
        break;
    case 'G':
        entry.grade = *value;
        break;
    case 'S':
        if (entry.strokes == 0) entry.strokes = *value;
        break;
    case 'F':
        entry.frequency = *value;
        break;
    case 'J':
        entry.jlpt = *value;
        break;
    default:
        break;
    }
}

} // namespace

KanjiEntry ParseKanjidicLine(std::string_view line)
{
    enum class Part { Readings, Nanori, RadicalNames } part = Part::Readings;
    KanjiEntry entry;
    const std::size_t kanjiEnd = line.find(' ');
    entry.kanji = EucToUtf8(line.substr(0, kanjiEnd));
    std::size_t pos = kanjiEnd == std::string_view::npos ? line.size() : kanjiEnd;
    bool jisCode = true; // the hexadecimal code after the kanji, which is no field
    while (pos < line.size()) {
        if (line[pos] == ' ') {
            ++pos;
            continue;
        }
        if (line[pos] == '{') {
            const std::size_t close = line.find('}', pos);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            entry.meanings.push_back(EucToUtf8(line.substr(pos + 1, end - pos - 1)));
            pos = end + 1;
            continue;
        }
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        const std::string_view token = line.substr(pos, end - pos);
        pos = end;
        if (std::exchange(jisCode, false)) continue;
        if (token == "T1") {
            part = Part::Nanori;
        } else if (token == "T2") {
            part = Part::RadicalNames;
        } else if (const unsigned char row = ReadingRow(token); row == HiraganaRow || row == KatakanaRow) {
            if (part == Part::Nanori)
                entry.nanori.push_back(EucToUtf8(token));
            else if (part == Part::Readings)
                (row == KatakanaRow ? entry.onReadings : entry.kunReadings).push_back(EucToUtf8(token));
        } else if (token[0] >= 'A' && token[0] <= 'Z') {
            TakeField(token, entry);
        }
    }
    return entry;
}
