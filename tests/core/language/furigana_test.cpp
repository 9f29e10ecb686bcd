// Readings laid over words, and pitch drawn over morae.
#include "core/language/furigana.h"
#include "core/language/pitch_pattern.h"

#include <gtest/gtest.h>

namespace {

std::string Shown(const std::vector<FuriganaPart>& parts)
{
    std::string shown;
    for (const FuriganaPart& part : parts) shown += part.reading.empty() ? part.text : part.text + "[" + part.reading + "]";
    return shown;
}

TEST(Furigana, StandsOverEachRunOfKanjiWithItsOwnPartOfTheReading)
{
    const struct {
        const char* word;
        const char* reading;
        const char* shown;
    } cases[] = {
        {"食べる", "たべる", "食[た]べる"},
        {"食べる", "タベル", "食[た]べる"}, // the analyser writes readings in katakana
        {"今日", "きょう", "今日[きょう]"},
        {"引き出し", "ひきだし", "引[ひ]き出[だ]し"},
        {"大人しい", "おとなしい", "大人[おとな]しい"},
        {"お茶", "おちゃ", "お茶[ちゃ]"},
        {"取り消す", "とりけす", "取[と]り消[け]す"},
        {"人々", "ひとびと", "人々[ひとびと]"},
        {"三ヶ月", "さんかげつ", "三ヶ月[さんかげつ]"},
        {"ねこ", "ねこ", "ねこ"},
        {"コーヒー", "コーヒー", "コーヒー"},
        {"猫", "", "猫"},
        {"可愛い", "かわいい", "可愛[かわい]い"},
    };
    for (const auto& [word, reading, shown] : cases) EXPECT_EQ(Shown(Furigana(word, reading)), shown) << word;
}

TEST(Furigana, AReadingThatDoesNotFitStandsOverTheWholeWord)
{
    EXPECT_EQ(Shown(Furigana("食べる", "のむ")), "食べる[のむ]");
    EXPECT_EQ(Shown(Furigana("食べる", "たべ")), "食べる[たべ]");
}

TEST(Furigana, ALongWordThatDoesNotFitEndsAtOnce)
{
    // Kanji and one kana over and over, against a reading of that kana whose last
    // kana is another: every way of cutting it fails, and each is tried once at most.
    std::string word, reading;
    for (int i = 0; i < 500; ++i) word += "字あ";
    for (int i = 0; i < 1001; ++i) reading += "あ";
    reading += "い";
    const std::vector<FuriganaPart> parts = Furigana(word, reading);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].text, word);
}

TEST(Morae, SmallKanaJoinTheKanaBefore)
{
    EXPECT_EQ(Morae("きょう"), (std::vector<std::string>{"きょ", "う"}));
    EXPECT_EQ(Morae("がっこう"), (std::vector<std::string>{"が", "っ", "こ", "う"}));
    EXPECT_EQ(Morae("コーヒー"), (std::vector<std::string>{"コ", "ー", "ヒ", "ー"}));
    EXPECT_EQ(Morae("にほんご"), (std::vector<std::string>{"に", "ほ", "ん", "ご"}));
    EXPECT_EQ(Morae("ぁ"), (std::vector<std::string>{"ぁ"}));
    EXPECT_TRUE(Morae("").empty());
}

TEST(HighMorae, FollowsTheNucleus)
{
    const struct {
        PitchAccent accent;
        std::vector<bool> high;
    } cases[] = {
        {{0, 4}, {false, true, true, true}}, // 日本語: flat, high to the end
        {{1, 2}, {true, false}}, // 箸
        {{2, 2}, {false, true}}, // 橋: falls on the particle after it
        {{0, 2}, {false, true}}, // 端
        {{2, 3}, {false, true, false}}, // 食べる
        {{0, 1}, {false}},
        {{1, 1}, {true}},
    };
    for (const auto& [accent, high] : cases) EXPECT_EQ(HighMorae(accent), high) << accent.nucleus << "/" << accent.morae;
    EXPECT_TRUE(HighMorae({3, 2}).empty());
    EXPECT_TRUE(HighMorae({0, 0}).empty());
}

} // namespace
