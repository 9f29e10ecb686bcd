#pragma once
// The companion's --kanji: the kanji of a text looked up in KANJIDIC.

#include "tools/quillmere-lookup/lookup_options.h"

#include <cstdint>

/// Prints the entry of each kanji of the options' keyword (UTF-8, or
/// std::runtime_error) that the dictionary holds; returns how many.
std::int32_t RunKanjiCommand(const LookupOptions& options);
