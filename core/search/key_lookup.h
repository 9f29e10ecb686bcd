#pragma once
// The look-up of a word's records in the index: as a headword or reading in every
// spelling the word may stand for (romaji, the other kana, without long marks) and as
// the dictionary form of an inflection, each offered to the candidate pool with what
// the record says of the key.

#include "core/dictionary/record_store.h"
#include "core/search/candidate_pool.h"
#include "core/search/chunked_pass.h"
#include "core/search/cleaned_keyword.h"
#include "core/search/deinflection.h"
#include "core/search/headword_index.h"
#include "core/search/kana.h"
#include "core/search/match_score.h"
#include "core/search/record_fields.h"
#include "core/search/record_text.h"
#include "core/search/romaji.h"
#include "core/search/text_costs.h"
#include "core/search/word_classes.h"
#include "core/search/word_kind_fit.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A word as it may have been typed: the text to look up and how it was spelled.
struct SpelledWord {
    std::string text;
    std::uint8_t spelling = 0;
};

// The records a word is a headword, a reading or a dictionary form of, in every
// spelling it may stand for, looked up in the index.
class KeyLookup {
public:
    /// costs, when given, say how common each record's word is in text.
    KeyLookup(const RecordStore& store, const HeadwordIndex& index, bool ignoreCase, RecordCosts* costs = nullptr)
        : FStore(store), FIndex(index), FIgnoreCase(ignoreCase), FCosts(costs)
    {}

    /// Offers ranking the records word is a key or a dictionary form of; with prefixes,
    /// those with a key that begins with it too. covered (a part of a sentence) and
    /// coveredFrom go with every hit.
    void Find(
        std::string_view word, CandidatePool& ranking, bool prefixes, std::string_view covered = {}, std::size_t coveredFrom = 0)
    {
        FindKeys(word, ranking, prefixes, covered, coveredFrom);
        FindForms(word, {}, ranking, covered, coveredFrom);
    }

    /// Offers ranking the records word is a key of, in any spelling (and with prefixes,
    /// those with a key that begins with it): no dictionary form it may inflect from.
    void FindKeys(
        std::string_view word, CandidatePool& ranking, bool prefixes, std::string_view covered = {}, std::size_t coveredFrom = 0)
    {
        const std::uint16_t covers = Covers(covered);
        for (const SpelledWord& spelled : Spellings(word)) {
            const std::string folded = FoldedKey(spelled.text);
            const auto offer = [&](CandidatePool& pool, std::size_t record, std::string_view key, std::size_t keyFolded) {
                OfferKey(pool, spelled, folded.size(), record, key, keyFolded, covers, covered, coveredFrom);
            };
            if (prefixes && FChunks > 1) {
                FindKeysInChunks(folded, ranking, offer);
                continue;
            }
            FIndex.ForEach(folded, !prefixes, [&](std::size_t record, std::string_view key, std::string_view keyFolded) {
                offer(ranking, record, key, keyFolded.size());
            });
        }
    }

    /// The keys a word begins are found and offered in chunks at once when they are
    /// many (HeadwordIndex::KeysBeginning, RunInChunks with slots); the list is the one
    /// a single walk gives.
    void UseChunks(RecordSlots& slots, std::size_t chunks)
    {
        FChunkSlots = &slots;
        FChunks = chunks;
    }

    /// Offers ranking the records of the dictionary forms word inflects from; when form
    /// is given, of that form only (the one a morphological analyser read the word as).
    void FindForms(std::string_view word, std::string_view form, CandidatePool& ranking, std::string_view covered = {},
        std::size_t coveredFrom = 0)
    {
        const std::uint16_t covers = Covers(covered);
        for (const SpelledWord& base : Bases(word)) {
            for (const Deinflected& found : Deinflect(base.text)) {
                if (!form.empty() && found.form != form) continue;
                FIndex.ForEach(FoldedKey(found.form), true, [&](std::size_t record, std::string_view key, std::string_view) {
                    Match match;
                    match.kind = MatchKind::Deinflected;
                    if (!Facts(record, key, match, found.classes)) return;
                    match.steps = static_cast<std::uint8_t>(std::min<std::size_t>(found.steps, 255));
                    match.spelling = static_cast<std::uint8_t>(base.spelling | (key == found.form ? 0 : OtherKana));
                    ranking.Offer(record, WithCover(match, covers), found.form, &found.reasons, covered, coveredFrom);
                });
            }
        }
    }

    /// Offers ranking, for each record word is a headword of that is not marked (P), the
    /// records of the same entry spelled the everyday way: marked (P), with the same
    /// glosses and a reading in common, or for a kana word the same word in the file's
    /// kana (ヴィデオ: ビデオ). The file gives each spelling of an entry a line of its
    /// own, and a learner who typed 人人, ３人 or 一ケ月 is looking for 人々, 三人, 一ヶ月.
    void FindEverydaySpellings(std::string_view word, CandidatePool& ranking)
    {
        std::vector<std::size_t> rare;
        FIndex.ForEach(FoldedKey(word), true, [&](std::size_t record, std::string_view key, std::string_view) {
            const std::string_view line = FStore[record];
            if (IsHeadwordKey(line, key) && !IsCommonRecord(line) && std::find(rare.begin(), rare.end(), record) == rare.end())
                rare.push_back(record);
        });
        for (const std::size_t record : rare) {
            const std::string_view line = FStore[record];
            FFields.Parse(line);
            std::vector<std::string> keys;
            for (const std::string_view reading : FFields.readings) keys.emplace_back(reading);
            if (keys.empty()) keys.push_back(LoanwordSpelling(word));
            const std::string_view glosses = GlossesOf(line);
            for (const std::string& key : keys)
                FIndex.ForEach(FoldedKey(key), true, [&](std::size_t other, std::string_view otherKey, std::string_view) {
                    const std::string_view otherLine = FStore[other];
                    if (other == record || otherKey != key || !IsCommonRecord(otherLine) || GlossesOf(otherLine) != glosses)
                        return;
                    Match match;
                    match.kind = MatchKind::Exact;
                    match.spelling = EverydaySpelling;
                    const std::string_view headword = otherLine.substr(0, FirstHeadwordLength(otherLine));
                    Facts(other, headword, match);
                    ranking.Offer(other, match, headword);
                });
        }
    }

    /// Reads a romaji spelling of the keywords to come as an English word too
    /// (EnglishWordRomaji), which weighs it less: "ate" is a form of "eat" before it is
    /// あて.
    void ReadRomajiAsEnglish() { FRomaji = RomajiSpelling | EnglishWordRomaji; }

    /// Whether text is a headword or reading as it stands (katakana and hiragana alike).
    bool IsKey(std::string_view text) const
    {
        bool found = false;
        FIndex.ForEach(FoldedKey(text), true, [&](std::size_t, std::string_view, std::string_view) { found = true; });
        return found;
    }

    /// Whether text is a word as a sentence writes it: a headword, or the reading of an
    /// entry whose words are usually written in kana (uk). はいい is a reading of 廃位,
    /// but no sentence writes 廃位 so.
    bool IsWrittenKey(std::string_view text) const
    {
        bool found = false;
        FIndex.ForEach(FoldedKey(text), true, [&](std::size_t record, std::string_view key, std::string_view) {
            const std::string_view line = FStore[record];
            found = found || IsHeadwordKey(line, key) || HasRecordTag(line, "uk");
        });
        return found;
    }

    /// Whether text is a word: a key in some spelling, or an inflected form of one.
    bool IsWord(std::string_view text)
    {
        bool found = IsKey(text);
        if (found || !EndsWithKana(text) || EucCharacterCount(text) < 2) return found;
        for (const SpelledWord& base : Bases(text))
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
    // The glosses of a record without the common mark: what two spellings of one entry
    // share.
    static std::string_view GlossesOf(std::string_view record)
    {
        std::string_view glosses = record.substr(std::min(HeadField(record).size(), record.size()));
        if (glosses.ends_with("(P)/"))
            glosses.remove_suffix(4);
        else if (const std::size_t common = glosses.rfind("/(P)/"); common != std::string_view::npos)
            glosses = glosses.substr(0, common + 1);
        return glosses;
    }

    // The fewest keys offered in chunks: fewer are offered before threads would start.
    static constexpr std::size_t SmallestChunkOfKeys = 2048;

    // Offers pool the record of a key found for spelled (whose folded key is folded
    // long), keyFolded long when folded: the key itself, or one that begins with it.
    void OfferKey(CandidatePool& pool, const SpelledWord& spelled, std::size_t folded, std::size_t record, std::string_view key,
        std::size_t keyFolded, std::uint16_t covers, std::string_view covered, std::size_t coveredFrom)
    {
        const bool whole = keyFolded == folded;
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
            pool.Offer(record, match, matched, nullptr, covered, coveredFrom);
            return;
        }
        match.kind = MatchKind::Exact;
        Facts(record, key, match);
        pool.Offer(record, WithCover(match, covers), matched, nullptr, covered, coveredFrom);
    }

    // The keys that are folded or begin with it, found in parts at once. Those that are
    // it sort first and are offered first, one by one, as their facts are read from
    // their records; the others, which read nothing that chunks share, are offered in
    // chunks of the store's records, each chunk the keys of its own records in their
    // order, which leaves the pool as offering them all in their order would.
    template <typename Offer> void FindKeysInChunks(const std::string& folded, CandidatePool& ranking, Offer offer)
    {
        const std::vector<HeadwordIndex::FoundKey> keys = FIndex.KeysBeginning(folded, FChunks);
        std::size_t whole = 0;
        for (; whole < keys.size() && keys[whole].foldedLength == folded.size(); ++whole)
            offer(ranking, keys[whole].record, keys[whole].text, keys[whole].foldedLength);
        const std::size_t chunks = keys.size() - whole >= SmallestChunkOfKeys ? FChunks : 1;
        RunInChunks(FStore, ranking, *FChunkSlots, chunks, [&](CandidatePool& pool, std::size_t first, std::size_t end) {
            for (std::size_t i = whole; i < keys.size(); ++i)
                if (keys[i].record >= first && keys[i].record < end)
                    offer(pool, keys[i].record, keys[i].text, keys[i].foldedLength);
            return std::size_t{0};
        });
    }

    static std::uint16_t Covers(std::string_view covered)
    {
        return covered.empty() ? 0 : static_cast<std::uint16_t>(EucCharacterCount(covered));
    }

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
    std::vector<SpelledWord> Spellings(std::string_view word) const
    {
        std::vector<SpelledWord> spellings{{std::string(word), 0}};
        for (std::string& kana : RomajiReadings(word)) spellings.push_back({std::move(kana), FRomaji});
        if (IsKana(word) && HasHiragana(word) && word.find("\xA1\xBC") != std::string_view::npos)
            spellings.push_back({WithoutLongMarks(word), Stretched});
        if (IsKana(word) && !HasHiragana(word) && EucCharacterCount(word) >= 2 && !word.ends_with("\xA1\xBC"))
            spellings.push_back({std::string(word) + "\xA1\xBC", LongMarkAdded});
        return spellings;
    }

    // The words deinflection starts from: a Japanese keyword, its katakana read as
    // hiragana, the kana of romaji.
    std::vector<SpelledWord> Bases(std::string_view word) const
    {
        std::vector<SpelledWord> bases;
        if (!IsAscii(word)) {
            bases.push_back({std::string(word), 0});
            std::string hiragana = KatakanaToHiragana(word);
            if (hiragana != word) bases.push_back({std::move(hiragana), OtherKana});
        }
        for (std::string& kana : RomajiReadings(word)) bases.push_back({std::move(kana), FRomaji});
        return bases;
    }

    // Fills in what the record says of the key matched; false when the record holds
    // it with none of the classes.
    bool Facts(std::size_t record, std::string_view key, Match& match, WordClasses classes = AnyWordClass)
    {
        FFields.Parse(FStore[record]);
        // A key matched as it is needs no class: a particle (で, から) or an
        // interjection is tagged with none that inflects, and has its (P) all the same.
        if (classes != AnyWordClass && !(FFields.classes & classes)) return false;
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
        match.name = FFields.properName;
        match.classical = (FFields.classes & ClassicalWordClasses()) != 0;
        if (!FFields.senses.empty()) match.everyday = FFields.senses.front().everyday;
        match.senses = static_cast<std::uint16_t>(std::min<std::size_t>(FFields.senses.size(), 255));
        if (FCosts) match.textCost = FCosts->Of(record, FStore[record], FFields);
        return true;
    }

    const RecordStore& FStore;
    const HeadwordIndex& FIndex;
    bool FIgnoreCase;
    std::uint8_t FRomaji = RomajiSpelling;
    RecordCosts* FCosts;
    RecordFields FFields;
    RecordSlots* FChunkSlots = nullptr;
    std::size_t FChunks = 1;
};
