// The gloss look-up and the pass over the store.
#include "core/search/gloss_pass.h"

#include "core/search/kana.h"
#include "core/search/match_score.h"
#include "core/search/record_text.h"
#include "core/search/word_classes.h"

#include <algorithm>

void WeighGloss(const RecordStore& store, CandidatePool& ranking, std::size_t offset, const GlossCore& keywordCore,
    bool ignoreCase, RecordFields& fields, bool englishForm)
{
    const std::size_t record = store.RecordAt(offset);
    const std::string_view text = store[record];
    const char* const at = store.Bytes().data() + offset;
    fields.Parse(text);
    const auto gloss = std::find_if(fields.glosses.begin(), fields.glosses.end(),
        [&](std::string_view g) { return at >= g.data() && at < g.data() + g.size(); });
    if (gloss == fields.glosses.end()) return;
    const GlossCore core = CoreOf(*gloss);
    if (!(ignoreCase ? EqualFolded(core.text, keywordCore.text) : core.text == keywordCore.text)) return;
    if (keywordCore.verb && !core.verb) return; // "to go" asks for the verb, not the game of go
    const auto index = static_cast<std::size_t>(gloss - fields.glosses.begin());
    const auto sense = std::find_if(
        fields.senses.begin(), fields.senses.end(), [&](const Sense& s) { return index < s.firstGloss + s.glossCount; });
    if (sense == fields.senses.end()) return;
    Match match;
    match.kind = MatchKind::Gloss;
    match.keyMarks = static_cast<std::uint8_t>((fields.common ? CommonKey : 0)
        | (!fields.headwordMarks.empty() && (fields.headwordMarks.front() & IrregularKey) ? IrregularKey : 0));
    match.sense = static_cast<std::uint16_t>(std::min<std::ptrdiff_t>(sense - fields.senses.begin() + 1, 255));
    match.glossIndex = static_cast<std::uint16_t>(std::min<std::size_t>(index - sense->firstGloss, 255));
    match.alone = sense->glossCount == 1;
    match.everyday = sense->everyday;
    match.noted = core.noted;
    match.englishForm = englishForm;
    match.loanword = HasKatakanaHeadword(text);
    match.classical = (fields.classes & ClassicalWordClasses()) != 0;
    match.senses = static_cast<std::uint16_t>(std::min<std::size_t>(fields.senses.size(), 255));
    ranking.Offer(record, match);
}
