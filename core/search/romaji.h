#pragma once
// Romaji to kana, so that a learner can type what they hear: "neko" finds 猫 [ねこ].

#include <optional>
#include <string>
#include <string_view>

/// Whether text is made only of ASCII letters, "'" and "-", the characters romaji is
/// typed with.
bool LooksLikeRomaji(std::string_view text);
/// The hiragana (EUC-JP) that text spells, or nothing when some part of it spells no
/// kana. Letter case does not count.
std::optional<std::string> RomajiToHiragana(std::string_view text);
/// The katakana (EUC-JP) of the same spelling: each hiragana moved to its katakana.
std::string HiraganaToKatakana(std::string_view hiragana);
