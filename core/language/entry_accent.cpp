// The pitch accent of a dictionary entry.
#include "core/language/entry_accent.h"

#include "core/language/furigana.h"

std::optional<PitchAccent> EntryAccent(const JapaneseAnalyser& analyser, std::string_view headword, std::string_view reading)
{
    const std::vector<Morpheme> words = analyser.Analyse(headword);
    if (words.size() != 1 || !words[0].known || !words[0].accent || words[0].surface != headword) return std::nullopt;
    const std::string wanted = HiraganaOf(reading.empty() ? headword : reading);
    if (HiraganaOf(words[0].reading) != wanted) return std::nullopt;
    return words[0].accent;
}
