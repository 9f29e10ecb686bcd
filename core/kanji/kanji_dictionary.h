#pragma once
// The kanji dictionary beside EDICT, KANJIDIC2 (XML, 13,108 kanji) or the older KANJIDIC
// (EUC-JP lines, 6,355): for each kanji its readings, meanings, stroke count, SKIP code,
// grade, JLPT level, frequency rank and radical. A look-up yields the entries of every
// kanji of a text to a sink, as a search yields hits; printers make what a reader sees.
// The figures a search by stroke count or SKIP weighs are kept apart, for every kanji.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/// A SKIP code: the kanji's pattern (1 left-right, 2 up-down, 3 enclosed, 4 solid) and
/// the strokes of its two parts (for pattern 4, the strokes and the kind of line).
using SkipCode = std::array<std::uint8_t, 3>;

/// What the dictionary says of one kanji; texts in UTF-8.
struct KanjiEntry {
    std::string kanji;
    /// Readings as the file writes them: on in katakana, kun in hiragana with "." before
    /// the okurigana and "-" where a prefix or suffix joins.
    std::vector<std::string> onReadings;
    std::vector<std::string> kunReadings;
    /// Readings used only in names.
    std::vector<std::string> nanori;
    /// The English meanings.
    std::vector<std::string> meanings;
    /// 0 when the file gives none.
    int strokes = 0;
    /// 1-6 the school year, 8 the rest of the jōyō kanji, 9 and 10 jinmeiyō kanji.
    std::optional<int> grade;
    /// The former four levels of the Japanese Language Proficiency Test (before 2010),
    /// 4 the easiest; both files give these.
    std::optional<int> jlpt;
    /// Rank among the 2,500 kanji most used in newspapers, 1 the most frequent.
    std::optional<int> frequency;
    /// The classical (Kangxi) radical number; 0 when the file gives none.
    int radical = 0;
    std::optional<SkipCode> skip;
};

/// The figures of one kanji that a search weighs, for every kanji of the file.
struct KanjiFigures {
    char32_t kanji = 0;
    std::uint8_t strokes = 0; // 0: not given
    SkipCode skip{}; // all 0: not given
    std::uint16_t frequency = 0; // 0: not given
};

class KanjiSink {
public:
    virtual ~KanjiSink() = default;
    virtual void Take(const KanjiEntry& entry) = 0;
    /// After the last entry, the number of them.
    virtual void End(std::int32_t count) = 0;
};

/// No kanji dictionary comes near this (KANJIDIC2 unpacked is 16 MB): a larger file is
/// refused before it is read, so that a wrong file cannot fill the memory.
inline constexpr std::size_t MaxKanjiDictionaryBytes = 64u << 20;

class KanjiDictionary {
public:
    enum class Format { Kanjidic, Kanjidic2 };

    /// An empty dictionary, which knows no kanji.
    KanjiDictionary() = default;
    /// KANJIDIC's EUC-JP text, one kanji a line after a "#" header.
    explicit KanjiDictionary(std::string euc);
    /// KANJIDIC2's XML text (UTF-8), one <character> element a kanji.
    static KanjiDictionary FromKanjidic2(std::string xml);
    /// Reads fileName, KANJIDIC2 (as XML, or packed by gzip as Debian ships it) or
    /// KANJIDIC, told apart by their first bytes. Throws std::runtime_error saying why
    /// it cannot, also for a file past MaxKanjiDictionaryBytes.
    static KanjiDictionary Load(const std::string& fileName);

    Format TheFormat() const { return FFormat; }
    std::size_t Count() const { return FFigures.size(); }
    /// The entry of character (one kanji in UTF-8), if the file has one.
    std::optional<KanjiEntry> Find(std::string_view character) const;
    std::optional<KanjiEntry> Find(char32_t kanji) const;
    /// Every kanji's figures, in the file's order.
    const std::vector<KanjiFigures>& Figures() const { return FFigures; }
    /// The figures of kanji, or nothing when the file lacks it.
    const KanjiFigures* FiguresOf(char32_t kanji) const;

private:
    struct Place {
        std::uint32_t offset;
        std::uint32_t length;
        std::uint32_t figures; // index into FFigures
    };
    void Add(char32_t kanji, std::size_t offset, std::size_t length, const KanjiFigures& figures);

    Format FFormat = Format::Kanjidic;
    std::string FText;
    // Where each kanji's line or element lies in FText (offsets, which stay right when
    // the dictionary is moved).
    std::unordered_map<char32_t, Place> FPlaces;
    std::vector<KanjiFigures> FFigures;
};

/// Yields the entry of each kanji in text (UTF-8), in the order they first stand there
/// and each once, then the count; characters the dictionary does not know are passed by.
std::int32_t LookUpKanji(const KanjiDictionary& dictionary, std::string_view text, KanjiSink& sink);

/// "1-4-8" (or "1-4" for any last part) as a SKIP code, the missing part 0; nothing
/// when text is no such code.
std::optional<SkipCode> ParseSkipCode(std::string_view text);
std::string SkipText(const SkipCode& skip);
