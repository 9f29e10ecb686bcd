#pragma once
// The two files' ways of writing a kanji's entry, each read into the one KanjiEntry.

#include "core/kanji/kanji_dictionary.h"

#include <string_view>

/// One KANJIDIC line, in EUC-JP.
KanjiEntry ParseKanjidicLine(std::string_view line);
/// One KANJIDIC2 <character> element, from "<character>" to "</character>".
KanjiEntry ParseKanjidic2Element(std::string_view element);
