#pragma once
// What a program asks of the search, whichever search it is: the window builds one from
// its keyword box and SEARCH menu, the companion from its options. Which search runs
// for it is decided in one place (RunSearch), never by the programs.

#include "core/language/shared_analyser.h"
#include "core/search/smart_search.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SearchRequest {
    /// The keyword in EUC-JP, trimmed once (RequestKeyword); nothing when it holds a
    /// character that EUC-JP cannot hold, which no record holds either.
    std::optional<std::string> keyword;
    bool ignoreCase = true;
    /// At most this many hits; 0 or less tests record 0 alone, as the plain search does.
    std::int32_t limit = 200;
    /// The ranked search instead of the plain one.
    bool ranked = false;
    /// What counts as a hit; with ranked, which of the ranked hits are kept.
    SearchMode mode = SearchMode::Anywhere;
    /// The words of a sentence, each as its best entry.
    bool split = false;
    /// The morphological analyser sentences are cut with (SPLIT SENTENCE, a sentence
    /// given to the ranked search), opened when one is first cut; without it (none
    /// given, or none installed) they are cut by the dictionary's longest words.
    const SharedAnalyser* analyser = nullptr;
    /// Count the records the limit leaves out too (the window's count field shows
    /// them); the companion prints no total, and its plain search stops at the limit.
    bool countTotal = false;
    /// The window's: a ranked search (or a sentence's words) whose dictionaries have no
    /// index at hand yet starts their builds on threads of their own and is answered by
    /// the plain search meanwhile (SearchOutcome::indexing), so that no search waits
    /// for a build. Otherwise (the companion, which has nothing else to do) the index
    /// is built at once.
    bool scanWhileIndexing = false;
};

/// What a search found: how many records it listed, and how many it would have listed
/// without the limit (when the request counts them).
struct SearchOutcome {
    std::int32_t listed = 0;
    std::size_t total = 0;
    /// The plain search answered a ranked one (scanWhileIndexing): an index is being built.
    bool indexing = false;
    /// A sentence was cut by the dictionary's longest words, as no analyser was there
    /// to cut it: the programs say so, once.
    bool cutByLongestMatch = false;
};

/// A request's keyword from the encoded text (EUC-JP, or nothing): without its
/// leading and trailing spaces and controls.
std::optional<std::string> RequestKeyword(const std::optional<std::string>& euc);
/// The keyword typed (UTF-8 or UTF-16) as request searches it, in EUC-JP and trimmed.
/// The plain search and its modes take it as it is: nothing when a character has no
/// EUC-JP form, as no record holds one. The ranked search and the split take each such
/// character (an emoji, a no-break or zero-width space) as PassedOver, which their
/// cleaning passes over (CleanedKeyword).
std::optional<std::string> RequestKeyword(std::string_view typed, const SearchRequest& request);
std::optional<std::string> RequestKeyword(std::u16string_view typed, const SearchRequest& request);
