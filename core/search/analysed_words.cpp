// A sentence cut into words by the analyser, runs joined where the dictionary holds them.
#include "core/search/analysed_words.h"

#include "core/encoding/euc_characters.h"
#include "core/encoding/euc_codec.h"
#include "core/search/deinflection.h"
#include "core/search/record_text.h"

#include <algorithm>
#include <optional>

namespace {

// The most morphemes a run the dictionary holds whole is looked for over, and the most
// endings an inflected word takes (食べ させ られ なかっ た).
constexpr std::size_t LongestRun = 6;
constexpr std::size_t MostEndings = 8;
// The longest run looked up, in characters: as long as the longest-match cut's words.
constexpr std::size_t LongestRunCharacters = 12;

// The sentence as UTF-8 for the analyser, with where each of its bytes stands in the
// EUC-JP text.
struct Utf8Sentence {
    std::string text;
    std::vector<std::size_t> eucAt; // one more than text's bytes: the end too
};

Utf8Sentence AsUtf8(std::string_view euc)
{
    Utf8Sentence sentence;
    for (std::size_t pos = 0; pos < euc.size();) {
        const std::size_t length = EucCharacterLength(euc, pos);
        const std::size_t before = sentence.text.size();
        AppendEucAsUtf8(euc.substr(pos, length), sentence.text);
        sentence.eucAt.insert(sentence.eucAt.end(), sentence.text.size() - before, pos);
        pos += length;
    }
    sentence.eucAt.push_back(euc.size());
    return sentence;
}

// A symbol, or Latin letters and digits, are no word of a Japanese sentence.
bool IsPassedOver(const Morpheme& morpheme) { return morpheme.kind == WordKind::Symbol || IsAscii(morpheme.surface); }

bool HasLetterOrDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
        [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool IsParticle(const Morpheme& morpheme) { return morpheme.kind == WordKind::Particle; }

// A particle that a run the dictionary holds may not end with: any but the
// conjunctive ones (the て of について, に対して).
bool EndsNoRun(const Morpheme& morpheme)
{
    return IsParticle(morpheme) && morpheme.partOfSpeech.find("接続助詞") == std::string::npos;
}

// What may follow an inflecting word as its ending: an auxiliary (ます, た, ない), a
// conjunctive particle (て, ば), a verb or adjective that only helps (いる, しまう,
// ない), a suffix verb (れる, させる).
bool IsEnding(const Morpheme& morpheme)
{
    const std::string_view pos = morpheme.partOfSpeech;
    if (morpheme.kind == WordKind::Auxiliary) return true;
    if (morpheme.kind == WordKind::Particle) return pos.find("接続助詞") != std::string_view::npos;
    if (morpheme.kind == WordKind::Verb || morpheme.kind == WordKind::Adjective)
        return pos.find("非自立") != std::string_view::npos || pos.find("接尾") != std::string_view::npos;
    return false;
}

// A noun that takes する (勉強 of 勉強します), followed by する.
bool TakesSuru(const std::vector<Morpheme>& morphemes, std::size_t at)
{
    return morphemes[at].kind == WordKind::Noun && morphemes[at].partOfSpeech.find("サ変接続") != std::string::npos
        && at + 1 < morphemes.size() && morphemes[at + 1].kind == WordKind::Verb && morphemes[at + 1].dictionaryForm == "する";
}

class Cutter {
public:
    Cutter(std::string_view sentence, const JapaneseAnalyser& analyser, const KeyLookup& lookup)
        : FSentence(sentence), FUtf8(AsUtf8(sentence)), FMorphemes(analyser.Analyse(FUtf8.text)), FLookup(lookup)
    {}

    std::vector<AnalysedWord> Words(bool& latin)
    {
        std::vector<AnalysedWord> words;
        latin = false;
        for (std::size_t at = 0; at < FMorphemes.size();) {
            // A reading in ruby marks (漢字《かんじ》, as e-books write it) is the word
            // before's, no word of its own.
            if (FMorphemes[at].surface == "《") {
                while (at < FMorphemes.size() && FMorphemes[at].surface != "》") ++at;
                continue;
            }
            if (IsPassedOver(FMorphemes[at])) {
                latin = latin || (FMorphemes[at].kind != WordKind::Symbol && HasLetterOrDigit(FMorphemes[at].surface));
                ++at;
                continue;
            }
            AnalysedWord word = Whole(at);
            if (word.length == 0) word = Inflected(at);
            if (word.length == 0) word = Single(at);
            at = FNext;
            words.push_back(std::move(word));
        }
        return words;
    }

private:
    std::size_t Start(std::size_t at) const { return FUtf8.eucAt[FMorphemes[at].begin]; }
    std::size_t End(std::size_t at) const { return FUtf8.eucAt[FMorphemes[at].begin + FMorphemes[at].length]; }
    std::string_view Text(std::size_t first, std::size_t last) const
    {
        return FSentence.substr(Start(first), End(last) - Start(first));
    }
    // Whether the morpheme at follows the one before it with nothing between.
    bool Touches(std::size_t at) const { return Start(at) == End(at - 1); }

    AnalysedWord Made(std::size_t first, std::size_t last, AnalysedWord::Shape shape, std::string form)
    {
        FNext = last + 1;
        const Morpheme& head = FMorphemes[first];
        return {Start(first), End(last) - Start(first), shape, std::move(form), head.kind, head.partOfSpeech,
            head.known || shape == AnalysedWord::Shape::Whole};
    }

    // The longest run from first on that the dictionary holds as one key. A run that
    // ends with a particle is left apart (これは is "oh!", 今日は "hello": not the
    // words of これは何ですか or 今日は雨), unless it is particles only (には).
    AnalysedWord Whole(std::size_t first)
    {
        std::optional<std::size_t> longest;
        bool particles = IsParticle(FMorphemes[first]);
        for (std::size_t last = first + 1; last < FMorphemes.size() && last < first + LongestRun; ++last) {
            if (!Touches(last) || IsPassedOver(FMorphemes[last])) break;
            const std::string_view run = Text(first, last);
            if (EucCharacterCount(run) > LongestRunCharacters) break;
            particles = particles && IsParticle(FMorphemes[last]);
            if (EndsNoRun(FMorphemes[last]) && !particles) continue;
            if (FLookup.IsWrittenKey(run)) longest = last;
        }
        if (!longest) return {};
        return Made(first, *longest, AnalysedWord::Shape::Whole, std::string(Text(first, *longest)));
    }

    // An inflecting word with as many of the endings after it as the deinflection
    // rules read back to the analyser's dictionary form; none when they read none.
    AnalysedWord Inflected(std::size_t first)
    {
        const Morpheme& head = FMorphemes[first];
        const bool suru = TakesSuru(FMorphemes, first);
        if (head.kind != WordKind::Verb && head.kind != WordKind::Adjective && !suru) return {};
        const std::optional<std::string> form = Utf8ToEuc(suru ? head.surface : head.dictionaryForm);
        if (!form) return {};
        std::size_t last = first + (suru ? 1 : 0);
        while (last + 1 < FMorphemes.size() && last + 1 <= first + MostEndings && Touches(last + 1)
            && IsEnding(FMorphemes[last + 1]))
            ++last;
        for (; last > first; --last) {
            const std::vector<Deinflected> forms = Deinflect(Text(first, last));
            if (std::any_of(forms.begin(), forms.end(), [&](const Deinflected& found) { return found.form == *form; }))
                return Made(first, last, AnalysedWord::Shape::Inflected, *form);
        }
        return {};
    }

    AnalysedWord Single(std::size_t at)
    {
        const Morpheme& morpheme = FMorphemes[at];
        std::optional<std::string> form = Utf8ToEuc(morpheme.dictionaryForm);
        return Made(at, at, AnalysedWord::Shape::Single, form ? std::move(*form) : std::string(Text(at, at)));
    }

    std::string_view FSentence;
    Utf8Sentence FUtf8;
    std::vector<Morpheme> FMorphemes;
    const KeyLookup& FLookup;
    std::size_t FNext = 0;
};

} // namespace

std::vector<AnalysedWord> AnalysedWords(
    std::string_view sentence, const JapaneseAnalyser& analyser, const KeyLookup& lookup, bool* latin)
{
    bool passed = false;
    std::vector<AnalysedWord> words = Cutter(sentence, analyser, lookup).Words(passed);
    if (latin) *latin = passed;
    return words;
}
