#pragma once
// Romaji to kana, so that a learner can type what they hear: "neko" finds 猫 [ねこ],
// "tōkyō" and "toukyou" find 東京 [とうきょう].

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The hiragana (EUC-JP) that text spells, the reading of Japanese typing first; a
/// second when a spelling reads two ways ("konnya": こんにゃ, こんや), and a final "wa"
/// after two kana or more also as the particle は ("konnichiwa"); a name with a title
/// after a hyphen ("Tanaka-san", -sama, -kun, -chan, -sensei) as the name. A long vowel
/// (ō, ô, "-") is the long mark. Nothing when some part of text spells no kana.
/// Letter case does not count.
std::vector<std::string> RomajiReadings(std::string_view text);
/// The first of RomajiReadings, or nothing.
std::optional<std::string> RomajiToHiragana(std::string_view text);
