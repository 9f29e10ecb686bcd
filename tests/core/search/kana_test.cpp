// Kana folded for looking up, and the keyword cleaned of what stands around it.
#include "core/search/cleaned_keyword.h"
#include "core/search/kana.h"

#include "tests/support/encodings.h"

#include <gtest/gtest.h>

namespace {

TEST(Kana, SpellingsOfOneSoundFoldAlike)
{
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
    EXPECT_FALSE(IsKana(Euc("ねこx")));
    EXPECT_FALSE(IsKana(""));
    EXPECT_EQ(KatakanaToHiragana(Euc("タベル")), Euc("たべる"));
    EXPECT_EQ(HiraganaToKatakana(Euc("たべる猫")), Euc("タベル猫"));
}

TEST(CleanedKeyword, WhatStandsAroundAWordGoesAndWhatIsInsideStays)
{
    const struct {
        const char* rule;
        const char* typed;
        const char* cleaned;
    } cases[] = {
        {"corner brackets", "「猫」", "猫"},
        {"double corner brackets", "『猫』", "猫"},
        {"lenticular brackets", "【猫】", "猫"},
        {"full-width parentheses", "（猫）", "猫"},
        {"ASCII brackets", "[neko]", "neko"},
        {"curly quotes", "“猫”", "猫"},
        {"ASCII quotes", "'neko'", "neko"},
        {"ideographic comma and full stop", "猫、。", "猫"},
        {"middle dot", "・猫・", "猫"},
        {"full-width ! and ?", "猫！？", "猫"},
        {"ASCII punctuation", "neko?!.", "neko"},
        {"ellipsis", "猫…", "猫"},
        {"full-width letters and digits", "ｎｅｋｏ１", "neko1"},
        {"full-width space", "　猫　", "猫"},
        {"ASCII spaces", "  neko  ", "neko"},
        {"half-width katakana", "ﾈｺ", "ネコ"},
        {"half-width katakana, sound mark", "ﾃﾚﾋﾞ", "テレビ"},
        {"half-width katakana, half sound mark", "ﾊﾟﾝ", "パン"},
        {"half-width katakana, ヴ", "ｳﾞｧｲｵﾘﾝ", "ヴァイオリン"},
        {"half-width long mark", "ｺｰﾋｰ", "コーヒー"},
        {"long marks before a word are a dash", "ーー猫", "猫"},
        {"long marks alone", "ーーー", ""},
        {"inside stays", "「猫」と「犬」", "猫」と「犬"},
        {"a hyphen of romaji stays", "ra-men", "ra-men"},
        {"an apostrophe inside stays", "kon'ya", "kon'ya"},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanedKeyword(Euc(c.typed)), Euc(c.cleaned)) << c.rule;
}

// Bytes a keyword may hold that no table maps (given raw, or cut from a record): 0x8E
// with a byte above the half-width katakana stays as it is, and so does a lead byte
// without its trail.
TEST(CleanedKeyword, CharactersOfNoTableStayAsTheyAre)
{
    const struct {
        const char* name;
        std::string typed;
        std::string cleaned;
    } cases[] = {
        {"0x8E above the half-width katakana", "\x8E\xE0", "\x8E\xE0"},
        {"0x8E with the last trail byte", "\x8E\xFE", "\x8E\xFE"},
        {"after a word, in brackets", Euc("「猫") + "\x8E\xEF" + Euc("」"), Euc("猫") + "\x8E\xEF"},
        {"a lead byte at the end", Euc("猫") + "\xB0", Euc("猫") + "\xB0"},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanedKeyword(c.typed), c.cleaned) << c.name;
}

TEST(CleanedKeyword, SpacesOfEitherWidthAreBlank)
{
    EXPECT_TRUE(IsBlankKeyword(""));
    EXPECT_TRUE(IsBlankKeyword(Euc(" 　\t ")));
    EXPECT_FALSE(IsBlankKeyword(Euc("　。")));
}

} // namespace
