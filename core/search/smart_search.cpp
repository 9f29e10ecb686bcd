// The ranked search and the search modes.
#include "core/search/smart_search.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/keyword_finder.h"
#include "core/dictionary/term_marker.h"
#include "core/encoding/euc_characters.h"
#include "core/search/cleaned_keyword.h"
#include "core/search/deinflection.h"
#include "core/search/gloss_core.h"
#include "core/search/kana.h"
#include "core/search/match_score.h"
#include "core/search/record_fields.h"
#include "core/search/romaji.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();
constexpr std::int32_t NoScore = std::numeric_limits<std::int32_t>::min();
// The longest word looked for in a sentence, in characters.
constexpr std::size_t LongestWord = 12;

bool IsWordByte(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool HasLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return IsWordByte(c); });
}

bool IsCommonRecord(std::string_view record)
{
    if (record.ends_with("/(P)/")) return true;
    // A line with an entry number keeps its "(P)" field before it.
    const std::size_t last = record.size() < 2 ? std::string_view::npos : record.rfind('/', record.size() - 2);
    return last != std::string_view::npos && record.substr(last + 1).starts_with("EntL")
        && record.substr(0, last + 1).ends_with("/(P)/");
}

std::size_t FirstHeadwordLength(std::string_view record)
{
    std::size_t length = 0;
    while (length < record.size() && std::string_view(" ;([/").find(record[length]) == std::string_view::npos) ++length;
    return length;
}

// A loanword's headword is katakana: the English a learner typed comes back.
bool HasKatakanaHeadword(std::string_view record)
{
    const std::string_view headword = record.substr(0, FirstHeadwordLength(record));
    return IsKana(headword) && static_cast<unsigned char>(headword.front()) == 0xA5;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += EucCharacterLength(text, i)) ++count;
    return count;
}

bool IsWholeWord(std::string_view record, std::size_t pos, std::size_t length)
{
    const std::size_t end = pos + length;
    return (pos == 0 || !IsWordByte(record[pos - 1])) && (end >= record.size() || !IsWordByte(record[end]));
}

// The hits of one ranked search, each record once with its best match.
class Ranking {
public:
    Ranking(const RecordStore& store, std::vector<std::uint32_t>& slots) : FStore(store), FSlots(slots)
    {
        if (FSlots.size() != store.Count()) FSlots.assign(store.Count(), NoSlot);
    }
    ~Ranking()
    {
        for (const Candidate& candidate : FCandidates) FSlots[candidate.record] = NoSlot;
    }
    Ranking(const Ranking&) = delete;
    Ranking& operator=(const Ranking&) = delete;

    bool Has(std::size_t record) const { return FSlots[record] != NoSlot; }
    std::int32_t ScoreOf(std::size_t record) const { return Has(record) ? FCandidates[FSlots[record]].score : NoScore; }

    /// Gives record the match when it scores better than what the record has.
    void Offer(std::size_t record, const Match& match, std::string_view matched = {},
        const std::vector<std::string_view>* reasons = nullptr, std::string_view covered = {}, std::size_t coveredFrom = 0)
    {
        const std::int32_t score = Score(match);
        if (ScoreOf(record) >= score) return;
        Candidate candidate{score, static_cast<std::uint32_t>(record),
            static_cast<std::uint32_t>(std::min<std::size_t>(FirstHeadwordLength(FStore[record]), NoSlot)), Kept(matched),
            Kept(covered), static_cast<std::uint32_t>(coveredFrom), NoSlot, match};
        if (reasons && !reasons->empty()) {
            candidate.reasons = static_cast<std::uint32_t>(FReasons.size());
            FReasons.push_back(*reasons);
        }
        if (Has(record)) {
            FCandidates[FSlots[record]] = candidate;
        } else {
            FSlots[record] = static_cast<std::uint32_t>(FCandidates.size());
            FCandidates.push_back(candidate);
        }
    }

    std::size_t Count() const { return FCandidates.size(); }

    /// Whether a record was found by the keyword (not a part of it) as a headword, a
    /// reading or a dictionary form, or one begins with it.
    bool FoundByKey() const
    {
        return std::any_of(FCandidates.begin(), FCandidates.end(), [&](const Candidate& candidate) {
            const MatchKind kind = candidate.match.kind;
            return (kind == MatchKind::Exact || kind == MatchKind::Deinflected || kind == MatchKind::Prefix)
                && candidate.covered == NoSlot;
        });
    }

    /// The score a record needs to be among the best wanted of those found so far; the
    /// lowest there is while fewer are found.
    std::int32_t Threshold(std::size_t wanted) const
    {
        if (FCandidates.size() < wanted) return NoScore;
        std::vector<std::int32_t> scores;
        scores.reserve(FCandidates.size());
        for (const Candidate& candidate : FCandidates) scores.push_back(candidate.score);
        std::nth_element(
            scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(wanted - 1), scores.end(), std::greater<>());
        return scores[wanted - 1];
    }

    /// Keeps the records keep(record, match, covered) allows.
    template <typename Keep> void KeepOnly(Keep keep)
    {
        std::size_t kept = 0;
        for (Candidate& candidate : FCandidates) {
            const std::string_view covered = candidate.covered == NoSlot ? std::string_view() : FTexts[candidate.covered];
            if (keep(candidate.record, candidate.match, covered)) {
                FSlots[candidate.record] = static_cast<std::uint32_t>(kept);
                FCandidates[kept++] = candidate;
            } else {
                FSlots[candidate.record] = NoSlot;
            }
        }
        FCandidates.resize(kept);
    }

    /// The best limit hits, in order, each with its score's parts and the places of
    /// keyword (or the part of it the hit covers) and of the form it was found by. A
    /// limit of 0 or less tests record 0 alone, as the plain search does.
    std::vector<OwnedHit> Best(std::int32_t limit, std::string_view keyword, bool ignoreCase)
    {
        std::vector<OwnedHit> hits;
        if (limit <= 0) {
            if (!FStore.Count() || !Has(0)) return hits;
            hits.push_back(Made(FCandidates[FSlots[0]], keyword, ignoreCase));
            return hits;
        }
        const std::size_t count = std::min<std::size_t>(FCandidates.size(), static_cast<std::size_t>(limit));
        std::partial_sort(FCandidates.begin(), FCandidates.begin() + static_cast<std::ptrdiff_t>(count), FCandidates.end(),
            [](const Candidate& a, const Candidate& b) {
                if (a.score != b.score) return a.score > b.score;
                return a.length != b.length ? a.length < b.length : a.record < b.record;
            });
        hits.reserve(count);
        for (std::size_t i = 0; i < count; ++i) hits.push_back(Made(FCandidates[i], keyword, ignoreCase));
        return hits;
    }

private:
    struct Candidate {
        std::int32_t score;
        std::uint32_t record;
        std::uint32_t length; // of the first headword: the shorter first among equals
        // The form found by and the part of the keyword covered, in FTexts; the
        // reasons, in FReasons; NoSlot for none.
        std::uint32_t matched;
        std::uint32_t covered;
        std::uint32_t coveredFrom;
        std::uint32_t reasons;
        Match match;
    };

    // Where text is kept for the candidates, each text once: a search offers thousands
    // of records found by one spelling.
    std::uint32_t Kept(std::string_view text)
    {
        if (text.empty()) return NoSlot;
        if (!FTexts.empty() && FTexts.back() == text) return static_cast<std::uint32_t>(FTexts.size() - 1);
        const auto known = std::find(FTexts.begin(), FTexts.end(), text);
        if (known != FTexts.end()) return static_cast<std::uint32_t>(known - FTexts.begin());
        FTexts.emplace_back(text);
        return static_cast<std::uint32_t>(FTexts.size() - 1);
    }

    OwnedHit Made(const Candidate& candidate, std::string_view keyword, bool ignoreCase) const
    {
        const std::string_view text = FStore[candidate.record];
        const std::string_view matched = candidate.matched == NoSlot ? std::string_view() : FTexts[candidate.matched];
        const std::string_view covered = candidate.covered == NoSlot ? std::string_view() : FTexts[candidate.covered];
        const std::vector<std::string_view> none;
        std::vector<MatchSpan> spans;
        TermMarker({std::string(covered.empty() ? keyword : covered), std::string(matched)}, ignoreCase).Mark(text, spans);
        std::vector<ScorePart> because;
        const std::int32_t score = Score(candidate.match, &because);
        return OwnedHit({.record = candidate.record,
            .text = text,
            .tier = TierOf(candidate.match.kind),
            .spans = spans,
            .matched = matched,
            .reasons = candidate.reasons == NoSlot ? none : FReasons[candidate.reasons],
            .covered = covered,
            .coveredFrom = candidate.coveredFrom,
            .score = score,
            .because = because});
    }

    const RecordStore& FStore;
    std::vector<std::uint32_t>& FSlots;
    std::vector<Candidate> FCandidates;
    std::vector<std::string> FTexts;
    std::vector<std::vector<std::string_view>> FReasons;
};

// A word as it may have been typed: the text to look up and how it was spelled.
struct Spelled {
    std::string text;
    std::uint8_t spelling = 0;
};

bool HasHiragana(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); i += EucCharacterLength(text, i))
        if (static_cast<unsigned char>(text[i]) == 0xA4) return true;
    return false;
}

std::string WithoutLongMarks(std::string_view text)
{
    std::string without;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = EucCharacterLength(text, i);
        if (text.substr(i, length) != "\xA1\xBC") without.append(text.substr(i, length));
        i += length;
    }
    return without;
}

// The records a word is a headword, a reading or a dictionary form of, in every
// spelling it may stand for, looked up in the index.
class KeyLookup {
public:
    KeyLookup(const RecordStore& store, const HeadwordIndex& index, bool ignoreCase)
        : FStore(store), FIndex(index), FIgnoreCase(ignoreCase)
    {}

    /// Offers ranking the records word is a key or a dictionary form of; with prefixes,
    /// those with a key that begins with it too. covered (a part of a sentence) and
    /// coveredFrom go with every hit.
    void Find(std::string_view word, Ranking& ranking, bool prefixes, std::string_view covered = {}, std::size_t coveredFrom = 0)
    {
        const std::uint16_t covers = covered.empty() ? 0 : static_cast<std::uint16_t>(CharacterCount(covered));
        const auto offer = [&](std::size_t record, const Match& match, std::string_view matched,
                               const std::vector<std::string_view>* reasons) {
            ranking.Offer(record, match, matched, reasons, covered, coveredFrom);
        };
        for (const Spelled& spelled : Spellings(word)) {
            const std::string folded = FoldedKey(spelled.text);
            FIndex.ForEach(folded, !prefixes, [&](std::size_t record, std::string_view key, std::string_view keyFolded) {
                const bool whole = keyFolded.size() == folded.size();
                // Written as the keyword: the same bytes, ASCII case not counting unless it counts.
                const std::string_view written = key.substr(0, std::min(key.size(), spelled.text.size()));
                const bool literal = (whole ? key.size() == spelled.text.size() : key.size() > spelled.text.size())
                    && (FIgnoreCase ? EqualFolded(written, spelled.text) : written == spelled.text);
                if (!FIgnoreCase && IsAscii(spelled.text) && !literal) return;
                Match match;
                match.spelling = static_cast<std::uint8_t>(spelled.spelling | (literal ? 0 : OtherKana));
                const std::string_view matched = match.spelling ? (whole ? key : std::string_view(spelled.text)) : "";
                if (!whole) {
                    match.kind = MatchKind::Prefix;
                    match.keyMarks = IsCommonRecord(FStore[record]) ? CommonKey : 0;
                    offer(record, match, matched, nullptr);
                    return;
                }
                match.kind = MatchKind::Exact;
                Facts(record, key, match);
                offer(record, WithCover(match, covers), matched, nullptr);
            });
        }
        for (const Spelled& base : Bases(word)) {
            for (const Deinflected& form : Deinflect(base.text)) {
                FIndex.ForEach(FoldedKey(form.form), true, [&](std::size_t record, std::string_view key, std::string_view) {
                    Match match;
                    match.kind = MatchKind::Deinflected;
                    if (!Facts(record, key, match, form.classes)) return;
                    match.steps = static_cast<std::uint8_t>(std::min<std::size_t>(form.steps, 255));
                    match.spelling = static_cast<std::uint8_t>(base.spelling | (key == form.form ? 0 : OtherKana));
                    offer(record, WithCover(match, covers), form.form, &form.reasons);
                });
            }
        }
    }

    /// Whether text is a word: a key in some spelling, or an inflected form of one.
    bool IsWord(std::string_view text)
    {
        bool found = false;
        FIndex.ForEach(FoldedKey(text), true, [&](std::size_t, std::string_view, std::string_view) { found = true; });
        if (found || !EndsWithKana(text) || CharacterCount(text) < 2) return found;
        for (const Spelled& base : Bases(text))
            for (const Deinflected& form : Deinflect(base.text)) {
                FIndex.ForEach(FoldedKey(form.form), true, [&](std::size_t record, std::string_view, std::string_view) {
                    if (found) return;
                    FFields.Parse(FStore[record]);
                    found = (FFields.classes & form.classes) != 0;
                });
                if (found) return true;
            }
        return false;
    }

private:
    static Match WithCover(Match match, std::uint16_t covers)
    {
        match.covers = covers;
        return match;
    }

    static bool EndsWithKana(std::string_view text)
    {
        std::size_t last = 0;
        for (std::size_t i = 0; i < text.size(); i += EucCharacterLength(text, i)) last = i;
        return IsKana(text.substr(last));
    }

    // The spellings a keyword is looked up by: as written, the kana of romaji, and a
    // hiragana word without the long marks that stretch it.
    static std::vector<Spelled> Spellings(std::string_view word)
    {
        std::vector<Spelled> spellings{{std::string(word), 0}};
        for (std::string& kana : RomajiReadings(word)) spellings.push_back({std::move(kana), RomajiSpelling});
        if (IsKana(word) && HasHiragana(word) && word.find("\xA1\xBC") != std::string_view::npos)
            spellings.push_back({WithoutLongMarks(word), Stretched});
        return spellings;
    }

    // The words deinflection starts from: a Japanese keyword, its katakana read as
    // hiragana, the kana of romaji.
    static std::vector<Spelled> Bases(std::string_view word)
    {
        std::vector<Spelled> bases;
        if (!IsAscii(word)) {
            bases.push_back({std::string(word), 0});
            std::string hiragana = KatakanaToHiragana(word);
            if (hiragana != word) bases.push_back({std::move(hiragana), OtherKana});
        }
        for (std::string& kana : RomajiReadings(word)) bases.push_back({std::move(kana), RomajiSpelling});
        return bases;
    }

    // Fills in what the record says of the key matched; false when the record holds
    // it with none of the classes.
    bool Facts(std::size_t record, std::string_view key, Match& match, WordClasses classes = AnyWordClass)
    {
        FFields.Parse(FStore[record]);
        if (!(FFields.classes & classes)) return false;
        const auto at = [&](const std::vector<std::string_view>& keys) {
            return std::find_if(keys.begin(), keys.end(), [&](std::string_view other) { return other.data() == key.data(); })
                - keys.begin();
        };
        const auto headword = static_cast<std::size_t>(at(FFields.headwords));
        if (headword < FFields.headwords.size()) {
            match.keyMarks = FFields.headwordMarks[headword];
        } else if (const auto reading = static_cast<std::size_t>(at(FFields.readings)); reading < FFields.readings.size()) {
            match.reading = true;
            match.keyMarks = FFields.readingMarks[reading];
        }
        match.commonEntry = FFields.common;
        match.classical = (FFields.classes & ClassicalWordClasses()) != 0;
        if (!FFields.senses.empty()) match.everyday = FFields.senses.front().everyday;
        match.senses = static_cast<std::uint16_t>(std::min<std::size_t>(FFields.senses.size(), 255));
        return true;
    }

    const RecordStore& FStore;
    const HeadwordIndex& FIndex;
    bool FIgnoreCase;
    RecordFields FFields;
};

// The characters a sentence is punctuated with, which no word needs to cover.
bool IsPunctuation(std::string_view character)
{
    static const std::string marks[]
        = {"\xA1\xA2", "\xA1\xA3", "\xA1\xA6", "\xA1\xAA", "\xA1\xA9", "\xA1\xA1"}; // 、。・！？ and the space
    if (character.size() == 1) return !IsWordByte(character.front());
    return std::find(std::begin(marks), std::end(marks), character) != std::end(marks);
}

// A sentence cut into words, by longest match from left to right.
struct Cut {
    std::size_t start = 0; // bytes
    std::size_t length = 0;
};

// Cuts text into words; a character no word begins with is passed over when skip is
// set, and ends the cutting (nothing) otherwise.
std::vector<Cut> CutIntoWords(std::string_view text, KeyLookup& lookup, bool skip, bool& whole)
{
    std::vector<Cut> cuts;
    whole = true;
    std::vector<std::size_t> ends; // character ends from the current place
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t first = EucCharacterLength(text, pos);
        if (IsPunctuation(text.substr(pos, first))) {
            pos += first;
            continue;
        }
        ends.clear();
        for (std::size_t end = pos; end < text.size() && ends.size() < LongestWord;) {
            end += EucCharacterLength(text, end);
            ends.push_back(end);
        }
        // A sentence's words are Japanese: the "x" of 猫猫猫猫x is no word of it.
        std::size_t found = 0;
        for (auto end = ends.rbegin(); end != ends.rend() && found == 0; ++end) {
            const std::string_view part = text.substr(pos, *end - pos);
            if (!IsAscii(part) && lookup.IsWord(part)) found = part.size();
        }
        if (found == 0) {
            whole = false;
            if (!skip) return {};
            pos += first;
            continue;
        }
        cuts.push_back({pos, found});
        pos += found;
    }
    return cuts;
}

// What a sentence may begin with: a word of two characters, or a kanji. A single kana
// (ぬ, ヶ, ー) begins no sentence that a learner looks up.
bool MayBeginSentence(std::string_view word) { return CharacterCount(word) >= 2 || !IsKana(word); }

// Offers the gloss of record at offset (a place in the store, from the index) when it
// is the keyword's core, read with the record's own tags; the first such gloss of a
// record scores best.
void WeighGloss(const RecordStore& store, Ranking& ranking, std::size_t offset, const GlossCore& keywordCore, bool ignoreCase,
    RecordFields& fields)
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
    match.loanword = HasKatakanaHeadword(text);
    match.classical = (fields.classes & ClassicalWordClasses()) != 0;
    match.senses = static_cast<std::uint16_t>(std::min<std::size_t>(fields.senses.size(), 255));
    ranking.Offer(record, match);
}

// The pass over the store: every record that holds the keyword, each visited once at
// the place that tells: for an English keyword its first whole word in a gloss, else
// its first place. What could not make the list is only counted.
class GlossPass {
public:
    GlossPass(const RecordStore& store, std::string_view keyword, bool ignoreCase, SearchMode mode)
        : FStore(store), FKeyword(keyword), FIgnoreCase(ignoreCase), FMode(mode), FEnglish(IsAscii(keyword) && HasLetter(keyword))
    {}

    /// Runs the pass, offering what scores above threshold; returns how many records it
    /// found that it did not offer. When nothing it finds could score above threshold,
    /// it only counts them, and when count is false it does not run at all.
    std::size_t Run(Ranking& ranking, std::int32_t threshold, bool count)
    {
        Match best;
        best.kind = MatchKind::GlossWord;
        best.keyMarks = CommonKey;
        const std::int32_t wordCeiling = Score(best);
        best.kind = MatchKind::Anywhere;
        const std::int32_t anywhereCommon = Score(best);
        best.keyMarks = 0;
        const std::int32_t anywhereRare = Score(best);
        const std::int32_t ceiling = FEnglish ? wordCeiling : anywhereCommon;
        const bool wordsCount = FEnglish && wordCeiling > threshold;
        const bool anywhereCounts = FMode == SearchMode::Anywhere && anywhereCommon > threshold;
        const KeywordFinder finder(FKeyword, FIgnoreCase);
        std::size_t others = 0;
        if (!wordsCount && !anywhereCounts && FMode == SearchMode::Anywhere) {
            if (!count) return 0;
            finder.ForEachMatch(FStore, [&](std::size_t record, std::size_t) {
                others += !ranking.Has(record);
                return false;
            });
            return others;
        }
        bool pending = false;
        std::size_t current = FStore.Count();
        std::size_t glossStart = 0;
        finder.ForEachMatch(FStore, [&](std::size_t record, std::size_t pos) {
            const std::string_view text = FStore[record];
            if (record != current) {
                others += pending;
                current = record;
                glossStart = std::min(text.find('/'), text.size());
                pending = false;
                if (ranking.ScoreOf(record) >= ceiling) return false;
                pending = FMode == SearchMode::Anywhere && !ranking.Has(record);
            }
            if (FEnglish && pos >= glossStart && IsWholeWord(text, pos, FKeyword.size())
                && ReachesGlossText(text, pos, FKeyword.size())) {
                if (wordsCount) {
                    ranking.Offer(record, WordMatch(text, pos, glossStart));
                    pending = false;
                } else if (FMode == SearchMode::Word) {
                    pending = !ranking.Has(record);
                }
                return false;
            }
            if (anywhereCounts && !ranking.Has(record)) {
                const bool common = IsCommonRecord(text);
                if ((common ? anywhereCommon : anywhereRare) > threshold) {
                    Match anywhere;
                    anywhere.keyMarks = common ? CommonKey : 0;
                    ranking.Offer(record, anywhere);
                    pending = false;
                }
            }
            return wordsCount;
        });
        return others + pending;
    }

private:
    // A gloss that holds the keyword as a word: the sooner in the record the better.
    // The glosses before it are the slashes between the one they begin with and pos;
    // a keyword that begins with that slash itself ("/(n") stands in the first.
    static Match WordMatch(std::string_view text, std::size_t pos, std::size_t glossStart)
    {
        Match match;
        match.kind = MatchKind::GlossWord;
        match.keyMarks = IsCommonRecord(text) ? CommonKey : 0;
        const std::size_t from = std::min(glossStart + 1, pos);
        const auto before
            = std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(pos), '/');
        match.glossIndex = static_cast<std::uint16_t>(std::min<std::ptrdiff_t>(before, 60));
        match.loanword = HasKatakanaHeadword(text);
        return match;
    }

    const RecordStore& FStore;
    std::string_view FKeyword;
    bool FIgnoreCase;
    SearchMode FMode;
    bool FEnglish;
};

// Whether a key of record ends with one of the spellings.
bool EndsWithAny(std::string_view record, const std::vector<std::string>& spellings, bool ignoreCase)
{
    bool found = false;
    ForEachKey(HeadField(record), [&](std::string_view key) {
        for (const std::string& spelling : spellings) {
            if (found || key.size() < spelling.size()) continue;
            const std::size_t at = key.size() - spelling.size();
            const std::string_view end = key.substr(at);
            found = (ignoreCase ? EqualFolded(end, spelling) : end == spelling)
                && CharacterBoundaries(key).IsWholeCharacters(at, spelling.size());
        }
    });
    return found;
}

// The keyword and the kana it stands for, as written in the records.
std::vector<std::string> SpellingsOf(std::string_view word)
{
    std::vector<std::string> spellings{std::string(word)};
    const auto add = [&](std::string text) {
        if (std::find(spellings.begin(), spellings.end(), text) == spellings.end()) spellings.push_back(std::move(text));
    };
    for (const std::string& kana : RomajiReadings(word)) {
        add(kana);
        add(HiraganaToKatakana(kana));
    }
    if (IsKana(word)) {
        add(KatakanaToHiragana(word));
        add(HiraganaToKatakana(word));
    }
    return spellings;
}

} // namespace

std::string_view TierName(Tier tier)
{
    constexpr std::string_view names[] = {"exact", "deinflected", "prefix", "gloss", "anywhere"};
    return names[static_cast<int>(tier)];
}

namespace {

constexpr std::pair<std::string_view, SearchMode> ModeNames[] = {{"anywhere", SearchMode::Anywhere}, {"exact", SearchMode::Exact},
    {"prefix", SearchMode::Prefix}, {"suffix", SearchMode::Suffix}, {"word", SearchMode::Word}};

} // namespace

std::string_view ModeName(SearchMode mode)
{
    for (const auto& [name, named] : ModeNames)
        if (named == mode) return name;
    return {};
}

std::optional<SearchMode> ModeByName(std::string_view name)
{
    for (const auto& [known, mode] : ModeNames)
        if (known == name) return mode;
    return std::nullopt;
}

SmartSearcher::SmartSearcher(const RecordStore& store) : FStore(store) {}

SmartSearcher::SmartSearcher(const RecordStore& store, IndexSource source) : FStore(store), FIndexSource(std::move(source)) {}

SmartSearcher::~SmartSearcher() = default;

const HeadwordIndex& SmartSearcher::Index()
{
    if (!FIndex && FIndexSource) FIndex = FIndexSource();
    if (!FIndex) FIndex = std::make_shared<const HeadwordIndex>(FStore);
    return *FIndex;
}

std::vector<OwnedHit> SmartSearcher::Ranked(
    std::string_view keyword, bool ignoreCase, std::int32_t limit, std::size_t* total, SearchMode mode)
{
    if (total) *total = 0;
    const std::string word = CleanedKeyword(keyword);
    if (word.empty()) return {};
    Ranking ranking(FStore, FSlots);
    KeyLookup lookup(FStore, Index(), ignoreCase);
    lookup.Find(word, ranking, mode != SearchMode::Exact);

    // A keyword no entry begins with may be a sentence: its first words, longest first,
    // when all of it reads as words.
    if (mode == SearchMode::Anywhere && !IsAscii(word) && !ranking.FoundByKey()) {
        bool whole = false;
        const std::vector<Cut> cuts = CutIntoWords(word, lookup, false, whole);
        if (whole && cuts.size() > 1 && cuts.front().start == 0 && MayBeginSentence(word.substr(0, cuts.front().length))) {
            for (std::size_t end = 0; end < cuts.front().length;) {
                end += EucCharacterLength(word, end);
                const std::string_view part = std::string_view(word).substr(0, end);
                if (lookup.IsWord(part)) lookup.Find(part, ranking, false, part, 0);
            }
        }
    }

    // An English keyword: the glosses that are it, from the index.
    const bool glosses = mode == SearchMode::Anywhere || mode == SearchMode::Word;
    const GlossCore core = CoreOf(word);
    if (glosses && IsAscii(word) && HasLetter(word) && core.text.size() <= HeadwordIndex::LongestGloss) {
        RecordFields fields;
        Index().ForEachGloss(
            core.text, [&](std::size_t offset) { WeighGloss(FStore, ranking, offset, core, ignoreCase, fields); });
    }

    std::size_t others = 0;
    const std::size_t wanted = static_cast<std::size_t>(std::max(limit, 1));
    if (glosses) {
        // The words the mode keeps are all the pass's to find; a limit of 0 or less asks
        // about record 0 alone, whatever it scores.
        const std::int32_t threshold = mode == SearchMode::Word || limit <= 0 ? NoScore : ranking.Threshold(wanted);
        others = GlossPass(FStore, word, ignoreCase, mode).Run(ranking, threshold, total != nullptr);
    } else if (mode == SearchMode::Suffix) {
        const std::vector<std::string> spellings = SpellingsOf(word);
        for (const std::string& spelling : spellings)
            KeywordFinder(spelling, ignoreCase).ForEachMatch(FStore, [&](std::size_t record, std::size_t) {
                if (!ranking.Has(record) && EndsWithAny(FStore[record], spellings, ignoreCase)) {
                    Match suffix;
                    suffix.keyMarks = IsCommonRecord(FStore[record]) ? CommonKey : 0;
                    ranking.Offer(record, suffix);
                }
                return false;
            });
    }
    if (mode != SearchMode::Anywhere) {
        const std::vector<std::string> spellings = SpellingsOf(word);
        ranking.KeepOnly([&](std::size_t record, const Match& match, std::string_view covered) {
            if (!covered.empty()) return false;
            switch (mode) {
            case SearchMode::Exact:
                return match.kind == MatchKind::Exact || match.kind == MatchKind::Deinflected;
            case SearchMode::Prefix:
                return match.kind == MatchKind::Exact || match.kind == MatchKind::Prefix;
            case SearchMode::Suffix:
                return EndsWithAny(FStore[record], spellings, ignoreCase);
            case SearchMode::Word:
                return match.kind == MatchKind::Gloss || match.kind == MatchKind::GlossWord;
            case SearchMode::Anywhere:
                break;
            }
            return true;
        });
    }
    if (total) *total = ranking.Count() + others;
    return ranking.Best(limit, word, ignoreCase);
}

std::int32_t SmartSearcher::Ranked(
    std::string_view keyword, bool ignoreCase, std::int32_t limit, HitSink& sink, std::size_t* total, SearchMode mode)
{
    if (total) *total = 0;
    if (IsBlankKeyword(keyword)) return 0;
    return Hand(Ranked(keyword, ignoreCase, limit, total, mode), sink);
}

std::vector<OwnedHit> SmartSearcher::Split(std::string_view keyword, bool ignoreCase)
{
    const std::string sentence = CleanedKeyword(keyword);
    KeyLookup lookup(FStore, Index(), ignoreCase);
    bool whole = false;
    std::vector<OwnedHit> words;
    // Where each word begins in characters, counted on from the word before: a count
    // from the sentence's start for every word would grow with the square of it.
    std::size_t counted = 0, characters = 0;
    for (const Cut& cut : CutIntoWords(sentence, lookup, true, whole)) {
        const std::string_view part = std::string_view(sentence).substr(cut.start, cut.length);
        characters += CharacterCount(std::string_view(sentence).substr(counted, cut.start - counted));
        counted = cut.start;
        Ranking ranking(FStore, FSlots);
        lookup.Find(part, ranking, false, part, characters);
        std::vector<OwnedHit> best = ranking.Best(1, sentence, ignoreCase);
        if (!best.empty()) words.push_back(std::move(best.front()));
    }
    return words;
}

std::int32_t SmartSearcher::Split(std::string_view keyword, bool ignoreCase, HitSink& sink)
{
    if (IsBlankKeyword(keyword)) return 0;
    return Hand(Split(keyword, ignoreCase), sink);
}

std::int32_t SmartSearcher::Hand(const std::vector<OwnedHit>& hits, HitSink& sink)
{
    for (const OwnedHit& hit : hits) sink.Take(hit);
    const auto count = static_cast<std::int32_t>(hits.size());
    sink.End(count);
    return count;
}

RecordFilter ModeFilter(std::string_view keyword, SearchMode mode, bool ignoreCase)
{
    if (mode == SearchMode::Anywhere) return {};
    auto holds = [keyword = std::string(keyword), finder = KeywordFinder(keyword, ignoreCase), mode, ignoreCase](
                     std::string_view record) {
        if (mode == SearchMode::Word) {
            // One pass over the record, however often it holds the keyword.
            const std::size_t glossStart = std::min(record.find('/'), record.size());
            bool found = false;
            finder.ForEachIn(record, [&](std::size_t pos) {
                found = pos >= glossStart && IsWholeWord(record, pos, keyword.size())
                    && ReachesGlossText(record, pos, keyword.size());
                return !found;
            });
            return found;
        }
        const std::vector<std::string> spelling{keyword};
        if (mode == SearchMode::Suffix) return EndsWithAny(record, spelling, ignoreCase);
        bool found = false;
        ForEachKey(HeadField(record), [&](std::string_view key) {
            if (found || key.size() < keyword.size() || (mode == SearchMode::Exact && key.size() != keyword.size())) return;
            const std::string_view part = key.substr(0, keyword.size());
            found = (ignoreCase ? EqualFolded(part, keyword) : part == keyword)
                && CharacterBoundaries(key).IsWholeCharacters(0, keyword.size());
        });
        return found;
    };
    const Tier tier = mode == SearchMode::Exact ? Tier::Exact
        : mode == SearchMode::Prefix            ? Tier::Prefix
        : mode == SearchMode::Word              ? Tier::Gloss
                                                : Tier::Anywhere;
    return {std::move(holds), tier};
}

std::int32_t SmartSearcher::Filtered(
    std::string_view keyword, SearchMode mode, bool ignoreCase, std::int32_t limit, HitSink& sink, std::size_t* total)
{
    return ScanDictionary(keyword, FStore, ignoreCase, limit, sink, total, ModeFilter(keyword, mode, ignoreCase));
}
