// Inflected words back to their dictionary forms, with the reasons in words.
#include "core/search/deinflection.h"

#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Deinflection, InflectedFormsGiveTheirDictionaryFormAndReasons)
{
    const struct {
        const char* inflected;
        const char* form;
        const char* wordClass;
        const char* reasons;
    } cases[] = {
        {"食べさせられなかった", "食べる", "v1", "causative passive negative past"},
        {"書いています", "書く", "v5k", "te-form progressive polite"},
        {"高くなかった", "高い", "adj-i", "negative past"},
        {"しました", "する", "vs-i", "polite past"},
        {"勉強した", "勉強", "vs", "past"},
        {"勉強しました", "勉強", "vs", "polite past"},
        {"愛さない", "愛す", "v5s", "negative"},
        {"来た", "来る", "vk", "past"},
        {"来なかった", "来る", "vk", "negative past"},
        {"来い", "来る", "vk", "imperative"},
        {"きた", "くる", "vk", "past"},
        {"こない", "くる", "vk", "negative"},
        {"こられる", "くる", "vk", "passive"},
        {"行った", "行く", "v5k-s", "past"},
        {"いって", "いく", "v5k-s", "te-form"},
        {"書かされる", "書く", "v5k", "causative passive"},
        {"書かせられた", "書く", "v5k", "causative passive past"},
        {"食べさせる", "食べる", "v1", "causative"},
        {"食べたくない", "食べる", "v1", "want negative"},
        {"食べたかった", "食べる", "v1", "want past"},
        {"読んじゃった", "読む", "v5m", "te-form completion past"},
        {"書いとく", "書く", "v5k", "te-form preparatory"},
        {"書いてた", "書く", "v5k", "te-form progressive past"},
        {"書ける", "書く", "v5k", "potential"},
        {"話せば", "話す", "v5s", "conditional"},
        {"食べたら", "食べる", "v1", "conditional"},
        {"飲もう", "飲む", "v5m", "volitional"},
        {"食べろ", "食べる", "v1", "imperative"},
        {"行かず", "行く", "v5k", "negative"},
        {"買わない", "買う", "v5u", "negative"},
        {"問うた", "問う", "v5u-s", "past"},
        {"あった", "ある", "v5r-i", "past"},
        {"高さ", "高い", "adj-i", "noun"},
        {"高すぎる", "高い", "adj-i", "excess"},
        {"高く", "高い", "adj-i", "adverb"},
        {"よかった", "いい", "adj-ix", "past"},
        {"いらっしゃいます", "いらっしゃる", "v5aru", "polite"},
        {"いらっしゃらない", "いらっしゃる", "v5aru", "negative"},
        {"くれ", "くれる", "v1-s", "imperative"},
        {"信ぜず", "信ずる", "vz", "negative"},
        {"静かだった", "静か", "adj-na", "copula past"},
        {"学生でした", "学生", "noun", "polite past"},
        {"有名じゃなかった", "有名", "adj-na", "negative past"},
        {"楽しかったです", "楽しい", "adj-i", "polite past"},
        {"忘れないで", "忘れる", "v1", "negative te-form"},
    };
    for (const auto& c : cases) {
        const auto forms = Deinflect(Euc(c.inflected));
        const auto found = std::find_if(forms.begin(), forms.end(),
            [&](const Deinflected& form) { return form.form == Euc(c.form) && (form.classes & *WordClassOf(c.wordClass)); });
        ASSERT_NE(found, forms.end()) << c.inflected << " gives no " << c.form << " (" << c.wordClass << ")";
        EXPECT_EQ(ReasonText(found->reasons), c.reasons) << c.inflected;
    }
}

TEST(Deinflection, AFormIsOnlyGivenForTheClassesItsRulesName)
{
    // 食べた is an ichidan past: nothing makes it a godan verb or an adjective.
    for (const Deinflected& form : Deinflect(Euc("食べた"))) {
        if (form.form != Euc("食べる")) continue;
        EXPECT_FALSE(form.classes & *WordClassOf("adj-i"));
        EXPECT_FALSE(form.classes & *WordClassOf("vs"));
    }
}

TEST(Deinflection, EndingsNothingFollowsEndTheWordAsTyped)
{
    // く is an adverb only at the end of what was typed: after った is taken off
    // (いらっしゃった -> いらっしゃる), no rule reads the rest as an adverb, and so no
    // chain says "imperative adverb past".
    for (const Deinflected& form : Deinflect(Euc("いらっしゃった"))) {
        EXPECT_NE(ReasonText(form.reasons), "imperative adverb past");
        EXPECT_LE(form.reasons.size(), 2u) << ReasonText(form.reasons);
    }
    const auto forms = Deinflect(Euc("高く"));
    EXPECT_NE(std::find_if(forms.begin(), forms.end(), [](const Deinflected& f) { return ReasonText(f.reasons) == "adverb"; }),
        forms.end());
}

TEST(Deinflection, TakingAWholeEndingOffLeavesAWord)
{
    // 静かだ -> 静か and 本です -> 本, but まで is no ま with a copula.
    const auto has = [](const char* word, const char* form) {
        const auto forms = Deinflect(Euc(word));
        return std::any_of(forms.begin(), forms.end(), [&](const Deinflected& f) { return f.form == Euc(form); });
    };
    EXPECT_TRUE(has("静かだ", "静か"));
    EXPECT_TRUE(has("本です", "本"));
    EXPECT_FALSE(has("まで", "ま"));
    EXPECT_FALSE(has("かな", "か"));
}

TEST(Deinflection, EachFormCountsTheRulesItTook)
{
    const auto forms = Deinflect(Euc("食べさせられなかった"));
    const auto taberu = std::find_if(forms.begin(), forms.end(),
        [](const Deinflected& f) { return f.form == Euc("食べる") && (f.classes & *WordClassOf("v1")); });
    ASSERT_NE(taberu, forms.end());
    EXPECT_EQ(taberu->steps, 4u);
}

TEST(Deinflection, EndingsAreMatchedAsWholeCharacters)
{
    // C1 A4 | BF: the bytes of た (A4 BF) end the text, but A4 is the second byte of
    // the character before.
    EXPECT_TRUE(Deinflect("\xC1\xA4\xBF").empty());
    EXPECT_FALSE(Deinflect("\xC1\xA4" + Euc("た")).empty());
}

TEST(Deinflection, TheWordItselfAndNonsenseGiveNothing)
{
    EXPECT_TRUE(Deinflect(Euc("猫")).empty());
    EXPECT_TRUE(Deinflect("cat").empty());
    EXPECT_TRUE(Deinflect("").empty());
}

} // namespace
