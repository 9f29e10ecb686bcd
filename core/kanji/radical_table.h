#pragma once
// RADKFILE: the radicals and other parts that kanji are drawn from, each with its
// stroke count and the kanji that hold it; turned round, the parts of each kanji (what
// KRADFILE would hold). The file stands a kanji in for a part that JIS X 0208 lacks (犯
// for 犭, 艾 for 艹): each such part is shown and found as the part itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Radical {
    /// UTF-8: the part as it is shown and typed (犭), and as the file writes it (犯).
    std::string glyph;
    std::string placeholder;
    int strokes = 0;
    /// The kanji that hold it, by code point.
    std::vector<char32_t> kanji;
};

class RadicalTable {
public:
    /// A table without radicals.
    RadicalTable() = default;
    /// The file's EUC-JP text: "$ <part> <strokes> [<JIS X 0212 code>]" lines, each
    /// followed by lines of the kanji that hold it; "#" lines are comments.
    explicit RadicalTable(std::string_view euc);
    /// Reads fileName; throws std::runtime_error saying why it cannot, or when the file
    /// holds no radical.
    static RadicalTable Load(const std::string& fileName);

    /// In the file's order, which is by stroke count.
    const std::vector<Radical>& Radicals() const { return FRadicals; }
    /// The radical a character names: its glyph, the file's placeholder, or another
    /// Unicode form of the same part (⻌ for 辶).
    std::optional<std::size_t> Find(std::string_view character) const;
    /// The radicals kanji holds, in the file's order; none for a kanji the file lacks.
    std::span<const std::uint16_t> ComponentsOf(char32_t kanji) const;
    /// The kanji that hold every one of radicals, by code point; every kanji of the
    /// file for none.
    std::vector<char32_t> KanjiWithAll(std::span<const std::size_t> radicals) const;
    /// How many kanji the file names.
    std::size_t KanjiCount() const { return FComponents.size(); }

private:
    std::vector<Radical> FRadicals;
    std::unordered_map<char32_t, std::vector<std::uint16_t>> FComponents;
};

/// The radicals that text (UTF-8) names, one a character, blanks left out. Throws
/// std::invalid_argument naming a character that is no radical of the table.
std::vector<std::size_t> RadicalsOf(const RadicalTable& table, std::string_view text);
