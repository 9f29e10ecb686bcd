#pragma once
// The pitch accent of a dictionary entry: what the analyser's dictionary says of the
// entry's headword when it holds it as one word read as the entry reads it (日本 read
// にほん, though a sentence's 日本 is cut as にっぽん). Another reading (箸 read as ちょ)
// or a headword it holds only in parts gets none: an accent of the wrong word is worse
// than no accent.

#include "core/language/japanese_analyser.h"

#include <optional>
#include <string_view>

/// headword and reading in UTF-8; reading empty for a headword written in kana.
std::optional<PitchAccent> EntryAccent(const JapaneseAnalyser& analyser, std::string_view headword, std::string_view reading);
