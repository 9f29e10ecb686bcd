// The INI file, read and written the profile-string way.
#include "core/app/ini_file.h"

#include "core/encoding/ansi_codepage.h"
#include "core/os/file_content.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

// Counted in bytes of the returned value, so for a UTF-8 file after its conversion. Only reading
// cuts; WriteString stores the value whole.
constexpr std::size_t MaxValueBytes = 2047;

// Both views point into the content that was split, so that string must outlive the lines.
struct Line {
    std::string_view text; // without its line end
    std::string_view end; // "\n", "\r\n" or "" for a last line without one
};

// Joining each text and end again gives the content byte for byte, which WriteString relies on to
// leave other lines untouched. "a\r\nb" gives "a" with "\r\n", then "b" with an empty end. A CR
// without an LF after it stays in the text.
std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        std::string_view text = content.substr(0, lf);
        std::size_t endLength = lf == std::string_view::npos ? 0 : 1;
        if (endLength && !text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            endLength = 2;
        }
        lines.push_back({text, content.substr(text.size(), endLength)});
        content.remove_prefix(std::min(content.size(), text.size() + endLength));
    }
    return lines;
}

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// A file that Linux editors wrote: it begins with a byte-order mark, or it is valid
// UTF-8 and holds more than ASCII. Any other file is Shift_JIS, as the program's own.
bool IsUtf8Text(std::string_view content)
{
    if (content.starts_with(Bom)) return true;
    const bool ascii = std::all_of(content.begin(), content.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Plain ASCII counts as not UTF-8, so a value written to such a file goes in as its Shift_JIS
    // bytes.
    return !ascii && IsValidUtf8(content);
}

std::string_view WithoutBom(std::string_view content)
{
    if (content.starts_with(Bom)) content.remove_prefix(Bom.size());
    return content;
}

// Names match with ASCII letters folded; the second byte of a Shift_JIS character is
// compared as it is, even where it has the value of a letter.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The bytes 83 41 and 83 61 are two different characters; folding 41 to 61 would make them
        // equal. A lead byte at the very end has no partner and is compared as a single byte.
        if (IsAnsiLeadByte(a[i]) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// "[name]" gives name; anything else is no section header.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = TrimBlanks(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    // The first "]" closes the name and the rest of the line is ignored: "[Setting] x" gives
    // "Setting".
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> ParseKeyLine(std::string_view line)
{
    // Only the first "=" divides, so "a=b=c" has the key "a" and the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyValue{TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

// Where a section and a key stand among the lines.
struct Place {
    std::optional<std::size_t> section; // the header line
    std::optional<std::size_t> key; // the key's line
    std::size_t lastEntry = 0; // the section's last non-blank line
};

// Only the first section of that name is searched, up to the next header, and the first matching
// key in it wins. For the lines "[A]", "x=1", "", "[B]", looking for y in A gives section 0, no
// key and lastEntry 1. With no such section, both optionals stay empty.
Place Find(const std::vector<Line>& lines, std::string_view section, std::string_view ident)
{
    Place place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i].text);
        if (name) {
            if (place.section) break;
            if (SameName(*name, section)) place.section = place.lastEntry = i;
            continue;
        }
        if (!place.section) continue;
        // Blank lines do not move lastEntry, so a new key goes directly below the last entry and
        // the gap before the next header stays. In an empty section it is the header itself.
        if (!TrimBlanks(lines[i].text).empty()) place.lastEntry = i;
        const auto entry = ParseKeyLine(lines[i].text);
        if (!place.key && entry && SameName(entry->key, ident)) place.key = i;
    }
    return place;
}

[[noreturn]] void RefuseWrite(const std::string& fileName) { throw std::runtime_error(fileName + " に書き込めません"); }

} // namespace

// Use value only when this returns true: for "12x" the decimal branch has already stored 12 when
// the leftover "x" makes it fail.
bool ParseProfileInteger(std::string_view text, std::int32_t& value)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    } else if (text.starts_with("$")) {
        text.remove_prefix(1);
        base = 16;
    }
    if (text.empty()) return false;
    const char* const end = text.data() + text.size();
    if (base == 16) {
        // Up to eight digits, taken as the 32 bits of the number: $FFFFFFFF is -1.
        std::uint32_t bits = 0;
        // Parsing as unsigned refuses a minus sign, and a number beyond 32 bits such as $1FFFFFFFF
        // fails as out of range.
        const auto result = std::from_chars(text.data(), end, bits, 16);
        if (result.ec != std::errc() || result.ptr != end) return false;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    if (text.starts_with("+")) {
        text.remove_prefix(1);
        // from_chars takes "-" but no "+", so the plus is removed by hand; without this check
        // "+-5" would then be read as -5.
        if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    }
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Nothing is opened here and no content is kept: each read or write loads the file again and so
// sees changes made by others.
TIniFile::TIniFile(std::string FileName) : FFileName(std::move(FileName)) {}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const
{
    // A file that is missing or cannot be read counts as empty, which leads to Default.
    const std::string content = ReadFileContent(FFileName).value_or(std::string());
    const auto lines = SplitLines(WithoutBom(content));
    const Place place = Find(lines, Section, Ident);
    if (!place.key) return std::string(Default);
    // Find sets key only on a line that ParseKeyLine accepted, so this result holds a value.
    const std::string_view value = ParseKeyLine(lines[*place.key].text)->value;
    if (IsUtf8Text(content)) return Utf8ToAnsiLossy(value).substr(0, MaxValueBytes);
    return std::string(value.substr(0, MaxValueBytes));
}

// "Key=" with nothing after it exists, and ReadString then gives the empty value, not its default.
bool TIniFile::ValueExists(std::string_view Section, std::string_view Ident) const
{
    const std::string content = ReadFileContent(FFileName).value_or(std::string());
    return Find(SplitLines(WithoutBom(content)), Section, Ident).key.has_value();
}

std::int32_t TIniFile::ReadInteger(std::string_view Section, std::string_view Ident, std::int32_t Default) const
{
    std::int32_t value = Default;
    // The empty default does not parse as a number, so a missing key, an empty value and bad text
    // all end at Default.
    return ParseProfileInteger(ReadString(Section, Ident, ""), value) ? value : Default;
}

bool TIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const
{
    // Any number but 0 is true; a word such as "yes" is no number and gives Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

// Rebuilds the whole file in memory and replaces it. An existing key has its line rewritten, a
// section without the key gets a line after its last entry, and a missing section is appended at
// the end with the key in it.
void TIniFile::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value)
{
    const std::optional<std::string> read = ReadFileContent(FFileName);
    // Taking an unreadable file for an empty one would replace all its settings with this single
    // entry.
    if (!read && ::access(FFileName.c_str(), F_OK) == 0) RefuseWrite(FFileName); // there, but not readable
    const std::string content = read.value_or(std::string());
    // A UTF-8 file stays UTF-8: the value is written in the file's own encoding.
    const bool utf8 = IsUtf8Text(content);
    const auto lines = SplitLines(WithoutBom(content));
    // New lines take the line end the file already uses.
    const std::string_view newLine = !lines.empty() && lines.front().end == "\r\n" ? "\r\n" : "\n";
    // The whole line is replaced, so blanks around "=" and the file's own spelling of the key are
    // not kept.
    const std::string entry = std::string(Ident) + "=" + (utf8 ? AnsiToUtf8(Value) : std::string(Value));
    const Place place = Find(lines, Section, Ident);

    // The lines were split without the byte-order mark, so it is put back here; otherwise the next
    // read could no longer tell the encoding by it.
    std::string result(content.starts_with(Bom) ? Bom : std::string_view());
    // The 8 covers the two brackets and three line ends of two bytes each, the most that a new
    // section adds.
    result.reserve(content.size() + entry.size() + Section.size() + 8);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (place.key && i == *place.key) {
            result += entry;
            result += lines[i].end.empty() ? std::string_view() : lines[i].end;
            continue;
        }
        result += lines[i].text;
        result += lines[i].end;
        if (!place.key && place.section && i == place.lastEntry) {
            // A last line without an end needs one before the entry, and the entry then ends the
            // file the same way: "[A]\nx=1" with y=2 added becomes "[A]\nx=1\ny=2".
            if (lines[i].end.empty()) result += newLine;
            result += entry;
            result += i + 1 < lines.size() || !lines[i].end.empty() ? newLine : "";
        }
    }
    if (!place.section) {
        // Without this the new header would be glued to an unfinished last line and not be
        // recognised as a section.
        if (!lines.empty() && lines.back().end.empty()) result += newLine;
        for (const std::string_view part :
            {std::string_view("["), Section, std::string_view("]"), newLine, std::string_view(entry), newLine})
            result += part;
    }
    if (ReplaceFileContent(FFileName, result)) RefuseWrite(FFileName);
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Ident, std::int32_t Value)
{
    WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}
