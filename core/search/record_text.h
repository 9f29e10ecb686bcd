#pragma once
// Small questions asked of record and keyword text (EUC-JP) all through the ranked
// search: ASCII or not, a word's edges, the common mark, the first headword. Apart,
// so that each part of the search asks them the one way.

#include <cstddef>
#include <string>
#include <string_view>

/// An ASCII letter or digit: what a word of a gloss is made of. Inline, as a pass over
/// the store asks it of a byte at a time.
inline bool IsWordByte(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// Whether every byte of text is ASCII.
bool IsAscii(std::string_view text);

/// Whether text holds an ASCII letter or digit: an English keyword.
bool HasLetter(std::string_view text);

/// Whether record is marked "(P)" as a field of its own, before an entry number too.
bool IsCommonRecord(std::string_view record);

/// The bytes of record's first headword, up to its reading, tags or glosses.
std::size_t FirstHeadwordLength(std::string_view record);

/// Whether the first headword is katakana: a loanword, the English a learner typed
/// come back.
bool HasKatakanaHeadword(std::string_view record);

/// The characters of text, as EucCharacterLength steps through them.
std::size_t EucCharacterCount(std::string_view text);

/// Whether the length bytes at pos stand as a word: no letter or digit on either side.
inline bool IsWholeWord(std::string_view record, std::size_t pos, std::size_t length)
{
    const std::size_t end = pos + length;
    return (pos == 0 || !IsWordByte(record[pos - 1])) && (end >= record.size() || !IsWordByte(record[end]));
}

/// Whether text holds a hiragana character.
bool HasHiragana(std::string_view text);

/// text without its long marks (ー).
std::string WithoutLongMarks(std::string_view text);
