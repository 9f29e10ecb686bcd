#pragma once
// The search for a kanji one cannot type, by what one sees of it: the radicals it holds
// (RADKFILE), its stroke count and its SKIP code (the kanji dictionary), in any
// combination. Both the window's finder and the companion ask it.

#include "core/kanji/kanji_dictionary.h"
#include "core/kanji/radical_table.h"

#include <cstddef>
#include <optional>
#include <vector>

struct KanjiQuery {
    /// Indexes into the radical table; the kanji must hold every one.
    std::vector<std::size_t> radicals;
    std::optional<int> strokes;
    /// A 0 in a part matches any.
    std::optional<SkipCode> skip;

    bool Empty() const { return radicals.empty() && !strokes && !skip; }
};

struct FoundKanji {
    char32_t kanji = 0;
    /// 0 when the dictionary does not know the kanji.
    int strokes = 0;
};

/// The kanji that answer every part of query, by stroke count, then the more frequent
/// first, then by code point; kanji the dictionary lacks come last, and only when no
/// stroke count or SKIP code is asked. An empty query finds nothing.
std::vector<FoundKanji> FindKanji(const KanjiQuery& query, const KanjiDictionary& dictionary, const RadicalTable& radicals);

/// For each radical of the table, whether some kanji of found holds it: picking it too
/// would still leave a kanji to choose.
std::vector<bool> RadicalsHeld(const std::vector<FoundKanji>& found, const RadicalTable& radicals);
