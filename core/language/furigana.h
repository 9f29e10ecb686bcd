#pragma once
// A word's reading laid over its characters, as furigana stands over kanji: each run
// of kanji gets the part of the reading that is its own, found by the kana that stand
// around it in the word (食べる read たべる: た over 食, nothing over べる); a run of
// kanji whose characters cannot be told apart from the word alone gets the run's
// reading whole (今日: きょう over both).

#include <string>
#include <string_view>
#include <vector>

struct FuriganaPart {
    /// Characters of the word, UTF-8.
    std::string text;
    /// Their reading in hiragana; empty over kana and anything else without one.
    std::string reading;

    bool operator==(const FuriganaPart&) const = default;
};

/// The word (UTF-8) in parts, each run of kanji with its reading (katakana or
/// hiragana, UTF-8). A reading that cannot be laid over the word (one that does not
/// hold the word's own kana) stands over all of it, when it has kanji at all.
std::vector<FuriganaPart> Furigana(std::string_view word, std::string_view reading);

/// Katakana made hiragana; everything else as it is (UTF-8 in and out).
std::string HiraganaOf(std::string_view kana);
