#pragma once
// KANJIDIC, the kanji dictionary beside EDICT: for each kanji its readings, meanings,
// stroke count, grade, JLPT level, frequency rank and radical. A look-up yields the
// entries of every kanji of a text to a sink, as a search yields hits; printers make
// what a reader sees.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/// What KANJIDIC says of one kanji; texts in UTF-8.
struct KanjiEntry {
    std::string kanji;
    /// Readings as the file writes them: on in katakana, kun in hiragana with "." before
    /// the okurigana and "-" where a prefix or suffix joins.
    std::vector<std::string> onReadings;
    std::vector<std::string> kunReadings;
    /// Readings used only in names.
    std::vector<std::string> nanori;
    std::vector<std::string> meanings;
    /// 0 when the file gives none.
    int strokes = 0;
    /// 1-6 the school year, 8 the rest of the jōyō kanji, 9 and 10 jinmeiyō kanji.
    std::optional<int> grade;
    /// The former four levels of the Japanese Language Proficiency Test, 4 the easiest.
    std::optional<int> jlpt;
    /// Rank among the 2,500 kanji most used in newspapers, 1 the most frequent.
    std::optional<int> frequency;
    /// The classical (Kangxi) radical number; 0 when the file gives none.
    int radical = 0;
};

class KanjiSink {
public:
    virtual ~KanjiSink() = default;
    virtual void Take(const KanjiEntry& entry) = 0;
    /// After the last entry, the number of them.
    virtual void End(std::int32_t count) = 0;
};

class KanjiDictionary {
public:
    /// An empty dictionary, which knows no kanji.
    KanjiDictionary() = default;
    /// The file's EUC-JP text, one kanji a line after a "#" header.
    explicit KanjiDictionary(std::string euc);
    /// Reads fileName; throws std::runtime_error when it cannot.
    static KanjiDictionary Load(const std::string& fileName);

    std::size_t Count() const { return FLines.size(); }
    /// The entry of the kanji whose EUC-JP bytes are character, if the file has one.
    std::optional<KanjiEntry> Find(std::string_view character) const;

private:
    std::string FText;
    // A kanji's two EUC-JP bytes, as one number, to where its line lies in FText (an
    // offset and a length, which stay right when the dictionary is moved).
    std::unordered_map<std::uint16_t, std::pair<std::uint32_t, std::uint32_t>> FLines;
};

/// Yields the entry of each kanji in text (EUC-JP), in the order they first stand there
/// and each once, then the count; characters the dictionary does not know are passed by.
std::int32_t LookUpKanji(const KanjiDictionary& dictionary, std::string_view text, KanjiSink& sink);
