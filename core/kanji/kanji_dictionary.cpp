// The kanji dictionary's text kept whole, with where each kanji's line (KANJIDIC) or
// element (KANJIDIC2) lies in it: an entry is read when it is asked for, and only the
// figures a search weighs are read for every kanji up front.
#include "core/kanji/kanji_dictionary.h"

#include "core/encoding/euc_characters.h"
#include "core/encoding/euc_codec.h"
#include "core/encoding/utf8_characters.h"
#include "core/kanji/gzip_text.h"
#include "core/kanji/kanji_entry_parsers.h"
#include "core/os/file_content.h"
#include "core/os/regular_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <unordered_set>

namespace {

// Lead byte 0xB0 is row 16 of JIS X 0208, where its kanji begin; kana and symbols lie in lower
// rows. A "#" header line fails this test too.
bool IsKanjiCharacter(std::string_view euc, std::size_t pos)
{
    return EucCharacterLength(euc, pos) == 2 && static_cast<unsigned char>(euc[pos]) >= 0xB0;
}

KanjiFigures FiguresOfEntry(char32_t kanji, const KanjiEntry& entry)
{
    KanjiFigures figures;
    figures.kanji = kanji;
    // Clamped before narrowing: a count of 256 would otherwise wrap to 0, which means "not given".
    // The frequency below is held to its 16 bits for the same reason.
    figures.strokes = static_cast<std::uint8_t>(std::clamp(entry.strokes, 0, 255));
    figures.skip = entry.skip.value_or(SkipCode{});
    figures.frequency = static_cast<std::uint16_t>(std::clamp(entry.frequency.value_or(0), 0, 65535));
    return figures;
}

// The one code point of a UTF-8 text, or nothing when it holds none or more.
std::optional<char32_t> OnlyCharacter(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    const Utf8Character character = DecodeUtf8Character(text, 0);
    // The first character must take up the whole text, so a second one, even a combining mark,
    // gives nothing.
    if (character.length != text.size()) return std::nullopt;
    return character.code;
}

// Bounds the search for the root tag, so that a large KANJIDIC file is not scanned to its end for
// a tag it lacks.
std::string_view Beginning(std::string_view text) { return text.substr(0, 4096); }

bool IsKanjidic2(std::string_view text)
{
    return text.starts_with("<?xml") || Beginning(text).find("<kanjidic2") != std::string_view::npos;
}

} // namespace

KanjiDictionary::KanjiDictionary(std::string euc) : FText(std::move(euc))
{
    // Place keeps offsets and lengths in 32 bits, so a longer text could not be indexed.
    if (FText.size() > UINT32_MAX) throw std::length_error("A kanji dictionary of 4 GiB or more");
    const std::string_view text = FText;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a newline ends at the text's size; start then passes that size and
        // the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // The size test comes first because the others read bytes 0 to 2. Lines that do not begin
        // with a kanji and a space are passed over.
        if (line.size() > 2 && IsKanjiCharacter(line, 0) && line[2] == ' ') {
            const KanjiEntry entry = ParseKanjidicLine(line);
            const char32_t kanji = DecodeEucCharacter(line, 0).code;
            // The length leaves out a trailing carriage return, so Find later parses the same
            // bytes as were parsed here.
            Add(kanji, start, line.size(), FiguresOfEntry(kanji, entry));
        }
        start = end + 1;
    }
}

KanjiDictionary KanjiDictionary::FromKanjidic2(std::string xml)
{
    if (xml.size() > UINT32_MAX) throw std::length_error("A kanji dictionary of 4 GiB or more");
    KanjiDictionary dictionary;
    dictionary.FFormat = Format::Kanjidic2;
    dictionary.FText = std::move(xml);
    const std::string_view text = dictionary.FText;
    constexpr std::string_view Open = "<character>", Close = "</character>";
    for (std::size_t start = text.find(Open); start != std::string_view::npos; start = text.find(Open, start + 1)) {
        const std::size_t close = text.find(Close, start);
        // An element that is never closed ends the scan; the kanji added before it stay.
        if (close == std::string_view::npos) break;
        const std::size_t length = close + Close.size() - start;
        const KanjiEntry entry = ParseKanjidic2Element(text.substr(start, length));
        // An element whose kanji is not exactly one code point gets no entry, since the index is
        // keyed by code point.
        if (const std::optional<char32_t> kanji = OnlyCharacter(entry.kanji))
            dictionary.Add(*kanji, start, length, FiguresOfEntry(*kanji, entry));
        // The next search starts inside this closing tag, so the element just read is not met
        // again.
        start = close;
    }
    return dictionary;
}

KanjiDictionary KanjiDictionary::Load(const std::string& fileName)
{
    {
        const RegularFile opened(fileName); // says why a file cannot be opened
        if (opened.Size() > MaxKanjiDictionaryBytes)
            throw std::runtime_error("\"" + fileName + "\" is " + std::to_string(opened.Size() >> 20)
                + " MiB, larger than any kanji dictionary; it is not read");
    }
    Outcome<std::string> content = ReadFileContent(fileName);
    if (!content) throw std::runtime_error(content.Reason());
    std::string text = std::move(*content);
    // Unpacking comes before the format test, which needs the plain text. The limit applies twice:
    // to the file's size above and to the unpacked size here.
    if (IsGzip(text)) {
        try {
            // Gunzip builds a separate string, so the view it takes of text stays valid until the
            // assignment.
            text = Gunzip(text, MaxKanjiDictionaryBytes);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("Cannot unpack \"" + fileName + "\": " + e.what());
        }
    }
    if (IsKanjidic2(text)) return FromKanjidic2(std::move(text));
    return KanjiDictionary(std::move(text));
}

// Indexes one kanji. The index stored in place is the size of FFigures before the push, so it
// names the element pushed next. For a kanji already present emplace changes nothing and no
// figures are pushed: the first entry wins, and Count gives distinct kanji.
void KanjiDictionary::Add(char32_t kanji, std::size_t offset, std::size_t length, const KanjiFigures& figures)
{
    const Place place{
        static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(FFigures.size())};
    if (FPlaces.emplace(kanji, place).second) FFigures.push_back(figures);
}

std::optional<KanjiEntry> KanjiDictionary::Find(std::string_view character) const
{
    const std::optional<char32_t> kanji = OnlyCharacter(character);
    if (!kanji) return std::nullopt;
    return Find(*kanji);
}

// Parses the stored range afresh at each call, with the parser that the format used while loading,
// so the caller owns the result and no parsed entries are held.
std::optional<KanjiEntry> KanjiDictionary::Find(char32_t kanji) const
{
    const auto place = FPlaces.find(kanji);
    if (place == FPlaces.end()) return std::nullopt;
    const std::string_view text = std::string_view(FText).substr(place->second.offset, place->second.length);
    return FFormat == Format::Kanjidic2 ? ParseKanjidic2Element(text) : ParseKanjidicLine(text);
}

// The pointer leads into FFigures, so it must not be kept after the dictionary is destroyed or
// assigned to.
const KanjiFigures* KanjiDictionary::FiguresOf(char32_t kanji) const
{
    const auto place = FPlaces.find(kanji);
    return place == FPlaces.end() ? nullptr : &FFigures[place->second.figures];
}

std::int32_t LookUpKanji(const KanjiDictionary& dictionary, std::string_view text, KanjiSink& sink)
{
    std::int32_t count = 0;
    std::unordered_set<char32_t> seen;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character character = DecodeUtf8Character(text, pos);
        // Has to precede the continue below, or a repeated character would be decoded forever.
        pos += character.length;
        // Unknown characters are remembered as well, so each code point is looked up at most once.
        if (!seen.insert(character.code).second) continue;
        if (const std::optional<KanjiEntry> entry = dictionary.Find(character.code)) {
            sink.Take(*entry);
            ++count;
        }
    }
    sink.End(count);
    return count;
}

// Reads one number between hyphens per round. "1-4-8" fills the code with 1, 4, 8; "1-4" leaves
// the last part 0; "3" alone is refused for having fewer than two parts.
std::optional<SkipCode> ParseSkipCode(std::string_view text)
{
    SkipCode code{};
    std::size_t parts = 0;
    for (std::size_t pos = 0;;) {
        if (parts == code.size()) return std::nullopt; // a fourth part
        const std::size_t end = std::min(text.find('-', pos), text.size());
        unsigned value = 0;
        const auto [stop, error] = std::from_chars(text.data() + pos, text.data() + end, value);
        // The whole part must be digits: "4x" stops early and the empty part in "1-" is an error.
        // A written 0 is refused because 0 marks a missing part.
        if (error != std::errc() || stop != text.data() + end || value == 0 || value > 255) return std::nullopt;
        code[parts++] = static_cast<std::uint8_t>(value);
        if (end == text.size()) break;
        pos = end + 1;
    }
    if (parts < 2 || code[0] > 4) return std::nullopt;
    return code;
}

// Stops at the first 0, so 1, 4, 0 gives "1-4", which ParseSkipCode reads back to the same code; a
// code of all zeros gives an empty text.
std::string SkipText(const SkipCode& skip)
{
    std::string text;
    for (const std::uint8_t part : skip) {
        if (part == 0) break;
        if (!text.empty()) text += '-';
        text.append(std::to_string(part));
    }
    return text;
}
