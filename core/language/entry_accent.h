#pragma once
// The pitch accent of a dictionary entry: what the analyser's dictionary says of the
// entry's headword when it knows it as one word read as the entry reads it. Another
// reading (箸 read as ちょ) or a headword it cuts in two gets none: an accent of the
// wrong word is worse than no accent.

#include "core/language/japanese_analyser.h"

#include <optional>
#include <string_view>

/// headword and reading in UTF-8; reading empty for a headword written in kana.
std::optional<PitchAccent> EntryAccent(const JapaneseAnalyser& analyser, std::string_view headword, std::string_view reading);
