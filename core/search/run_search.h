#pragma once
// The one search call of both programs: a request and the dictionaries searched, hits
// out to a sink. Which search runs (the plain scan of the records or of the file, a
// mode's filter, the ranked search, a sentence's words) and how several dictionaries
// make one list (in turn, or merged by score) is decided here and nowhere else.

#include "core/dictionary/hit.h"
#include "core/search/search_request.h"
#include "core/search/searched_dictionary.h"

#include <cstddef>
#include <span>

/// The hits of request in dictionaries (the main one first) to sink, then sink.End
/// with their count. A keyword EUC-JP cannot hold lists nothing but the End; an empty
/// keyword (one of spaces) lists nothing at all. With several dictionaries each hit
/// names its dictionary and is labelled with it: the plain search and the modes list
/// each dictionary's hits in turn, the limit counted over all; the ranked search
/// merges them by score; a sentence is cut by the main dictionary's words alone.
/// searcher is the thread's own searcher in a batch (SearchedDictionary::PrepareBatch),
/// else 0. Throws what a load or a file's read throws.
SearchOutcome RunSearch(
    const SearchRequest& request, std::span<SearchedDictionary* const> dictionaries, HitSink& sink, std::size_t searcher = 0);

/// Readies the dictionaries a batch of requests like request searches (a sentence needs
/// the main one only) for threads searching at once, each with its own searcher.
void PrepareBatch(const SearchRequest& request, std::span<SearchedDictionary* const> dictionaries, std::size_t threads);
