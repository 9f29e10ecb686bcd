// Kana folded for looking up.
#include "core/search/kana.h"

#include "tests/support/encodings.h"

#include <gtest/gtest.h>

namespace {

TEST(Kana, SpellingsOfOneSoundFoldAlike)
{
    // Two keys are compared with each other, not with an expected key, so the form of the folded
    // key stays free. In こーひー the first mark stands for お after こ and the second for い after ひ,
    // hence こおひい.
    const struct {
        const char* name;
        const char* a;
        const char* b;
    } alike[] = {
        {"katakana and hiragana", "コーヒー", "こーひー"},
        {"the long mark and the vowel it lengthens", "こーひー", "こおひい"},
        {"ou and oo", "とうきょう", "とおきょお"},
        {"ei and ee", "せんせい", "せんせえ"},
        {"uu", "くうこう", "くーこー"},
        {"a long vowel after a small kana", "きょう", "きょー"},
        {"ASCII case", "CAT", "cat"},
        {"full-width letters", "ＣＡＴ", "cat"},
    };
    for (const auto& c : alike) EXPECT_EQ(FoldedKey(Euc(c.a)), FoldedKey(Euc(c.b))) << c.name;

    // Folding must not go too far: おう is a long o and あー a long a, so they stay apart.
    const struct {
        const char* name;
        const char* a;
        const char* b;
    } apart[] = {
        {"a vowel of another kind", "かい", "かあ"},
        {"ou is no long a", "おう", "あー"},
        {"ヴ keeps its katakana", "ヴ", "う"},
        {"kanji", "猫", "ねこ"},
    };
    for (const auto& c : apart) EXPECT_NE(FoldedKey(Euc(c.a)), FoldedKey(Euc(c.b))) << c.name;
}

TEST(Kana, KanaIsToldFromOtherText)
{
    EXPECT_TRUE(IsKana(Euc("ねこ")));
    EXPECT_TRUE(IsKana(Euc("コーヒー")));
    EXPECT_FALSE(IsKana(Euc("猫")));
    // One other character is enough to make the whole text no kana.
    EXPECT_FALSE(IsKana(Euc("ねこx")));
    EXPECT_FALSE(IsKana(""));
    EXPECT_EQ(KatakanaToHiragana(Euc("タベル")), Euc("たべる"));
    // Characters that are not kana, such as 猫, pass unchanged.
    EXPECT_EQ(HiraganaToKatakana(Euc("たべる猫")), Euc("タベル猫"));
}

} // namespace
