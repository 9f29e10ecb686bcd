#pragma once
// A word's pitch as accent dictionaries draw it: its reading cut into morae, and which
// of them are high. Standard Japanese starts low and rises at the second mora unless
// the first is the nucleus; the pitch falls after the nucleus and stays low; a word
// with no nucleus (0) stays high to its end and on into the particle after it.

#include "core/language/japanese_analyser.h"

#include <string>
#include <string_view>
#include <vector>

/// The morae of a kana reading (UTF-8): a small ゃ ゅ ょ ぁ... joins the kana before
/// it; っ, ん and ー are morae of their own.
std::vector<std::string> Morae(std::string_view reading);

/// For each mora of a word of accent.morae morae, whether it is high; empty for an
/// accent that cannot be (a nucleus beyond the word).
std::vector<bool> HighMorae(const PitchAccent& accent);
