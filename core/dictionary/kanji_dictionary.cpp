// KANJIDIC lines, read when a kanji is asked for. A line is the kanji, its JIS code
// and fields apart by spaces:
//   猫 472D U732b B94 G8 S11 F1702 J2 ... Ymao1 Wmyo ビョウ ねこ T1 ... {cat}
// A field is a letter code and its value (B radical, G grade, S strokes, F frequency,
// J JLPT; the first S is the count, later ones are common miscounts); then come the
// readings, katakana on and hiragana kun, then after "T1" the nanori and after "T2"
// the radical's names; the meanings are in braces and may hold spaces.
#include "core/dictionary/kanji_dictionary.h"

#include "core/encoding/euc_characters.h"
#include "core/encoding/euc_codec.h"
#include "core/os/file_content.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <stdexcept>

namespace {

// The EUC-JP rows of the hiragana and of the katakana (JIS X 0208 rows 4 and 5).
constexpr unsigned char HiraganaRow = 0xA4;
constexpr unsigned char KatakanaRow = 0xA5;

std::uint16_t Key(std::string_view character)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(character[0]) << 8 | static_cast<unsigned char>(character[1]));
}

bool IsKanjiCharacter(std::string_view text, std::size_t pos)
{
    return EucCharacterLength(text, pos) == 2 && static_cast<unsigned char>(text[pos]) >= 0xB0;
}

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

KanjiEntry ParseLine(std::string_view line)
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

} // namespace

KanjiDictionary::KanjiDictionary(std::string euc) : FText(std::move(euc))
{
    if (FText.size() > UINT32_MAX) throw std::length_error("A kanji dictionary of 4 GiB or more");
    const std::string_view text = FText;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.size() > 2 && IsKanjiCharacter(line, 0) && line[2] == ' ')
            FLines.emplace(Key(line), std::pair(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(line.size())));
        start = end + 1;
    }
}

KanjiDictionary KanjiDictionary::Load(const std::string& fileName)
{
    Outcome<std::string> content = ReadFileContent(fileName);
    if (!content) throw std::runtime_error(content.Reason());
    return KanjiDictionary(std::move(*content));
}

std::optional<KanjiEntry> KanjiDictionary::Find(std::string_view character) const
{
    if (character.size() != 2) return std::nullopt;
    const auto line = FLines.find(Key(character));
    if (line == FLines.end()) return std::nullopt;
    return ParseLine(std::string_view(FText).substr(line->second.first, line->second.second));
}

std::int32_t LookUpKanji(const KanjiDictionary& dictionary, std::string_view text, KanjiSink& sink)
{
    std::int32_t count = 0;
    std::set<std::uint16_t> seen;
    for (std::size_t pos = 0; pos < text.size(); pos += EucCharacterLength(text, pos)) {
        if (!IsKanjiCharacter(text, pos)) continue;
        const std::string_view character = text.substr(pos, 2);
        if (!seen.insert(Key(character)).second) continue;
        if (const std::optional<KanjiEntry> entry = dictionary.Find(character)) {
            sink.Take(*entry);
            ++count;
        }
    }
    sink.End(count);
    return count;
}
