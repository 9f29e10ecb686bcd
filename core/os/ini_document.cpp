// The INI text, parsed and changed line by line.
#include "core/os/ini_document.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // The search from the end cannot fail here, since first has already found a character that is
    // no blank.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The lead bytes of code page 932, the program's own encoding. Its second bytes may
// have the value of an ASCII letter and are then no letter; UTF-8 has no letters
// among the bytes of a character beyond ASCII, so the rule holds there too.
bool IsLeadByte(char b)
{
    const auto value = static_cast<unsigned char>(b);
    return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC);
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A two-byte character is compared exactly, as a pair: folding would make 0x83 0x41 equal
        // to 0x83 0x61, which is another character. A lead byte that ends the name has no partner
        // and is compared alone below.
        if (IsLeadByte(a[i]) && i + 1 < a.size()) {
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
    // The first ] ends the name and the rest of the line is ignored: "[ Main ] x" gives "Main",
    // and "[]" gives an empty name, which is still a header.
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
    // The first equals sign divides the line, so "a = b=c" gives the key "a" and the value "b=c".
    // A line such as "; a=1" is parsed too, but its key is "; a" and does not match "a".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyValue{TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

} // namespace

// Where a section and a key stand among the lines.
struct IniDocument::Place {
    std::optional<std::size_t> section; // the header line
    std::optional<std::size_t> key; // the key's line
    std::size_t lastEntry = 0; // the section's last non-blank line
};

IniDocument::IniDocument(std::string_view content)
{
    if (content.starts_with(ByteOrderMark)) {
        FByteOrderMark = true;
        content.remove_prefix(ByteOrderMark.size());
    }
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        std::string_view text = content.substr(0, lf);
        // The ends are views of string literals, so a Line can keep them after content is gone.
        std::string_view end = lf == std::string_view::npos ? "" : "\n";
        if (!end.empty() && text.ends_with('\r')) {
            text.remove_suffix(1);
            end = "\r\n";
        }
        FLines.push_back({std::string(text), end});
        // Text and end together are what this pass used up: "a\r\nb" first gives "a" and drops 3
        // bytes, then gives "b" with an empty end.
        content.remove_prefix(std::min(content.size(), text.size() + end.size()));
    }
}

IniDocument::Place IniDocument::Find(std::string_view section, std::string_view key) const
{
    Place place;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        const std::string_view text = FLines[i].text;
        if (const auto name = SectionName(text)) {
            // The next header, whatever its name, ends the section and the search.
            if (place.section) break;
            // The header counts as the last entry until a non-blank line follows, so a key added
            // to an empty section goes right below it.
            if (SameName(*name, section)) place.section = place.lastEntry = i;
            continue;
        }
        if (!place.section) continue;
        // Comment lines count as well, so a new key goes below them but above the blank lines that
        // part this section from the next.
        if (!TrimBlanks(text).empty()) place.lastEntry = i;
        const auto entry = ParseKeyLine(text);
        // Of a key that stands twice in the section, the first line is the one read and changed.
        if (!place.key && entry && SameName(entry->key, key)) place.key = i;
    }
    return place;
}

std::optional<std::string_view> IniDocument::Value(std::string_view section, std::string_view key) const
{
    const Place place = Find(section, key);
    if (!place.key) return std::nullopt;
    // Find() sets key only for a line that ParseKeyLine accepts, so the result is there to
    // dereference. The view points into that line's text.
    return ParseKeyLine(FLines[*place.key].text)->value;
}

std::string_view IniDocument::NewLine() const
{
    // The first line that has an end decides for the whole document, also when the file mixes both
    // kinds.
    const auto ended = std::find_if(FLines.begin(), FLines.end(), [](const Line& line) { return !line.end.empty(); });
    return ended == FLines.end() ? "\n" : ended->end;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    // Copied before any line changes, so value may be a view that Value() returned from this
    // document.
    std::string entry(key);
    entry.append(1, '=').append(value);
    const Place place = Find(section, key);
    if (place.key) {
        FLines[*place.key].text = std::move(entry);
        return;
    }
    const std::string_view newLine = NewLine();
    if (place.section) {
        // A file whose last line has no line end keeps ending that way.
        Line& last = FLines[place.lastEntry];
        // Taken before last gets its own line end, and before insert() can move the lines and
        // leave last dangling. Setting y to 2 in "[A]\nx=1" gives "[A]\nx=1\ny=2", still without
        // an end.
        const std::string_view end = last.end.empty() ? std::string_view() : newLine;
        if (last.end.empty()) last.end = newLine;
        FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(place.lastEntry) + 1, Line{std::move(entry), end});
        return;
    }
    // Otherwise the new header would be joined to the last line's text.
    if (!FLines.empty() && FLines.back().end.empty()) FLines.back().end = newLine;
    std::string header(1, '[');
    header.append(section).push_back(']');
    FLines.push_back({std::move(header), newLine});
    FLines.push_back({std::move(entry), newLine});
}

std::string IniDocument::Content() const
{
    std::size_t size = FByteOrderMark ? ByteOrderMark.size() : 0;
    for (const Line& line : FLines) size += line.text.size() + line.end.size();
    std::string content;
    content.reserve(size);
    if (FByteOrderMark) content += ByteOrderMark;
    for (const Line& line : FLines) {
        content += line.text;
        content += line.end;
    }
    return content;
}

std::optional<std::int32_t> ParseProfileInteger(std::string_view text)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    } else if (text.starts_with("$")) {
        text.remove_prefix(1);
        base = 16;
    }
    if (text.empty()) return std::nullopt;
    const char* const end = text.data() + text.size();
    if (base == 16) {
        // Read as unsigned so that all 32 bits fit: "0xFFFFFFFF" gives -1. A larger number such as
        // "0x100000000" is out of range, and "$-1" is refused because an unsigned read takes no
        // sign.
        std::uint32_t bits = 0;
        const auto result = std::from_chars(text.data(), end, bits, 16);
        if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
        return static_cast<std::int32_t>(bits);
    }
    // from_chars takes a minus sign but no plus sign; one plus sign is allowed here.
    if (text.starts_with("+")) {
        text.remove_prefix(1);
        // Without this check "+-5" would be read as -5.
        if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text has to be used up: "12a" stops at the letter and gives nothing, as does
    // "2147483648", which is one above the largest value.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}
