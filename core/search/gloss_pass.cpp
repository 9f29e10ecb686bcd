// The gloss look-up and the pass over the store.
#include "core/search/gloss_pass.h"

#include "core/search/kana.h"
#include "core/search/match_score.h"
#include "core/search/record_text.h"
#include "core/search/word_classes.h"

#include <algorithm>

namespace {

// The match of the gloss fields.glosses[index] of record text.
Match GlossMatch(const RecordFields& fields, std::size_t index, std::string_view text)
{
    Match match;
    match.kind = MatchKind::Gloss;
    const auto sense = std::find_if(
        fields.senses.begin(), fields.senses.end(), [&](const Sense& s) { return index < s.firstGloss + s.glossCount; });
    if (sense == fields.senses.end()) {
        match.kind = MatchKind::Anywhere;
        return match;
    }
    match.keyMarks = static_cast<std::uint8_t>((fields.common ? CommonKey : 0)
        | (!fields.headwordMarks.empty() && (fields.headwordMarks.front() & IrregularKey) ? IrregularKey : 0));
    match.sense = static_cast<std::uint16_t>(std::min<std::ptrdiff_t>(sense - fields.senses.begin() + 1, 255));
    match.glossIndex = static_cast<std::uint16_t>(std::min<std::size_t>(index - sense->firstGloss, 255));
    match.alone = sense->glossCount == 1;
    // A polite set phrase is what one says every day (済みません, 有難うございます):
    // its (pol) tells how it is said, not that it is rare.
    match.everyday = sense->everyday || (sense->politeOnly && sense->Utterance());
    match.affix = sense->affix;
    match.utterance = sense->Utterance();
    match.loanword = HasKatakanaHeadword(text);
    match.classical = (fields.classes & ClassicalWordClasses()) != 0;
    match.senses = static_cast<std::uint16_t>(std::min<std::size_t>(fields.senses.size(), 255));
    match.name = fields.properName;
    return match;
}

// The index of the gloss of fields that holds at, or the count when none does.
std::size_t GlossHolding(const RecordFields& fields, const char* at)
{
    const auto gloss = std::find_if(fields.glosses.begin(), fields.glosses.end(),
        [&](std::string_view g) { return at >= g.data() && at < g.data() + g.size(); });
    return static_cast<std::size_t>(gloss - fields.glosses.begin());
}

} // namespace

void WeighGloss(const RecordStore& store, CandidatePool& ranking, std::size_t offset, const GlossCore& keywordCore,
    bool ignoreCase, RecordFields& fields, bool englishForm)
{
    const std::size_t record = store.RecordAt(offset);
    const std::string_view text = store[record];
    fields.Parse(text);
    const std::size_t index = GlossHolding(fields, store.Bytes().data() + offset);
    if (index == fields.glosses.size()) return;
    const GlossCore core = CoreOf(fields.glosses[index]);
    if (!(ignoreCase ? EqualFolded(core.text, keywordCore.text) : core.text == keywordCore.text)) return;
    if (keywordCore.verb && !core.verb) return; // "to go" asks for the verb, not the game of go
    Match match = GlossMatch(fields, index, text);
    if (match.kind != MatchKind::Gloss) return;
    match.noted = core.noted;
    match.englishForm = englishForm;
    match.wholePhrase = keywordCore.verb && keywordCore.text.find(' ') != std::string_view::npos;
    ranking.Offer(record, match);
}

bool WeighGlossWords(std::string_view text, std::size_t record, std::size_t pos, const KeywordWords& words,
    CandidatePool& ranking, RecordFields& fields)
{
    fields.Parse(text);
    std::size_t index = GlossHolding(fields, text.data() + pos);
    if (index == fields.glosses.size()) return false;
    const std::string_view gloss = fields.glosses[index];
    std::optional<GlossWords> held = words.MayBeIn(gloss) ? words.In(gloss) : std::nullopt;
    // A phrase's words may be spread over the glosses of one sense: "to alight (e.g.
    // from bus)/to get off" is where "to get off the bus" stands.
    const auto sense = std::find_if(
        fields.senses.begin(), fields.senses.end(), [&](const Sense& s) { return index < s.firstGloss + s.glossCount; });
    if (!held && words.Count() > 1 && sense != fields.senses.end() && sense->glossCount > 1) {
        const std::string_view first = fields.glosses[sense->firstGloss];
        const std::string_view last = fields.glosses[sense->firstGloss + sense->glossCount - 1];
        std::size_t main = 0;
        if (words.MayBeIn(std::string_view(first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data()))))
            held = words.InSense(fields.glosses.data() + sense->firstGloss, sense->glossCount, main);
        if (held) index = sense->firstGloss + main;
    }
    // One word names what a gloss means only as its head, beside a word or two.
    if (!held || (words.Count() == 1 && !(held->head && held->extra <= 2)) || held->extra > 6) return false;
    Match match = GlossMatch(fields, index, text);
    if (match.kind != MatchKind::Gloss) return false;
    match.noted = held->noted;
    match.byWords = true;
    match.extraWords = held->extra;
    match.head = held->head;
    // A sense whose every gloss is a kind of the word ("railway station/train
    // station") is the word itself, the words before it only telling which.
    if (words.Count() == 1 && held->head && sense != fields.senses.end() && sense->glossCount > 1) {
        const bool everyGloss = std::all_of(fields.glosses.begin() + static_cast<std::ptrdiff_t>(sense->firstGloss),
            fields.glosses.begin() + static_cast<std::ptrdiff_t>(sense->firstGloss + sense->glossCount),
            [&](std::string_view one) {
                const std::optional<GlossWords> other = words.In(one);
                return other && other->head && other->extra <= 2;
            });
        if (everyGloss) match.extraWords = 0;
    }
    match.wordsInNote = held->inNote;
    match.wordsInOtherGloss = held->inOtherGloss;
    ranking.Offer(record, match);
    return true;
}

void FindGlossWords(const RecordStore& store, const KeywordWords& words, CandidatePool& ranking)
{
    const std::string scanWord = words.ScanWord();
    RecordFields fields;
    // Every place of the scan word in a record is weighed, as a later gloss may hold
    // the phrase more nearly than the first.
    KeywordFinder(scanWord, true).ForEachMatch(store, [&](std::size_t record, std::size_t pos) {
        const std::string_view text = store[record];
        if (!words.MayBeIn(text)) return false;
        if ((pos > 0 && IsWordByte(text[pos - 1])) || !ReachesGlossText(text, pos, scanWord.size())) return true;
        WeighGlossWords(text, record, pos, words, ranking, fields);
        return true;
    });
}
