#pragma once
// Kana as a learner types it: hiragana for katakana and back, the long mark for the
// vowel it lengthens (こーひー finds コーヒー, とうきょう and とおきょお find one
// another). Texts are EUC-JP.

#include <string>
#include <string_view>

/// The key a headword or reading is compared by: katakana as hiragana, a long vowel
/// (ー, or a vowel after its own kind: ああ いい うう ええ えい おお おう) as ー, ASCII
/// and full-width letters and digits as lower-case ASCII. Texts with the same key
/// spell the same sounds.
std::string FoldedKey(std::string_view text);
/// FoldedKey into key, whose room is kept from one text to the next.
void FoldKey(std::string_view text, std::string& key);

/// Whether two texts are equal with their ASCII letters folded.
bool EqualFolded(std::string_view a, std::string_view b);

/// Whether text is kana only (hiragana, katakana, the long mark), at least one.
bool IsKana(std::string_view text);
/// text with its katakana as hiragana, where JIS has the hiragana (not ヴ ヵ ヶ).
std::string KatakanaToHiragana(std::string_view text);
/// text with its hiragana as katakana.
std::string HiraganaToKatakana(std::string_view text);
