// A word's reading laid over its characters.
#include "core/language/furigana.h"

#include "core/encoding/utf8_characters.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

// The text as code points, and back: the matching below steps by characters.
std::u32string CodePoints(std::string_view utf8)
{
    std::u32string codes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Utf8Character character = DecodeUtf8Character(utf8, pos);
        codes.push_back(character.code);
        pos += character.length;
    }
    return codes;
}

std::string Utf8(std::u32string_view codes)
{
    std::string utf8;
    for (const char32_t code : codes) AppendUtf8(code, utf8);
    return utf8;
}

char32_t Hiragana(char32_t code) { return code >= 0x30A1 && code <= 0x30F6 ? code - 0x60 : code; }

// What stands over a reading of its own: kanji, the repetition mark 々, and the
// counters ヶ ヵ written small among kanji (三ヶ月).
bool TakesReading(char32_t code)
{
    return (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF) || (code >= 0xF900 && code <= 0xFAFF)
        || (code >= 0x20000 && code <= 0x2FFFF) || code == 0x3005 || code == 0x30F6 || code == 0x30F5;
}

struct Run {
    std::u32string text;
    bool kanji = false;
};

std::vector<Run> RunsOf(const std::u32string& word)
{
    std::vector<Run> runs;
    for (const char32_t code : word) {
        const bool kanji = TakesReading(code);
        if (runs.empty() || runs.back().kanji != kanji) runs.push_back({{}, kanji});
        runs.back().text += code;
    }
    return runs;
}

// The readings of the kanji runs, matched to the reading: each kanji run takes at
// least one kana, and the kana between must be the reading's own. The first way that
// fits wins, the kanji taking as little as it can: a kana that repeats later in the
// reading (引き出し, ひきだし) belongs to its nearest place. A place found not to fit
// is noted, so that nothing is tried twice from it, however long the word.
constexpr std::size_t LongestKanjiReading = 6;

class Laying {
public:
    Laying(const std::vector<Run>& runs, const std::u32string& reading)
        : FRuns(runs), FReading(reading), FFailed(runs.size() * (reading.size() + 1))
    {}

    /// The readings of the kanji runs in order, or nothing.
    std::optional<std::vector<std::u32string>> Readings()
    {
        if (!Lay(0, 0)) return std::nullopt;
        return FReadings;
    }

private:
    bool Lay(std::size_t run, std::size_t at)
    {
        if (run == FRuns.size()) return at == FReading.size();
        const std::size_t state = run * (FReading.size() + 1) + at;
        if (FFailed[state]) return false;
        const bool laid = FRuns[run].kanji ? LayKanji(run, at) : LayKana(run, at);
        if (!laid) FFailed[state] = true;
        return laid;
    }

    bool LayKana(std::size_t run, std::size_t at)
    {
        const std::u32string& kana = FRuns[run].text;
        for (std::size_t i = 0; i < kana.size(); ++i)
            if (at + i >= FReading.size() || Hiragana(kana[i]) != FReading[at + i]) return false;
        return Lay(run + 1, at + kana.size());
    }

    // No kanji is read with more than a few kana (承る: うけたまわ-る, five); a run
    // is tried no further, which keeps a long word that does not fit cheap too.
    bool LayKanji(std::size_t run, std::size_t at)
    {
        const bool last = run + 1 == FRuns.size();
        const std::size_t longest = std::min(FReading.size(), at + LongestKanjiReading * FRuns[run].text.size());
        for (std::size_t end = last ? FReading.size() : at + 1; end <= longest && end > at; ++end) {
            FReadings.push_back(FReading.substr(at, end - at));
            if (Lay(run + 1, end)) return true;
            FReadings.pop_back();
        }
        return false;
    }

    const std::vector<Run>& FRuns;
    const std::u32string& FReading;
    std::vector<bool> FFailed; // by run and place in the reading
    std::vector<std::u32string> FReadings;
};

} // namespace

std::string HiraganaOf(std::string_view kana)
{
    std::u32string codes = CodePoints(kana);
    for (char32_t& code : codes) code = Hiragana(code);
    return Utf8(codes);
}

std::vector<FuriganaPart> Furigana(std::string_view word, std::string_view reading)
{
    const std::u32string codes = CodePoints(word);
    std::u32string hiragana = CodePoints(reading);
    for (char32_t& code : hiragana) code = Hiragana(code);
    const std::vector<Run> runs = RunsOf(codes);
    const bool hasKanji = std::any_of(runs.begin(), runs.end(), [](const Run& run) { return run.kanji; });
    if (!hasKanji || hiragana.empty()) return {{std::string(word), {}}};
    const std::optional<std::vector<std::u32string>> readings = Laying(runs, hiragana).Readings();
    if (!readings) return {{std::string(word), Utf8(hiragana)}};
    std::vector<FuriganaPart> parts;
    std::size_t next = 0;
    for (const Run& run : runs) parts.push_back({Utf8(run.text), run.kanji ? Utf8((*readings)[next++]) : std::string()});
    return parts;
}
