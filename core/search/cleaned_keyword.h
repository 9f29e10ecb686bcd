#pragma once
// A keyword as the ranked search and the split take it: text pasted or copied from
// elsewhere ("「猫」、", "ｎｅｋｏ", "ﾃﾚﾋﾞ", "漢字《かんじ》", "<b>猫</b>", "猫🍣") cleaned
// to the word it holds, and the looser forms it is tried in when that word is no
// word as it is written. Texts are EUC-JP.

#include <string>
#include <string_view>

/// The byte that stands in a keyword for a character EUC-JP cannot hold (an emoji, a
/// no-break or zero-width space): DEL, the character a reader passes over.
inline constexpr char PassedOver = '\x7F';

/// keyword with full-width ASCII (letters, digits, punctuation) as ASCII, half-width
/// katakana as full-width (ﾃﾚﾋﾞ: テレビ), the full-width space and PassedOver as a
/// space; without the marks of a pasted text that are no part of its words: HTML tags
/// (<b>), ruby (漢字《かんじ》, ｜東京《とうきょう》, a reading in brackets after a kanji,
/// 犬(いぬ)) and a hashtag's mark (#日本語), unless nothing else is left; then without
/// the spaces, brackets, quotes and punctuation around it (「」『』【】（）“” 、。・！？…
/// and their ASCII forms) and without long marks before it, which lengthen nothing
/// (ーーー is a dash). Other text inside stays as it is. Linear in the keyword's length.
std::string CleanedKeyword(std::string_view keyword);

/// word without the spaces that stand between two characters of Japanese text (日本 語)
/// or, when word is ASCII letters and spaces only, between its words (a romaji phrase,
/// "arigatou gozaimasu"; the searcher decides whether it is one).
std::string WithoutSpacesInside(std::string_view word);

/// word with the brackets, quotes and punctuation inside it as spaces, which a
/// sentence's cut passes over: 「ありがとう」と言った is ありがとう と言った.
std::string MarksAsSpaces(std::string_view word);

/// word spelled as the dictionary spells loanwords: without the middle dots between
/// its parts (ノート・パソコン: ノートパソコン) and with ヴ as the voiced kana of ハ's
/// column (ヴァ ヴィ ヴ ヴェ ヴォ ヴュ: バ ビ ブ ベ ボ ビュ).
std::string LoanwordSpelling(std::string_view word);

/// word without what is no word in Japanese text: symbols (★ ♪ → ①) and, when word
/// holds kana or kanji, the ASCII letters, punctuation and spaces beside them (東京www:
/// 東京; "I like 寿司": 寿司). Digits stay: they count (3人).
std::string WithoutNonWords(std::string_view word);

/// Whether keyword is spaces only, ASCII or full-width, and control characters.
bool IsBlankKeyword(std::string_view keyword);
