#pragma once
// The ranked search and the search modes, beside the plain search (ScanDictionary),
// which they leave as it is. The searcher holds the index and puts the parts together;
// each part is a file of its own (candidate_pool, key_lookup, sentence_cuts,
// gloss_pass, search_modes, record_text).
//
// The ranked search cleans the keyword (CleanedKeyword), reads it every way a learner
// may have meant it (as written, as romaji, in the other kana, as an inflected word,
// as English) and gives every record it finds one score (match_score.h): a headword
// or reading that is the keyword, a dictionary form it inflects and a gloss that is
// it come first, the common mark and the sense next. A keyword longer than any entry
// it finds (a sentence) lists first the longest words it begins with.

#include "core/dictionary/hit.h"
#include "core/dictionary/owned_hit.h"
#include "core/dictionary/record_store.h"
#include "core/language/shared_analyser.h"
#include "core/search/headword_index.h"
#include "core/search/record_slots.h"
#include "core/search/search_modes.h"
#include "core/search/text_costs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CorpusFrequencies;
class EnglishForms;
class CandidatePool;
class KeyLookup;

class SmartSearcher {
public:
    /// Gives the index for the searcher's store when it is first needed.
    using IndexSource = std::function<std::shared_ptr<const HeadwordIndex>()>;

    explicit SmartSearcher(const RecordStore& store);
    /// A searcher that takes its index from source at the first ranked search (one
    /// read back from a saved index, say) rather than building one; it builds one
    /// when source gives none.
    SmartSearcher(const RecordStore& store, IndexSource source);
    ~SmartSearcher();

    /// The records for keyword (EUC-JP), best first: at most limit of them, every hit
    /// ranked before the list is cut. A limit of 0 or less lists what the plain search
    /// would, which tests record 0 alone: record 0 when it is a hit, else nothing. A
    /// mode other than Anywhere keeps the hits it allows: a headword or reading that is
    /// the keyword (in any spelling, or its dictionary form), begins or ends with it,
    /// or a gloss that holds it as a word. When total is given, it receives the number
    /// of records found before the cut. Each hit carries its record's bytes, the places
    /// of the keyword (or the part of it a word covers) and of the form it was found
    /// by, and its score's parts. A keyword no entry begins with is read as a sentence,
    /// cut by the analyser (asked for then) when it is installed: its first word's
    /// entries come first. A short kana keyword that the analyser reads as a particle
    /// or an ending lists the entries of that kind first (は "topic marker", not 歯).
    std::vector<OwnedHit> Ranked(std::string_view keyword, bool ignoreCase, std::int32_t limit, std::size_t* total = nullptr,
        SearchMode mode = SearchMode::Anywhere, const SharedAnalyser* analyser = nullptr);
    /// Ranked, handed to sink: each hit, then sink.End. A keyword of spaces lists nothing, not even the
    /// End. Returns the count.
    std::int32_t Ranked(std::string_view keyword, bool ignoreCase, std::int32_t limit, HitSink& sink,
        std::size_t* total = nullptr, SearchMode mode = SearchMode::Anywhere, const SharedAnalyser* analyser = nullptr);
    /// The words of keyword (a sentence, EUC-JP), each as its best entry, its covered
    /// part the word. The analyser, when it is installed, cuts it: particles and
    /// endings as such, inflected words by their dictionary form, runs the dictionary
    /// holds whole kept whole. Without it, the sentence is cut by longest match from
    /// left to right (a character no word begins with is passed over).
    std::vector<OwnedHit> Split(std::string_view keyword, bool ignoreCase, const SharedAnalyser* analyser = nullptr);
    /// Split, handed to sink as Ranked hands its hits. Returns the count.
    std::int32_t Split(std::string_view keyword, bool ignoreCase, HitSink& sink, const SharedAnalyser* analyser = nullptr);
    /// Whether the last search cut a sentence by longest match, as no analyser was
    /// there to cut it.
    bool CutByLongestMatch() const { return FLongestMatch; }
    /// The records, in record order, that hold keyword as mode says (ModeFilter),
    /// handed to sink as the plain search hands them; total as above.
    std::int32_t Filtered(std::string_view keyword, SearchMode mode, bool ignoreCase, std::int32_t limit, HitSink& sink,
        std::size_t* total = nullptr);

    /// The index of headwords and readings, made at the first ranked search.
    const HeadwordIndex& Index();

    /// How common a word is in text is taken from source instead of the analyser's
    /// dictionary (CostAnalyser), and from corpus instead of the installed one
    /// (CorpusFrequencies::Installed); none for no such part of the score.
    void UseWordCosts(std::unique_ptr<WordCostSource> source, const CorpusFrequencies* corpus = nullptr);

    /// The pass over the store for the keyword, and the walk over the many keys a short
    /// keyword begins, are run in chunks at once, each on a thread of its own
    /// (chunked_pass.h); the list is the same however many there are.
    /// 0, the default, lets the store's size and the processors decide (PassChunks).
    void UsePassChunks(std::size_t chunks);

private:
    /// The base forms of an English keyword's core of one word (cat for cats, eat for
    /// ate), none for a phrase; irregular tells whether WordNet lists it as a form,
    /// and verb turns true when only as a verb's (went: "to go", not the game of go).
    std::vector<std::string> EnglishBases(std::string_view core, bool& irregular, bool& verb);
    /// WordNet's forms and the stemmer (SharedEnglishForms), at the first English keyword.
    const EnglishForms& English();
    /// The form of written (a cleaned keyword) the search goes on with, its words offered
    /// to ranking: written when a key is or begins with it; else the first looser form
    /// that one is (LoanwordSpelling of WithoutSpacesInside, then WithoutNonWords of
    /// that); else the joined form with the marks inside it as spaces (MarksAsSpaces),
    /// whose words a sentence may hold. An ASCII keyword
    /// stays as written for its glosses, and is read joined, as a romaji phrase, only
    /// when it is no gloss.
    std::string FoundForm(std::string_view written, KeyLookup& lookup, CandidatePool& ranking, bool prefixes);
    /// Whether a gloss of the index is word.
    bool HasGloss(std::string_view word);
    static std::int32_t Hand(const std::vector<OwnedHit>& hits, HitSink& sink);
    // The records' costs, made at the first search: nothing without a source.
    RecordCosts* Costs();
    void FindSentenceWords(std::string_view word, KeyLookup& lookup, CandidatePool& ranking, const SharedAnalyser* analyser);
    void FindGrammar(std::string_view word, CandidatePool& ranking, const SharedAnalyser* analyser);
    void SplitByLongestMatch(std::string_view sentence, std::size_t begin, std::size_t end, std::size_t characters,
        KeyLookup& lookup, bool ignoreCase, std::vector<OwnedHit>& words);

    const RecordStore& FStore;
    IndexSource FIndexSource;
    std::shared_ptr<const HeadwordIndex> FIndex;
    const EnglishForms* FEnglish = nullptr; // SharedEnglishForms, at the first English keyword
    RecordSlots FSlots; // per record: where its hit is, while a search runs
    RecordSlots FChunkSlots; // the same, for the chunks of the pass over the store
    std::size_t FPassChunks = 0;
    bool FCostsChosen = false;
    std::unique_ptr<RecordCosts> FCosts;
    bool FLongestMatch = false;
};

/// What the ranked searches of a process share beside each dictionary's records and
/// index, read once at the first need: WordNet's forms and the stemmer for an English
/// keyword. (The analyser whose costs weigh Japanese words is not among them: a saved
/// index brings those costs, and only a search without one opens it, when it first
/// weighs a record: RecordCosts.) Reading them costs a few
/// milliseconds that need no records, so a search may have them read on a thread of its
/// own while its records load (ReadSharedParts, from any thread; a search that needs
/// them meanwhile waits). SharedPartsRead: whether a ranked search of keyword in mode
/// has all it needs of them read already.
bool SharedPartsRead(std::string_view keyword, SearchMode mode);
void ReadSharedParts(std::string_view keyword, SearchMode mode);
/// WordNet's forms and the stemmer, read at the first call, for every searcher.
const EnglishForms& SharedEnglishForms();
