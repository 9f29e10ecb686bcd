// English phrases and set expressions as learners type them, on small dictionaries
// that each hold the entry a learner means beside the one that led before.
#include "core/search/smart_search.h"

#include "core/encoding/euc_codec.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

// The first headwords the ranked search lists for keyword over lines.
std::vector<std::string> Firsts(std::initializer_list<const char*> lines, const char* keyword, std::int32_t limit = 2)
{
    RecordStore store;
    for (const char* line : lines) store.Add(Euc(line));
    SmartSearcher searcher(store);
    searcher.UseWordCosts(nullptr);
    std::vector<std::string> firsts;
    for (const OwnedHit& hit : searcher.Ranked(Euc(keyword), true, limit)) {
        const std::string_view text = store[hit.record];
        firsts.push_back(EucToUtf8(text.substr(0, text.find(' '))));
    }
    return firsts;
}

using Names = std::vector<std::string>;

TEST(EnglishPhrases, APhrasesWordsMayStandInAnyFormAndOverTheGlossesOfOneSense)
{
    // "thanks" is found where the gloss says "thank", and "bus" beside "to get off";
    // a noun that holds the words is no answer to a verb.
    const auto dictionary = {
        "ご馳走様 [ごちそうさま] /(int) (uk) thank you (for the meal)/that was a delicious meal/(P)/",
        "降りる [おりる] /(v1,vi) (1) to descend/(v1,vi) (2) to alight (e.g. from bus)/to get off/(P)/",
        "下車 [げしゃ] /(n,vs) alighting (from a bus)/getting off/(P)/",
        "待つ [まつ] /(v5t) (1) to wait (for a bus)/(v5t) (2) to get off work/(P)/",
    };
    EXPECT_EQ(Firsts(dictionary, "thanks for the meal"), Names{"ご馳走様"});
    EXPECT_EQ(Firsts(dictionary, "to get off the bus"), Names{"降りる"});
    // Without "to" the noun holds them as well; 待つ holds them only over two senses.
    Names either = Firsts(dictionary, "get off the bus", 3);
    std::sort(either.begin(), either.end());
    EXPECT_EQ(either, (Names{"下車", "降りる"}));
}

TEST(EnglishPhrases, APoliteSetPhraseIsEverydaySpeechAndNoOtherSenseLiftsIt)
{
    // 済みません's (pol) no longer puts it below ご免, nor do ご免's senses as a noun.
    EXPECT_EQ(Firsts({"ご免 [ごめん] /(int) (1) (uk) I'm sorry/excuse me/(n) (2) permission/(n) (3) dismissal/(P)/",
                         "済みません [すみません] /(exp,int) (1) (uk) (pol) excuse me/pardon me/(P)/"},
                  "excuse me", 1),
        Names{"済みません"});
    // A polite noun still comes after the plain one, and a verb's senses still count.
    EXPECT_EQ(Firsts({"お宅 [おたく] /(n) (pol) house/(P)/", "家 [いえ] /(n) house/(P)/"}, "house", 1), Names{"家"});
    EXPECT_EQ(Firsts({"目が覚める [めがさめる] /(exp,v1) to wake up/to awake/(P)/",
                         "起きる [おきる] /(exp,v1) (1) to wake up/(exp,v1) (2) to get up/(v1) (3) to occur/(P)/"},
                  "to wake up", 1),
        Names{"起きる"});
}

TEST(EnglishPhrases, AVerbPhraseLeadsTheVerbWhoseNoteHoldsWhatItTakes)
{
    const auto dictionary = {"浴びる [あびる] /(v1,vt) (1) to dash over oneself (e.g. water)/to take (e.g. shower)/(P)/",
        "シャワーを浴びる [シャワーをあびる] /(exp,v1) to take a shower/"};
    EXPECT_EQ(Firsts(dictionary, "to take a shower", 1), Names{"シャワーを浴びる"});
}

TEST(EnglishPhrases, ASenseWhoseEveryGlossIsAKindOfTheWordIsTheWord)
{
    // "railway station/train station" is a station; "police station" alone tells which.
    const auto dictionary = {"部署 [ぶしょ] /(n) one's post/one's station/department/(P)/",
        "駅 [えき] /(n) (1) railway station/train station/(n) (2) staging post/(P)/",
        "警察署 [けいさつしょ] /(n) police station/(P)/"};
    EXPECT_EQ(Firsts(dictionary, "station", 3), (Names{"駅", "部署", "警察署"}));
}

TEST(EnglishPhrases, AnAffixComesAfterTheWordItsGlossNames)
{
    EXPECT_EQ(
        Firsts({"小 [しょう] /(pref) small/(P)/", "小さい [ちいさい] /(adj-i) (1) small/(adj-i) (2) minor/(P)/"}, "small", 1),
        Names{"小さい"});
    EXPECT_EQ(Firsts({"得る [うる] /(v-unspec,suf) (1) to be able to .../(P)/",
                         "出来る [できる] /(v1,vi) (1) (uk) to be able (in a position) to do/(v1,vi) (2) to be ready/(P)/"},
                  "be able to", 1),
        Names{"出来る"});
}

TEST(EnglishPhrases, AGlossIsWhatItSaysWithoutTheMarkItIsSaidWith)
{
    const auto dictionary
        = {"お目出度う [おめでとう] /(int) (uk) congratulations!/(P)/", "初めまして [はじめまして] /(exp) how do you do?/"};
    EXPECT_EQ(Firsts(dictionary, "congratulations"), Names{"お目出度う"});
    EXPECT_EQ(Firsts(dictionary, "how do you do"), Names{"初めまして"});
    EXPECT_EQ(Firsts(dictionary, "How do you do?"), Names{"初めまして"});
}

} // namespace
