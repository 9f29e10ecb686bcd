// Romaji spellings and the kana they stand for.
#include "core/search/romaji.h"

#include "tests/support/encodings.h"

#include <gtest/gtest.h>

namespace {

TEST(Romaji, SpellingsGiveTheirKana)
{
    const struct {
        const char* romaji;
        const char* kana;
    } cases[] = {
        {"neko", "ねこ"},
        {"konnichiha", "こんにちは"},
        {"shinbun", "しんぶん"},
        {"sinbun", "しんぶん"},
        {"chikatetsu", "ちかてつ"},
        {"tikatetu", "ちかてつ"},
        {"fuji", "ふじ"},
        {"huzi", "ふじ"},
        {"hanaji", "はなじ"},
        {"hanadi", "はなぢ"},
        {"shashin", "しゃしん"},
        {"syasin", "しゃしん"},
        {"ocha", "おちゃ"},
        {"otya", "おちゃ"},
        {"ocya", "おちゃ"},
        {"kippu", "きっぷ"},
        {"kitte", "きって"},
        {"matcha", "まっちゃ"},
        {"kon'ya", "こんや"},
        {"kinnen", "きんねん"},
        {"honn", "ほん"},
        {"sanpo", "さんぽ"},
        {"ra-men", "らーめん"},
        {"xtsu", "っ"},
        {"ltu", "っ"},
        {"xya", "ゃ"},
        {"wo", "を"},
        {"Neko", "ねこ"},
        {"fairu", "ふぁいる"},
        {"jeesu", "じぇえす"},
    };
    for (const auto& c : cases) {
        const auto kana = RomajiToHiragana(c.romaji);
        ASSERT_TRUE(kana) << c.romaji;
        EXPECT_EQ(*kana, Euc(c.kana)) << c.romaji;
    }
}

TEST(Romaji, TextThatSpellsNoKanaGivesNone)
{
    for (const char* text : {"qqq", "kj", "abc'", "x", "neko1", "ねこ", ""}) EXPECT_FALSE(RomajiToHiragana(text)) << text;
}

TEST(Romaji, KatakanaIsTheSameSpellingMoved)
{
    EXPECT_EQ(HiraganaToKatakana(*RomajiToHiragana("ra-men")), Euc("ラーメン"));
    EXPECT_EQ(HiraganaToKatakana(*RomajiToHiragana("kyatto")), Euc("キャット"));
}

} // namespace
