// A text read word by word.
#include "core/language/read_word.h"

#include "core/language/pitch_pattern.h"

std::vector<ReadWord> ReadText(const JapaneseAnalyser& analyser, std::string_view text)
{
    std::vector<ReadWord> words;
    for (Morpheme& morpheme : analyser.Analyse(text)) {
        if (morpheme.kind == WordKind::Symbol) continue;
        ReadWord word;
        word.reading = HiraganaOf(morpheme.reading);
        word.morae = Morae(word.reading);
        // The accent counts the morae the word is pronounced with; one that disagrees
        // with the reading's would be drawn over the wrong kana.
        if (morpheme.accent && static_cast<std::size_t>(morpheme.accent->morae) == word.morae.size())
            word.high = HighMorae(*morpheme.accent);
        word.furigana = Furigana(morpheme.surface, word.reading);
        word.grammatical = morpheme.kind == WordKind::Particle || morpheme.kind == WordKind::Auxiliary;
        word.morpheme = std::move(morpheme);
        words.push_back(std::move(word));
    }
    return words;
}
