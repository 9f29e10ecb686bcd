#pragma once
// The companion's kanji finder: --radicals, --strokes and --skip, or --draw, each
// printing one kanji a line, best first (with --json one object a kanji).

#include "tools/quillmere-lookup/lookup_options.h"

#include <span>
#include <string>

/// Answers options (FindsKanji()) with the data found in folders, then where the
/// packages put it (KANJIDIC2 or KANJIDIC from --dict when given). Returns the exit
/// status: 0 when a kanji was listed, 1 when none was. Throws std::runtime_error
/// naming what is missing and the package that brings it.
int RunKanjiFinder(const LookupOptions& options, std::span<const std::string> folders);
