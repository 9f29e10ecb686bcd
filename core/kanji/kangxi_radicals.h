#pragma once
// The classical radicals that the kanji dictionaries number a kanji by (KANJIDIC's B,
// KANJIDIC2's rad_value), so that a number can be shown as what a learner looks for.

#include <iterator>

struct KangxiRadical {
    /// UTF-8: the radical as a kanji; the form it takes inside most kanji where that
    /// differs ("" where it does not); its English name.
    const char* glyph;
    const char* variant;
    const char* name;
};

inline constexpr int KangxiRadicalCount = 214;

/// The radical of that number (1-214), or nothing.
const KangxiRadical* KangxiRadicalOf(int number);
