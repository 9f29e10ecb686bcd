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
    match.everyday = sense->everyday;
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
    bool ignoreCase, RecordFields& fields, bool englishForm, RecordCosts* costs)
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
    if (fields.properName && costs) match.textCost = costs->Of(record, text, fields);
    ranking.Offer(record, match);
}

bool WeighGlossWords(std::string_view text, std::size_t record, std::size_t pos, const KeywordWords& words,
    CandidatePool& ranking, RecordFields& fields)
{
    fields.Parse(text);
    const std::size_t index = GlossHolding(fields, text.data() + pos);
    if (index == fields.glosses.size()) return false;
    const std::optional<GlossWords> held = words.In(fields.glosses[index]);
    // One word names what a gloss means only as its head, beside a word or two.
    if (!held || (words.Count() == 1 && !(held->head && held->extra <= 2)) || held->extra > 6) return false;
    Match match = GlossMatch(fields, index, text);
    if (match.kind != MatchKind::Gloss) return false;
    match.noted = held->noted;
    match.byWords = true;
    match.extraWords = held->extra;
    match.head = held->head;
    match.wordsInNote = held->inNote;
    ranking.Offer(record, match);
    return true;
}

void FindGlossWords(const RecordStore& store, const KeywordWords& words, CandidatePool& ranking)
{
    const std::string& scanWord = words.ScanWord();
    RecordFields fields;
    KeywordFinder(scanWord, true).ForEachMatch(store, [&](std::size_t record, std::size_t pos) {
        const std::string_view text = store[record];
        if (!IsWholeWord(text, pos, scanWord.size()) || !ReachesGlossText(text, pos, scanWord.size())) return true;
        return !WeighGlossWords(text, record, pos, words, ranking, fields);
    });
}
