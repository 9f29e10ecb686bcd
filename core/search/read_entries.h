#pragma once
// A text read word by word (core/language) with each word's best entry: the first hit
// of a ranked search of the word's dictionary form, as SMART SEARCH would list it. The
// companion's --read prints these; the window's READ TEXT shows the same words.

#include "core/dictionary/owned_hit.h"
#include "core/language/read_word.h"
#include "core/search/searched_dictionary.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct ReadEntry {
    ReadWord word;
    /// The best entry of the word's dictionary form; nothing when none holds it.
    std::optional<OwnedHit> best;
};

/// The words of text (UTF-8), each with its best entry in dictionaries (the main one
/// first). searcher is the thread's own searcher in a batch, else 0.
std::vector<ReadEntry> ReadWithEntries(const JapaneseAnalyser& analyser, std::string_view text,
    std::span<SearchedDictionary* const> dictionaries, std::size_t searcher = 0);
