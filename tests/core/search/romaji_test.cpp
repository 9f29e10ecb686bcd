// Romaji spellings and the kana they stand for.
#include "core/search/romaji.h"

#include "core/search/kana.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversion from Latin letters to hiragana through tables of spelling and expected
// kana. RomajiToHiragana gives one result or none for the whole text, RomajiReadings lists the
// alternatives where a spelling is ambiguous, and katakana comes from a second step applied to the
// hiragana.
TEST(Romaji, SpellingsGiveTheirKana)
{
    const struct {
        const char* spelling;
        const char* romaji;
        const char* kana;
    } cases[] = {
        {"Hepburn", "shinbun", "しんぶん"},
        {"Hepburn chi tsu", "chikatetsu", "ちかてつ"},
        {"Kunrei ti tu", "tikatetu", "ちかてつ"},
        {"Hepburn fu ji", "fuji", "ふじ"},
        {"Kunrei hu zi", "huzi", "ふじ"},
        {"Nihon-shiki di", "hanadi", "はなぢ"},
        {"Hepburn sha", "shashin", "しゃしん"},
        {"Kunrei sya", "syasin", "しゃしん"},
        {"Kunrei tya", "otya", "おちゃ"},
        {"typing cya", "ocya", "おちゃ"},
        {"typing wo", "wo", "を"},
        {"typing f-row", "fairu", "ふぁいる"},
        {"small kana", "xtsu", "っ"},
        {"small kana, l", "ltu", "っ"},
        {"small ya", "xya", "ゃ"},
        {"a doubled consonant", "kippu", "きっぷ"},
        {"tch", "matcha", "まっちゃ"},
        {"n at the end", "honn", "ほん"},
        {"n before a consonant", "sanpo", "さんぽ"},
        {"n'", "kon'ya", "こんや"},
        {"nn before a vowel, as typing reads it", "konnichiha", "こんにちは"},
        {"m before b", "shimbun", "しんぶん"},
        {"m before p", "sampo", "さんぽ"},
        {"m before m", "samma", "さんま"},
        {"a macron", "tōkyō", "とーきょー"},
        {"a circumflex", "tôkyô", "とーきょー"},
        {"a capital macron", "Ōsaka", "おーさか"},
        {"doubled vowels as written", "tookyoo", "とおきょお"},
        {"a hyphen", "ra-men", "らーめん"},
        {"upper case", "NEKO", "ねこ"},
        {"mixed case", "Neko", "ねこ"},
    };
    for (const auto& c : cases) {
        const auto kana = RomajiToHiragana(Euc(c.romaji));
        // Has to be fatal: the next line dereferences the result, which may be empty.
        ASSERT_TRUE(kana) << c.spelling << ": " << c.romaji;
        EXPECT_EQ(*kana, Euc(c.kana)) << c.spelling << ": " << c.romaji;
    }
}

TEST(Romaji, NnBeforeAVowelReadsBothWays)
{
    // Typing takes the second n into the next syllable; a learner writing Hepburn may
    // mean ん alone.
    EXPECT_EQ(RomajiReadings("konnya"), (std::vector<std::string>{Euc("こんにゃ"), Euc("こんや")}));
    EXPECT_EQ(RomajiReadings("konnnya"), std::vector<std::string>{Euc("こんにゃ")}) << "nnn: ん and にゃ";
    EXPECT_EQ(RomajiReadings("neko"), std::vector<std::string>{Euc("ねこ")});

    // Each "nn" before a vowel reads two ways; when what follows them spells no kana,
    // no way reads, and a reading that tried every one of 2^80 ways would not end.
    std::string many;
    for (int i = 0; i < 80; ++i) many += "nne";
    EXPECT_TRUE(RomajiReadings(many + "v").empty());
    EXPECT_EQ(RomajiReadings(many).size(), 4u) << "the most readings a keyword makes";
}

TEST(Romaji, AFinalWaMayBeTheParticle)
{
    // Hepburn writes the particle は as wa; a word of two kana ending so is the word.
    EXPECT_EQ(RomajiReadings("konnichiwa"), (std::vector<std::string>{Euc("こんにちわ"), Euc("こんいちわ"), Euc("こんにちは")}));
    EXPECT_EQ(RomajiReadings("konbanwa"), (std::vector<std::string>{Euc("こんばんわ"), Euc("こんばんは")}));
    EXPECT_EQ(RomajiReadings("kawa"), std::vector<std::string>{Euc("かわ")});
    EXPECT_EQ(RomajiReadings("wasabi"), std::vector<std::string>{Euc("わさび")});
}

TEST(Romaji, ATitleAfterANameIsLeftOff)
{
    EXPECT_EQ(RomajiReadings("Tanaka-san"), std::vector<std::string>{Euc("たなか")});
    EXPECT_EQ(RomajiReadings("yamada-sensei"), std::vector<std::string>{Euc("やまだ")});
    EXPECT_EQ(RomajiReadings("ra-men"), std::vector<std::string>{Euc("らーめん")}) << "a long mark, not a title";
    EXPECT_EQ(RomajiReadings("-san"), std::vector<std::string>{Euc("ーさん")});
}

TEST(Romaji, TextThatSpellsNoKanaGivesNone)
{
    for (const char* text : {"qqq", "kj", "abc'", "x", "neko1", "ねこ", ""}) EXPECT_FALSE(RomajiToHiragana(Euc(text))) << text;
}

TEST(Romaji, KatakanaIsTheSameSpellingMoved)
{
    // The long mark ー is the same in both scripts and passes through unchanged, while the small っ
    // of "kyatto" becomes ッ.
    EXPECT_EQ(HiraganaToKatakana(*RomajiToHiragana("ra-men")), Euc("ラーメン"));
    EXPECT_EQ(HiraganaToKatakana(*RomajiToHiragana("kyatto")), Euc("キャット"));
}

} // namespace
