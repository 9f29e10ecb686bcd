// RADKFILE read into one list of kanji a radical, sorted, so that the kanji holding a
// few radicals are the intersection of their lists.
#include "core/kanji/radical_table.h"

#include "core/encoding/euc_codec.h"
#include "core/encoding/utf8_characters.h"
#include "core/os/file_content.h"
#include "core/os/regular_file.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

namespace {

// The kanji the file stands in for a part, the part itself, and other code points of it.
struct Stand {
    // The key of the row: it is compared with the part as the file writes it, after conversion to
    // UTF-8.
    std::string_view placeholder;
    std::string_view glyph;
    // The forms are strung together without a separator, because Find looks for a character as a
    // substring.
    std::string_view otherForms;
};
constexpr Stand Stands[] = {
    {"化", "亻", ""},
    {"个", "𠆢", ""},
    {"刈", "刂", "⺉"},
    {"込", "辶", "⻌⻍⻎"},
    {"尚", "⺌", "⺍"},
    {"忙", "忄", "⺖"},
    {"扎", "扌", "⺘"},
    {"汁", "氵", "⺡"},
    {"犯", "犭", "⺨"},
    {"艾", "艹", "⺾⺿⻀"},
    {"邦", "⻏", ""}, // 阝 on the right, as in 部
    {"阡", "⻖", "阝"}, // 阝 on the left, as in 院, the more common
    {"老", "耂", "⺹"},
    {"杰", "灬", "⺣"},
    {"礼", "礻", "⺭"},
    {"疔", "疒", ""},
    {"初", "衤", "⻂"},
    {"買", "罒", "⺲⺫"},
    {"滴", "啇", ""},
};

// A null result means that the part has no row here and is shown as the file writes it.
const Stand* StandFor(std::string_view placeholder)
{
    for (const Stand& stand : Stands)
        if (stand.placeholder == placeholder) return &stand;
    return nullptr;
}

std::vector<char32_t> CodePoints(std::string_view utf8)
{
    std::vector<char32_t> codes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Utf8Character character = DecodeUtf8Character(utf8, pos);
        codes.push_back(character.code);
        pos += character.length;
    }
    return codes;
}

// "$ 犯 3 4A6D": the part and its stroke count.
Radical Heading(std::string_view line)
{
    Radical radical;
    // The search starts at 1 to pass the "$". The line is still EUC-JP here; cutting it at spaces
    // is sound because the bytes of a multibyte character all have the high bit set.
    const std::size_t partStart = line.find_first_not_of(' ', 1);
    if (partStart == std::string_view::npos) throw std::runtime_error("A \"$\" line without its part");
    const std::size_t partEnd = std::min(line.find(' ', partStart), line.size());
    radical.placeholder = EucToUtf8(line.substr(partStart, partEnd - partStart));
    const Stand* stand = StandFor(radical.placeholder);
    // For "$ 犯 3 4A6D" the placeholder stays 犯 and the glyph becomes 犭.
    radical.glyph = stand ? std::string(stand->glyph) : radical.placeholder;
    const std::size_t countStart = line.find_first_not_of(' ', partEnd);
    if (countStart != std::string_view::npos) {
        const char* const end = line.data() + line.size();
        // Reading stops at the first character that is no digit, so "3 4A6D" gives 3. A missing or
        // unreadable count leaves strokes at 0.
        std::from_chars(line.data() + countStart, end, radical.strokes);
    }
    return radical;
}

} // namespace

RadicalTable::RadicalTable(std::string_view euc)
{
    for (std::size_t start = 0; start < euc.size();) {
        // The minimum turns "not found" into the end of the text, so a last line without a line
        // break is read too.
        const std::size_t end = std::min(euc.find('\n', start), euc.size());
        std::string_view line = euc.substr(start, end - start);
        start = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '$') {
            FRadicals.push_back(Heading(line));
            continue;
        }
        if (FRadicals.empty()) continue; // kanji before any part belong to none
        // The reference is taken anew for each line, since adding a radical may move the vector's
        // elements. Several lines may add to one radical.
        std::vector<char32_t>& kanji = FRadicals.back().kanji;
        // ASCII, such as blanks, and U+FFFD, the replacement character, are not kanji and are left
        // out.
        for (const char32_t code : CodePoints(EucToUtf8(line)))
            if (code > 0x7F && code != 0xFFFD) kanji.push_back(code);
    }
    // This waits until all lines are read, as a radical's list may span several. KanjiWithAll
    // needs the lists sorted, and without duplicates a kanji gets each index once. Going through
    // the radicals in ascending order leaves each list of components in the file's order.
    for (std::size_t index = 0; index < FRadicals.size(); ++index) {
        std::vector<char32_t>& kanji = FRadicals[index].kanji;
        std::sort(kanji.begin(), kanji.end());
        kanji.erase(std::unique(kanji.begin(), kanji.end()), kanji.end());
        for (const char32_t code : kanji) FComponents[code].push_back(static_cast<std::uint16_t>(index));
    }
}

RadicalTable RadicalTable::Load(const std::string& fileName)
{
    const RegularFile opened(fileName); // says why a file cannot be opened
    const Outcome<std::string> content = ReadFileContent(fileName);
    if (!content) throw std::runtime_error(content.Reason());
    RadicalTable table(*content);
    // The constructor accepts text without any "$" line and yields an empty table, so that case is
    // refused here.
    if (table.FRadicals.empty()) throw std::runtime_error("\"" + fileName + "\" holds no radical: it is no RADKFILE");
    return table;
}

std::optional<std::size_t> RadicalTable::Find(std::string_view character) const
{
    // It stays empty when no row names the character, which then has to equal a radical's own
    // glyph or placeholder.
    std::string_view placeholder;
    for (const Stand& stand : Stands)
        if (character == stand.glyph || character == stand.placeholder
            || (!character.empty() && stand.otherForms.find(character) != std::string_view::npos))
            placeholder = stand.placeholder;
    // ⻌ is found in the row of 込, so the radical whose placeholder is 込 answers. The first match
    // in the file's order wins.
    for (std::size_t index = 0; index < FRadicals.size(); ++index) {
        const Radical& radical = FRadicals[index];
        if (radical.glyph == character || radical.placeholder == character || radical.placeholder == placeholder) return index;
    }
    return std::nullopt;
}

// The span looks into the table's own storage: it must not outlive the table.
std::span<const std::uint16_t> RadicalTable::ComponentsOf(char32_t kanji) const
{
    const auto found = FComponents.find(kanji);
    if (found == FComponents.end()) return {};
    return found->second;
}

std::vector<char32_t> RadicalTable::KanjiWithAll(std::span<const std::size_t> radicals) const
{
    if (radicals.empty()) {
        std::vector<char32_t> all;
        for (const auto& [kanji, components] : FComponents) all.push_back(kanji);
        // An unordered map has no order of its own, so the sort provides the promised one.
        std::sort(all.begin(), all.end());
        return all;
    }
    // The shortest list first, so that each intersection only shrinks it.
    std::vector<std::size_t> order(radicals.begin(), radicals.end());
    std::sort(order.begin(), order.end(),
        [this](std::size_t a, std::size_t b) { return FRadicals.at(a).kanji.size() < FRadicals.at(b).kanji.size(); });
    // A copy, because held shrinks below while the table stays as it is. An index outside the
    // table makes at() throw std::out_of_range.
    std::vector<char32_t> held = FRadicals.at(order.front()).kanji;
    // With lists of 5, 40 and 300 kanji, held starts at 5 and can only get smaller; once it is
    // empty, the remaining lists cannot change the answer. Each intersection comes out sorted, as
    // the next one requires.
    for (std::size_t i = 1; i < order.size() && !held.empty(); ++i) {
        const std::vector<char32_t>& other = FRadicals.at(order[i]).kanji;
        std::vector<char32_t> both;
        std::set_intersection(held.begin(), held.end(), other.begin(), other.end(), std::back_inserter(both));
        held = std::move(both);
    }
    return held;
}

std::vector<std::size_t> RadicalsOf(const RadicalTable& table, std::string_view text)
{
    // Text with nothing but blanks leaves this empty, which FindKanji takes as no radical asked.
    std::vector<std::size_t> radicals;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character character = DecodeUtf8Character(text, pos);
        const std::string_view spelled = text.substr(pos, character.length);
        pos += character.length;
        if (spelled == " " || spelled == "," || spelled == "\u3000") continue;
        const std::optional<std::size_t> radical = table.Find(spelled);
        if (!radical) throw std::invalid_argument(std::string(spelled) + " is no radical of the radical table");
        // Two spellings can name one radical: "犭犯" gives a single index. The indexes keep the
        // order of the text.
        if (std::find(radicals.begin(), radicals.end(), *radical) == radicals.end()) radicals.push_back(*radical);
    }
    return radicals;
}
