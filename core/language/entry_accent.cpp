// The pitch accent of a dictionary entry.
#include "core/language/entry_accent.h"

#include "core/language/furigana.h"

std::optional<PitchAccent> EntryAccent(const JapaneseAnalyser& analyser, std::string_view headword, std::string_view reading)
{
    const std::string wanted = HiraganaOf(reading.empty() ? headword : reading);
    // Of several entries with the reading (a noun and a suffix, say), the most common.
    std::optional<Morpheme> best;
    for (Morpheme& entry : analyser.EntriesOf(headword))
        if (entry.accent && HiraganaOf(entry.reading) == wanted && (!best || entry.cost < best->cost)) best = std::move(entry);
    if (!best) return std::nullopt;
    return best->accent;
}
