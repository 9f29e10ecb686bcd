// The one search call: the table of which search runs for a request.
#include "core/search/run_search.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/file_scan.h"
#include "core/search/joint_search.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// One dictionary's hits for the request, at most limit of them; longestMatch is set
// when a sentence was cut by longest match.
std::int32_t SearchOne(const SearchRequest& request, SearchedDictionary& dictionary, std::int32_t limit, HitSink& sink,
    std::size_t* total, std::size_t searcher, bool& longestMatch)
{
    const std::string& keyword = *request.keyword;
    if (request.split) {
        // A sentence's words are all there is: their count is the total too.
        SmartSearcher& words = dictionary.Searcher(searcher);
        const std::int32_t listed = words.Split(keyword, request.ignoreCase, sink, request.analyser);
        longestMatch = longestMatch || words.CutByLongestMatch();
        if (total) *total = static_cast<std::size_t>(listed);
        return listed;
    }
    if (request.ranked) {
        SmartSearcher& ranked = dictionary.Searcher(searcher);
        const std::int32_t listed
            = ranked.Ranked(keyword, request.ignoreCase, limit, sink, total, request.mode, request.analyser);
        longestMatch = longestMatch || ranked.CutByLongestMatch();
        return listed;
    }
    // The file is read as it comes when its records are not loaded and nothing past the
    // limit is counted. Bytes that are not the records as they stand (a CR in them), or
    // a file that cannot be read, are loaded instead; the load says why it cannot.
    if (dictionary.Streamed() && !dictionary.Loaded() && !total) {
        try {
            const RecordFilter filter = ModeFilter(keyword, request.mode, request.ignoreCase);
            if (const auto hits = ScanDictionaryFile(keyword, dictionary.File(), request.ignoreCase, limit, sink, filter))
                return *hits;
        } catch (const std::exception&) {
            // The load below says why.
        }
        dictionary.LoadWhenStreamed();
    }
    if (request.mode != SearchMode::Anywhere)
        return dictionary.Searcher(searcher).Filtered(keyword, request.mode, request.ignoreCase, limit, sink, total);
    return ScanDictionary(keyword, dictionary.Records(), request.ignoreCase, limit, sink, total);
}

// A sentence is cut by the main dictionary's words alone: the names of a names
// dictionary would cut it at every one that a word begins with.
std::span<SearchedDictionary* const> Searched(const SearchRequest& request, std::span<SearchedDictionary* const> dictionaries)
{
    return request.split ? dictionaries.first(std::min<std::size_t>(1, dictionaries.size())) : dictionaries;
}

// A text with no Japanese in it (English, romaji) is no sentence to cut into words:
// SPLIT SENTENCE searches it ranked instead, as a phrase, rather than list nothing. It
// is still the main dictionary's words that are found, as for a sentence.
bool IsNoSentence(const SearchRequest& request)
{
    return request.split && request.keyword && std::all_of(request.keyword->begin(), request.keyword->end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    });
}

// The records of the dictionaries a ranked search or the words need, loaded first,
// here: a load shows its progress, and the ranked search runs the dictionaries on
// threads. Saved records are read at once, each dictionary's on a thread of its own:
// mapping and checking them is much of a look-up's cost, and the slowest alone is
// then all it waits for. What no saved index could give is loaded after, in turn.
void LoadRecords(std::span<SearchedDictionary* const> searched)
{
    if (searched.size() > 1) {
        std::vector<std::jthread> readers;
        const auto read = [](SearchedDictionary* dictionary) {
            try {
                dictionary->ReadSavedWhenStreamed();
            } catch (const std::exception&) {
                // The load below reads it, and says why it cannot.
            }
        };
        for (SearchedDictionary* dictionary : searched.subspan(1)) readers.emplace_back(read, dictionary);
        read(searched.front());
    }
    for (SearchedDictionary* dictionary : searched) dictionary->LoadWhenStreamed();
}

// One dictionary's records, loaded by a part of a ranked search over several, on the
// part's thread: from its saved index at once with the others', else by its loader,
// one part's load at a time, as LoadRecords loads them in turn.
void LoadInPart(SearchedDictionary& dictionary, std::mutex& loading)
{
    try {
        if (dictionary.ReadSavedWhenStreamed()) return;
    } catch (const std::exception&) {
        // The load below reads it, and says why it cannot.
    }
    const std::lock_guard<std::mutex> lock(loading);
    dictionary.LoadWhenStreamed();
}

// Whether every dictionary a ranked search reads has its index at hand; each that has
// not has its build started.
bool IndexesAtHand(std::span<SearchedDictionary* const> searched)
{
    bool all = true;
    for (SearchedDictionary* dictionary : searched) all = dictionary->IndexAtHand() && all;
    return all;
}

} // namespace

void PrepareBatch(const SearchRequest& request, std::span<SearchedDictionary* const> dictionaries, std::size_t threads)
{
    for (SearchedDictionary* dictionary : Searched(request, dictionaries)) dictionary->PrepareBatch(threads);
}

SearchOutcome RunSearch(
    const SearchRequest& asked, std::span<SearchedDictionary* const> dictionaries, HitSink& sink, std::size_t searcher)
{
    if (IsNoSentence(asked)) {
        SearchRequest phrase = asked;
        phrase.split = false;
        phrase.ranked = true;
        return RunSearch(phrase, dictionaries.first(std::min<std::size_t>(1, dictionaries.size())), sink, searcher);
    }
    const SearchRequest& request = asked;
    SearchOutcome outcome;
    if (!request.keyword) {
        sink.End(0);
        return outcome;
    }
    if (request.keyword->empty() || dictionaries.empty()) return outcome;
    const std::span<SearchedDictionary* const> searched = Searched(request, dictionaries);
    // What every searcher shares beside its records is read meanwhile, at the first
    // ranked search of the process.
    std::jthread sharedParts;
    if (request.ranked && !SharedPartsRead(*request.keyword, request.mode))
        sharedParts = std::jthread([&] { ReadSharedParts(*request.keyword, request.mode); });
    // The ranked search of several dictionaries reads each one's records in its own
    // part, on the part's thread, and ranks them there at once: the first read need
    // not wait for the slower one before it ranks.
    const bool loadInParts = request.ranked && !request.split && searched.size() > 1 && !request.scanWhileIndexing;
    if ((request.ranked || request.split) && !loadInParts) LoadRecords(searched);
    if ((request.ranked || request.split) && request.scanWhileIndexing && !IndexesAtHand(searched)) {
        SearchRequest plain = request;
        plain.ranked = false;
        plain.split = false;
        outcome = RunSearch(plain, dictionaries, sink, searcher);
        outcome.indexing = true;
        return outcome;
    }
    std::size_t* const total = request.countTotal ? &outcome.total : nullptr;
    if (dictionaries.size() == 1) {
        outcome.listed = SearchOne(request, *dictionaries[0], request.limit, sink, total, searcher, outcome.cutByLongestMatch);
        return outcome;
    }
    std::vector<std::string> names;
    for (const SearchedDictionary* dictionary : dictionaries) names.push_back(dictionary->Name());
    // A flag a part: the parts of a ranked search run on threads of their own.
    std::vector<char> longestMatch(dictionaries.size(), 0);
    std::mutex loading;
    const std::vector<JointPart> parts
        = LabelledParts(names, [&](std::size_t part, std::int32_t limit, HitSink& partSink, std::size_t* partTotal) {
              if (loadInParts) LoadInPart(*dictionaries[part], loading);
              bool cut = false;
              const std::int32_t listed = SearchOne(request, *dictionaries[part], limit, partSink, partTotal, searcher, cut);
              longestMatch[part] = cut;
              return listed;
          });
    const std::span<const JointPart> searchedParts = std::span(parts).first(searched.size());
    if (request.ranked && !request.split)
        outcome.listed = SearchByScore(searchedParts, request.limit, sink, total);
    else
        outcome.listed = SearchInTurn(searchedParts, request.limit, sink, total);
    outcome.cutByLongestMatch = std::find(longestMatch.begin(), longestMatch.end(), 1) != longestMatch.end();
    return outcome;
}
