// The ranked search on the real dictionary: what a learner types, and what they
// should see first; every word class the dictionary tags and every rule of its
// inflection; romaji, kana and pasted text as people write them; sentences.
#include "core/search/deinflection.h"
#include "core/search/smart_search.h"

#include "core/encoding/euc_codec.h"
#include "core/encoding/split_fields.h"
#include "core/search/corpus_frequency.h"
#include "core/search/record_fields.h"
#include "core/search/search_request.h"
#include "core/search/text_costs.h"
#include "tests/core/search/real_dictionary_fixture.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <set>

namespace {

// The helpers are static because they use only the suite's shared store and searcher. They may be
// called from a test's body alone, where SetUp has made sure that the store is loaded.
class RealDictionaryTest : public RealDictionaryFixture {
protected:
    // A hit as "headword [reading]", and " : reasons" when it was deinflected.
    static std::string Shown(const OwnedHit& hit)
    {
        RecordFields fields;
        fields.Parse((*store)[hit.record]);
        // The first spelling and the first reading stand for the record. A word written in kana
        // alone has no reading field, so it is shown as "いらっしゃる" with no brackets.
        std::string shown = EucToUtf8(fields.headwords.empty() ? std::string_view() : fields.headwords.front());
        if (!fields.readings.empty()) shown += " [" + EucToUtf8(fields.readings.front()) + "]";
        if (!hit.reasons.empty()) shown += " : " + ReasonText(hit.reasons);
        return shown;
    }
    // The first hit for keyword (UTF-8, searched as typed), or "nothing".
    static std::string First(std::string_view keyword, SearchMode mode = SearchMode::Anywhere)
    {
        // The null pointer says that the total is not wanted. The limit of 200 is the one most
        // tests use, though only the first hit is read.
        const auto hits = searcher->Ranked(Euc(keyword), true, 200, nullptr, mode);
        return hits.empty() ? "nothing" : Shown(hits.front());
    }

    // Every headword and reading of the dictionary, with the classes its records tag.
    static const std::map<std::string, WordClasses>& KeyClasses()
    {
        // Built at the first call and kept for the later ones, since it parses the whole
        // dictionary. The keys are EUC, as in the store, so a caller converts what it looks up.
        static const auto keys = [] {
            std::map<std::string, WordClasses> read;
            RecordFields fields;
            for (std::size_t i = 0; i < store->Count(); ++i) {
                fields.Parse((*store)[i]);
                // One spelling can stand in several records, and its classes are joined. A class
                // found under a key may therefore come from any word written or read so. The keys
                // are copied because the parsed fields are replaced at the next record.
                for (const auto* list : {&fields.headwords, &fields.readings})
                    for (const std::string_view key : *list) read[std::string(key)] |= fields.classes;
            }
            return read;
        }();
        return keys;
    }
};

// A row in UTF-8 as the table has it. The reasons are written as ReasonText writes them, and are
// empty where the table has "-".
struct Inflection {
    std::string wordClass;
    std::string form;
    std::string dictionaryForm;
    std::string reasons;
};

// One form a class and rule (tests/core/search/data/inflections.tsv).
std::vector<Inflection> InflectionTable()
{
    // A file that cannot be opened gives no rows and no error; the check on the number of rows in
    // the test below catches it.
    std::ifstream file(std::string(QUILLMERE_TEST_DATA) + "/core/search/data/inflections.tsv");
    std::vector<Inflection> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> fields = SplitFields(line, '\t');
        const std::vector<std::string> columns(fields.begin(), fields.end());
        // A row with other than four columns is dropped, so a mistyped row goes untested instead
        // of failing.
        if (columns.size() == 4) rows.push_back({columns[0], columns[1], columns[2], columns[3] == "-" ? "" : columns[3]});
    }
    return rows;
}

// The tags of a record before its glosses, each once.
std::set<std::string> TagsOf(std::string_view record)
{
    std::set<std::string> tags;
    // Begins behind the first slash, so brackets in the head, which holds spelling and reading,
    // are not read as tags. Each later slash opens the next gloss.
    for (std::size_t slash = record.find('/'); slash != std::string_view::npos; slash = record.find('/', slash + 1)) {
        std::string_view field = record.substr(slash + 1);
        // Only groups at the very start of a gloss are read, one after another; brackets further
        // on belong to its text. "(v5k,vt) (1) to write" gives v5k, vt and 1, and stops at "to".
        while (field.starts_with("(")) {
            const std::size_t close = field.find(')');
            if (close == std::string_view::npos) break;
            // The text between the brackets: in "(v5k,vt)" the closing one is at 7, so 6
            // characters are taken from 1.
            for (std::string_view items = field.substr(1, close - 1);;) {
                const std::size_t comma = items.find(',');
                // Without another comma the length is npos, which takes the rest, and the loop
                // ends on the next line.
                tags.emplace(items.substr(0, comma));
                if (comma == std::string_view::npos) break;
                items.remove_prefix(comma + 1);
            }
            field.remove_prefix(close + 1);
            while (field.starts_with(" ")) field.remove_prefix(1);
        }
    }
    // Sense numbers and marks such as (P) are in the set as well; IsClassTag sorts them out.
    return tags;
}

// Tags of words that do not inflect, or whose inflection the dictionary does not say.
const std::set<std::string> NotInflecting = {"vi", "vt", "adj-f", "adj-pn", "aux-v", "v-unspec", "cop"};

// Tells the tags that need rules of inflection from the others. The exceptions go first, because
// adj-f and adj-pn would pass as adjectives by their beginning.
bool IsClassTag(const std::string& tag)
{
    if (NotInflecting.contains(tag)) return false;
    // A verb's tag is v and one of these characters, as in v1, v5k or vs-i. The length is tested
    // first, so that a tag of one letter is not read past its end.
    const bool verb = tag.size() >= 2 && tag[0] == 'v' && std::string("12345kszrn").find(tag[1]) != std::string::npos;
    return verb || tag.starts_with("adj-") || tag == "aux-adj";
}

TEST_F(RealDictionaryTest, EveryClassTheDictionaryTagsHasItsRules)
{
    // TagsOf gives a tag once a record, so this counts records and not senses.
    std::map<std::string, std::size_t> records;
    for (std::size_t i = 0; i < store->Count(); ++i)
        for (const std::string& tag : TagsOf((*store)[i]))
            if (IsClassTag(tag)) ++records[tag];
    std::set<std::string> tabled;
    for (const Inflection& row : InflectionTable()) tabled.insert(row.wordClass);
    // With few or no tags found, the loop below would pass without testing anything.
    ASSERT_GT(records.size(), 40u);
    for (const auto& [tag, count] : records) {
        // Puts the count into the test report, where it shows how many words depend on the class.
        RecordProperty(tag, static_cast<int>(count));
        const auto wordClass = WordClassOf(tag);
        // Has to stop the test, since the next line reads the class out of the optional.
        ASSERT_TRUE(wordClass) << tag << " (" << count << " records) is no class of the rules";
        EXPECT_TRUE(DeinflectedClasses() & *wordClass) << tag << " (" << count << " records) has no rule";
        // The table files two tags under other names: adj-no with the nouns and aux-adj with
        // adj-i. Any other class needs rows under its own tag.
        const std::string named = tag == "adj-no" ? "noun" : tag == "aux-adj" ? "adj-i" : tag;
        EXPECT_TRUE(tabled.contains(named)) << tag << " (" << count << " records) has no row in the inflection table";
    }
}

TEST_F(RealDictionaryTest, EveryFormOfTheInflectionTableGoesBackToItsWord)
{
    const std::vector<Inflection> rows = InflectionTable();
    // A table that is missing or largely misread would otherwise pass with nothing tested.
    ASSERT_GT(rows.size(), 800u);
    for (const Inflection& row : rows) {
        // "te" is no tag of the dictionary. Its rows hold words of v5k or v5m, so either class is
        // accepted for them.
        const WordClasses wordClass
            = row.wordClass == "te" ? *WordClassOf("v5k") | *WordClassOf("v5m") : *WordClassOf(row.wordClass);
        const std::string form = Euc(row.form), dictionaryForm = Euc(row.dictionaryForm);
        const auto key = KeyClasses().find(dictionaryForm);
        // Tests the table itself: the word must be in the dictionary with the class the row gives,
        // or the row would prove nothing about real words.
        EXPECT_TRUE(key != KeyClasses().end() && (key->second & wordClass))
            << row.dictionaryForm << " is no " << row.wordClass << " of the dictionary";
        std::vector<std::string> got;
        bool found = false;
        // One form can go back to the same word by several chains of reasons, and the row asks
        // only that its own be among them. The others are gathered for the message.
        for (const Deinflected& deinflected : Deinflect(form)) {
            // The right spelling with another class does not count: it would be another word's
            // inflection.
            if (deinflected.form != dictionaryForm || !(deinflected.classes & wordClass)) continue;
            got.push_back(ReasonText(deinflected.reasons));
            found = found || got.back() == row.reasons;
        }
        EXPECT_TRUE(found) << row.wordClass << ": " << row.form << " -> " << row.dictionaryForm << " (" << row.reasons
                           << "), got " << ::testing::PrintToString(got);
    }
}

TEST_F(RealDictionaryTest, TheBestEntryComesFirst)
{
    // The reasons stand in the order in which the endings were added to the word: 食べ, させ
    // causative, られ passive, なかっ negative, た past. The search takes them off from the other end.
    const struct {
        const char* keyword;
        const char* first;
    } cases[] = {
        {"食べさせられなかった", "食べる [たべる] : causative passive negative past"},
        {"書いています", "書く [かく] : te-form progressive polite"},
        {"高くなかった", "高い [たかい] : negative past"},
        {"しました", "為る [する] : polite past"},
        {"勉強した", "勉強 [べんきょう] : past"},
        {"行きます", "行く [いく] : polite"},
        {"行った", "行く [いく] : past"},
        {"あった", "在る [ある] : past"},
        {"いらっしゃった", "いらっしゃる : past"},
        {"いらっしゃらない", "いらっしゃる : negative"},
        {"なさった", "為さる [なさる] : past"},
        {"くれた", "呉れる [くれる] : past"},
        {"静かだった", "静か [しずか] : copula past"},
        {"綺麗です", "綺麗 [きれい] : polite"},
        {"学生だった", "学生 [がくせい] : copula past"},
        {"みました", "見る [みる] : polite past"},
        {"見る", "見る [みる]"},
        {"taberu", "食べる [たべる]"},
        {"neko", "猫 [ねこ]"},
        {"konnichiha", "今日は [こんにちは]"},
        {"cat", "猫 [ねこ]"},
        {"name", "名前 [なまえ]"},
        {"eat", "食べる [たべる]"},
        {"to go", "行く [いく]"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.keyword), c.first) << c.keyword;
}

TEST_F(RealDictionaryTest, EnglishAsLearnersTypeItReachesTheEntryItsGlossNames)
{
    // The keywords are plurals, past forms and whole phrases, while a gloss has the plain word:
    // "teeth" must reach 歯 and "went" must reach 行く.
    const struct {
        const char* keyword;
        const char* first;
    } cases[] = {
        {"cats", "猫 [ねこ]"},
        {"apples", "林檎 [りんご]"},
        {"teeth", "歯 [は]"},
        {"eating", "食べる [たべる]"},
        {"ate", "食べる [たべる]"},
        {"went", "行く [いく]"},
        {"bought", "買う [かう]"},
        {"written", "書く [かく]"},
        {"drank", "飲む [のむ]"},
        {"running", "走る [はしる]"},
        {"cute", "可愛い [かわいい]"},
        {"to be tired", "疲れる [つかれる]"},
        {"tired", "疲れる [つかれる]"},
        {"to get on a train", "乗る [のる]"},
        {"to take off shoes", "脱ぐ [ぬぐ]"},
    };
    for (const auto& c : cases) {
        // Searched here and not through First, because the hit's tier is needed too.
        const auto hits = searcher->Ranked(Euc(c.keyword), true, 200);
        ASSERT_FALSE(hits.empty()) << c.keyword;
        EXPECT_EQ(Shown(hits.front()), c.first) << c.keyword;
        // The entry must be found by its gloss. Some of these words can be read as romaji too,
        // "ate" as あて for one, and a hit by that reading would be the wrong way to get there.
        EXPECT_EQ(hits.front().tier, Tier::Gloss) << c.keyword;
    }
}

// A phrase as a learner types it: its words spread over a sense, in other forms than
// the gloss's, without the apostrophe or the mark the gloss is said with, a polite
// set phrase, a word rather than an affix. Several spellings of one word may lead.
TEST_F(RealDictionaryTest, PhrasesAndSetExpressionsReachTheEntryALearnerMeans)
{
    // Each keyword has a list of entries that may lead, and one of them is enough. The spellings
    // of one word are records of their own here, so their order among themselves is left open.
    const struct {
        const char* keyword;
        std::vector<const char*> first;
    } cases[] = {
        {"thanks for the meal", {"ご馳走様 [ごちそうさま]", "御馳走様 [ごちそうさま]"}},
        {"to get off the bus", {"降りる [おりる]", "下りる [おりる]"}},
        {"excuse me", {"済みません [すみません]"}},
        {"station", {"駅 [えき]"}},
        {"to take a shower", {"シャワーを浴びる [シャワーをあびる]"}},
        {"to brush one's teeth", {"歯を磨く [はをみがく]", "歯をみがく [はをみがく]"}},
        {"be able to", {"出来る [できる]"}},
        {"it can't be helped",
            {"仕方がない [しかたがない]", "仕方ない [しかたない]", "仕様がない [しょうがない]", "やむを得ない [やむをえない]"}},
        {"thank you",
            {"有難う [ありがとう]", "有り難う [ありがとう]", "有難うございます [ありがとうございます]",
                "有り難うございます [ありがとうございます]"}},
        {"congratulations!",
            {"お目出度う [おめでとう]", "おめでとう御座います [おめでとうございます]",
                "お目出度うございます [おめでとうございます]"}},
        {"to catch a cold", {"風邪を引く [かぜをひく]", "風邪をひく [かぜをひく]", "かぜを引く [かぜをひく]"}},
    };
    for (const auto& c : cases) {
        const std::string first = First(c.keyword);
        EXPECT_TRUE(std::find(c.first.begin(), c.first.end(), first) != c.first.end()) << c.keyword << ": " << first;
    }
}

TEST_F(RealDictionaryTest, TheEverydaySpellingOfAReadingLeads)
{
    // Each case compares two entries and leaves what stands before or between them open. The last
    // column names the mark that decides and is used only in the message.
    const struct {
        const char* keyword;
        const char* everyday;
        const char* rarer;
        const char* decided;
    } cases[] = {
        {"みました", "見る [みる]", "観る [みる]", "(P) on its own line"},
        {"みました", "見る [みる]", "看る [みる]", "more senses"},
        {"いった", "言う [いう]", "云う [いう]", "more senses: a variant carries only some"},
        {"よんで", "読む [よむ]", "詠む [よむ]", "more senses"},
        {"あいした", "愛する [あいする]", "愛す [あいす]", "no classical class"},
        {"あらす", "荒らす [あらす]", "荒す [あらす]", "no mark of an irregular spelling (io)"},
        {"くる", "来る [くる]", "來る [くる]", "no (oK) mark"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        for (const OwnedHit& hit : searcher->Ranked(Euc(c.keyword), true, 200))
            shown.push_back(Shown(hit).substr(0, Shown(hit).find(" : ")));
        const auto everyday = std::find(shown.begin(), shown.end(), c.everyday),
                   rarer = std::find(shown.begin(), shown.end(), c.rarer);
        // Only the everyday spelling has to be listed. The rarer one may be missing from the 200
        // hits: it is then at end(), behind everything, and the comparison still holds.
        ASSERT_NE(everyday, shown.end()) << c.keyword << ": " << c.everyday;
        EXPECT_LT(everyday, rarer) << c.keyword << ": " << c.everyday << " before " << c.rarer << " (" << c.decided << ")";
    }
}

TEST_F(RealDictionaryTest, TheWordCommonerInTextLeadsItsReading)
{
    // These orders rest on costs from the analyser's dictionary, so without it there is nothing to
    // judge.
    if (!CostAnalyser()) GTEST_SKIP() << "no analyser dictionary is installed (Debian package mecab-ipadic-utf8)";
    // Spelling and reading alone leave these open. きょう is read for both 今日 and 京, and できなかった can
    // come from 出来る or from the potential of 為る.
    const struct {
        const char* keyword;
        const char* first;
        const char* over;
    } cases[] = {
        {"kyou", "今日 [きょう]", "京"},
        {"watashi", "私 [わたし]", "渡し"},
        {"hashi", "箸 [はし]", "端"},
        {"は", "は", "派 and 歯: the particle"},
        {"から", "から", "殻 and 空: the particle"},
        {"できなかった", "出来る [できる] : negative past", "為る"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.keyword), c.first) << c.keyword << ", over " << c.over;
}

TEST_F(RealDictionaryTest, TheWordCommonerInTheCorpusLeadsTheGlossesItShares)
{
    // As with the analyser, the orders below cannot be expected without the corpus.
    if (!CorpusFrequencies::Installed()) GTEST_SKIP() << "no corpus of word costs is installed (Debian package libkkc-data)";
    // The words of a case share a gloss, so the corpus has to decide. For "today" both entries are
    // written 今日, so a cost by spelling alone could not tell きょう from こんにち.
    const struct {
        const char* keyword;
        const char* first;
        const char* over;
    } cases[] = {
        {"cold", "寒い [さむい]", "冷ややか, the first gloss of more senses"},
        {"today", "今日 [きょう]", "今日 [こんにち]"},
        {"learn", "学ぶ [まなぶ]", "身につける"},
        {"rice", "米 [こめ]", "米穀"},
        {"work", "働く [はたらく]", "働き"},
        {"studied", "学ぶ [まなぶ]", "修める"},
        {"be able to", "出来る [できる]", "得る"},
        {"be careful", "気をつける [きをつける]", "慎む"},
        {"welcome", "いらっしゃいませ", "歓迎: an expression the corpus holds word by word"},
        {"thanks for the meal", "ご馳走様 [ごちそうさま]", "頂きます: an interjection, which it holds no better"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.keyword), c.first) << c.keyword << ", over " << c.over;
}

TEST_F(RealDictionaryTest, WhatALearnerLeavesOffOrWritesAsItSoundsIsRead)
{
    // コーヒ is not merely incomplete: folded it equals こうひ, the reading of 公費, because a long o may
    // be written with う. The word that lacks only its last long mark must still win over that full
    // match. In konnichiwa the sounded わ has to become the written は.
    const struct {
        const char* keyword;
        const char* first;
        const char* over;
    } cases[] = {
        {"コーヒ", "珈琲 [コーヒー]", "公費 [こうひ]"},
        {"タクシ", "タクシー", "卓子 [たくし]"},
        {"konnichiwa", "今日は [こんにちは]", "今日わ, the particle read as it sounds"},
        {"konbanwa", "今晩は [こんばんは]", "こんばんわ"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.keyword), c.first) << c.keyword << ", over " << c.over;
}

TEST_F(RealDictionaryTest, NoReasonChainIsOneNoSpeakerCouldSay)
{
    // An ending that nothing follows (the adverb く, an imperative) is only ever the
    // last one taken off: the word as typed ends with it.
    for (const char* keyword : {"いらっしゃった", "なさった", "おっしゃった", "くださった"})
        for (const Deinflected& form : Deinflect(Euc(keyword))) {
            const std::string reasons = ReasonText(form.reasons);
            EXPECT_EQ(reasons.find("adverb"), std::string::npos) << keyword << ": " << reasons;
            // The space matters. Reasons are joined in the order the endings were added, so
            // "imperative " with a space has another reason after it, while an imperative in last
            // place is allowed.
            EXPECT_EQ(reasons.find("imperative "), std::string::npos) << keyword << ": " << reasons;
        }
    EXPECT_EQ(First("くれた"), "呉れる [くれる] : past") << "not 来る read as a potential";
}

TEST_F(RealDictionaryTest, RomajiIsReadAsPeopleTypeIt)
{
    // Long vowels are the hard part, since a macron does not say which vowel is written: tōkyō is
    // とうきょう but ōkii is おおきい, and kōhī has the mark, コーヒー. An n is ambiguous as well: without the
    // apostrophe kin'en could be read きねん.
    const struct {
        const char* spelling;
        const char* typed;
        const char* first;
    } cases[] = {
        {"Hepburn", "shinbun", "新聞 [しんぶん]"},
        {"macrons", "tōkyō", "東京 [とうきょう]"},
        {"circumflexes", "tôkyô", "東京 [とうきょう]"},
        {"a macron for a doubled vowel", "ōkii", "大きい [おおきい]"},
        {"ou for a long o", "toukyou", "東京 [とうきょう]"},
        {"oo for a long o", "tookyoo", "東京 [とうきょう]"},
        {"uu for a long u", "kuukou", "空港 [くうこう]"},
        {"long vowels of a katakana word", "koohii", "珈琲 [コーヒー]"},
        {"macrons of a katakana word", "kōhī", "珈琲 [コーヒー]"},
        {"m before b", "shimbun", "新聞 [しんぶん]"},
        {"m before p", "sampo", "散歩 [さんぽ]"},
        {"m before m", "samma", "秋刀魚 [さんま]"},
        {"n' before a vowel", "kin'en", "禁煙 [きんえん]"},
        {"nn before y", "konnya", "今夜 [こんや]"},
        {"nn before a vowel, typed", "konnichiha", "今日は [こんにちは]"},
        {"Kunrei si", "sinbun", "新聞 [しんぶん]"},
        {"Kunrei tu", "tukue", "机 [つくえ]"},
        {"Kunrei tya", "tya", "茶 [ちゃ]"},
        {"Nihon-shiki di", "hanadi", "鼻血 [はなぢ]"},
        {"upper case", "NEKO", "猫 [ねこ]"},
        {"a doubled consonant", "kippu", "切符 [きっぷ]"},
        {"tch", "matcha", "抹茶 [まっちゃ]"},
        {"inflected", "tabemashita", "食べる [たべる] : polite past"},
        {"inflected, a godan verb", "ikimasu", "行く [いく] : polite"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.typed), c.first) << c.spelling << ": " << c.typed;
}

TEST_F(RealDictionaryTest, KanaFindsTheOtherKanaAndTheLongMarkItsVowel)
{
    // Some of these pull against each other. The mark in すごーい is dropped to find すごい, but かー keeps
    // it, as カー is a word itself. おうい folds to the same key as おおい, so the spelling as typed has
    // to decide for 王位.
    const struct {
        const char* what;
        const char* typed;
        const char* first;
    } cases[] = {
        {"hiragana for a katakana word", "てれび", "テレビ"},
        {"hiragana with the long mark", "こーひー", "珈琲 [コーヒー]"},
        {"katakana for a word of kanji", "ネコ", "猫 [ねこ]"},
        {"katakana for an inflected verb", "タベマシタ", "食べる [たべる] : polite past"},
        {"a long mark that stretches a word", "すごーい", "凄い [すごい]"},
        {"a long mark that belongs to the word", "かー", "カー"},
        {"the spelling as typed before another", "おうい", "王位 [おうい]"},
        {"the common spelling of a reading before one marked irregular", "らーめん", "拉麺 [ラーメン]"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.typed), c.first) << c.what << ": " << c.typed;
}

TEST_F(RealDictionaryTest, TheKeywordIsCleanedOfWhatStandsAroundIt)
{
    // These go through First, so it is the ranked search itself that cleans the keyword. Some
    // characters are taken away, such as brackets, and others are changed: in ﾃﾚﾋﾞ the sound mark
    // is a character of its own and must join ﾋ to give ビ. Long marks go only where they stand
    // before the word, as in ーー猫, since テレビ's kind of word may hold them inside.
    const struct {
        const char* rule;
        const char* typed;
        const char* first;
    } cases[] = {
        {"corner brackets", "「猫」", "猫 [ねこ]"},
        {"double corner brackets", "『猫』", "猫 [ねこ]"},
        {"lenticular brackets", "【猫】", "猫 [ねこ]"},
        {"full-width parentheses", "（猫）", "猫 [ねこ]"},
        {"ASCII parentheses", "(猫)", "猫 [ねこ]"},
        {"curly quotes", "“猫”", "猫 [ねこ]"},
        {"ASCII quotes", "\"neko\"", "猫 [ねこ]"},
        {"ideographic comma", "猫、", "猫 [ねこ]"},
        {"ideographic full stop", "食べました。", "食べる [たべる] : polite past"},
        {"middle dot", "・猫", "猫 [ねこ]"},
        {"full-width exclamation mark", "猫！", "猫 [ねこ]"},
        {"full-width question mark", "猫？", "猫 [ねこ]"},
        {"ellipsis", "猫…", "猫 [ねこ]"},
        {"ASCII punctuation", "neko!?", "猫 [ねこ]"},
        {"full-width letters", "ｎｅｋｏ", "猫 [ねこ]"},
        {"full-width capitals", "ＮＥＫＯ", "猫 [ねこ]"},
        {"full-width space", "　猫　", "猫 [ねこ]"},
        {"ASCII spaces", "  neko  ", "猫 [ねこ]"},
        {"half-width katakana", "ﾈｺ", "猫 [ねこ]"},
        {"half-width katakana with a sound mark", "ﾃﾚﾋﾞ", "テレビ"},
        {"half-width katakana with a half sound mark", "ﾊﾟﾝ", "パン"},
        {"a dash of long marks", "ーー猫", "猫 [ねこ]"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.typed), c.first) << c.rule << ": " << c.typed;
}

// Text as it is pasted from the web and e-books, typed as the programs hand it over
// (RequestKeyword: an emoji or a no-break space passed over), where the dictionary's own
// spellings and its many short words decide what comes first.
TEST_F(RealDictionaryTest, PastedTextReachesTheWordItHolds)
{
    SearchRequest ranked;
    // The request is the same for all cases: a ranked one, as RequestKeyword takes the request
    // along with the text.
    ranked.ranked = true;
    // What is left after the cleaning is what must be found: 食《た》べる without its ruby is 食べる, and
    // the HTML without its tags and rt readings is 漢字. "to be" and "to eat" guard the other side:
    // reading romaji phrases must not capture English ones.
    const struct {
        const char* what;
        const char* typed;
        const char* first;
    } cases[] = {
        {"emoji after a word", "日本語😂😂", "日本語 [にほんご]"},
        {"emoji inside a sentence", "寿司🍣が好き", "寿司 [すし]"},
        {"quotes inside a sentence", "「ありがとう」と言った。", "有難う [ありがとう]"},
        {"a no-break space inside a word", "日本\u00A0語", "日本語 [にほんご]"},
        {"a zero-width space before one", "\u200B勉強", "勉強 [べんきょう]"},
        {"ruby inside a word", "食《た》べる", "食べる [たべる]"},
        {"HTML ruby", "<ruby>漢<rt>かん</rt>字<rt>じ</rt></ruby>", "漢字 [かんじ]"},
        {"a digit the file writes full-width, of a word it spells in kanji", "3人", "三人 [さんにん]"},
        {"a spelling of an entry the file marks on another", "一ケ月", "一ヶ月 [いっかげつ]"},
        {"net laughter after a word", "東京www", "東京 [とうきょう]"},
        {"English words before Japanese", "I like 寿司", "寿司 [すし]"},
        {"a letter the file writes full-width", "Tシャツ", "Ｔシャツ [ティーシャツ]"},
        {"ヴ that the file spells with ベ", "ヴェランダ", "ベランダ"},
        {"a half-width middle dot", "ノート･パソコン", "ノートパソコン"},
        {"a romaji phrase", "arigatou gozaimasu", "有難うございます [ありがとうございます]"},
        {"an English phrase stays English", "to be", "在る [ある]"},
        {"and so does a learner's English search", "to eat", "食べる [たべる]"},
    };
    for (const auto& c : cases) {
        // The typed text is UTF-8 and RequestKeyword makes the keyword of it, so Euc is not used
        // here.
        const auto hits = searcher->Ranked(*RequestKeyword(std::string_view(c.typed), ranked), true, 200);
        EXPECT_EQ(hits.empty() ? "nothing" : Shown(hits.front()), c.first) << c.what << ": " << c.typed;
    }
}

TEST_F(RealDictionaryTest, ASentenceListsTheWordsItBeginsWithLongestFirst)
{
    const auto hits = searcher->Ranked(Euc("日本語を勉強しています"), true, 200);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(Shown(hits[0]), "日本語 [にほんご]");
    // Takes each covered text once where it is repeated by neighbouring hits. Only neighbours are
    // compared, so a text that came back after a shorter one would appear twice and fail the test.
    std::vector<std::string> covered;
    for (const OwnedHit& hit : hits)
        if (covered.empty() || covered.back() != EucToUtf8(hit.covered)) covered.push_back(EucToUtf8(hit.covered));
    EXPECT_EQ(covered, (std::vector<std::string>{"日本語", "日本", "日"})) << "then the shorter words it begins with";
    EXPECT_EQ(First("東京に行きました"), "東京 [とうきょう]");
    EXPECT_EQ(First("食べたいです"), "食べる [たべる] : want polite") << "one word, inflected: no sentence";

    // None of these may be rescued by a part of it: 猫猫猫猫x begins with the word 猫 and still lists
    // nothing.
    for (const char* nonsense :
        {"猫猫猫猫x", "ぬぬぬぬぬ", "ヶヶヶ", "ーーー", "。。。", "ぱぴぷぺぽぱ", "ンンンンンン", "ゑゐゑゐゑ"})
        EXPECT_EQ(First(nonsense), "nothing") << nonsense;
}

TEST_F(RealDictionaryTest, SplitCutsASentenceIntoItsWords)
{
    // Two sentences in one text, to show that the split goes on behind the full stop.
    const auto words = searcher->Split(Euc("猫が好きです。日本語を勉強しています"), true);
    std::vector<std::string> covered;
    for (const OwnedHit& word : words) covered.push_back(EucToUtf8(word.covered));
    EXPECT_EQ(covered, (std::vector<std::string>{"猫", "が", "好きです", "日本語", "を", "勉強しています"}))
        << "an inflected word is one word; punctuation is none";
    // Stops the test before the words are read by index; the comparison above reports a difference
    // but goes on.
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(Shown(words[0]), "猫 [ねこ]");
    EXPECT_EQ(Shown(words[2]), "好き [すき] : polite");
    // The six characters of 猫が好きです and the full stop come before it. The stop counts for the place
    // though it is no word, and a count in EUC bytes would give 14.
    EXPECT_EQ(words[3].coveredFrom, 7u) << "in characters";
}

TEST_F(RealDictionaryTest, AModeKeepsOnlyWhatItAllowsAndRanksIt)
{
    // The tiers are those a hit may have; they need not all appear. Exact allows deinflected hits
    // too, so that 食べた finds 食べる.
    const struct {
        SearchMode mode;
        const char* keyword;
        std::set<Tier> tiers;
        const char* first;
    } cases[] = {
        {SearchMode::Exact, "neko", {Tier::Exact, Tier::Deinflected}, "猫 [ねこ]"},
        {SearchMode::Exact, "食べた", {Tier::Exact, Tier::Deinflected}, "食べる [たべる] : past"},
        {SearchMode::Prefix, "ねこ", {Tier::Exact, Tier::Prefix}, "猫 [ねこ]"},
        {SearchMode::Suffix, "ねこ", {Tier::Exact, Tier::Prefix, Tier::Anywhere}, "猫 [ねこ]"},
        {SearchMode::Word, "cat", {Tier::Gloss}, "猫 [ねこ]"},
    };
    for (const auto& c : cases) {
        const auto hits = searcher->Ranked(Euc(c.keyword), true, 200, nullptr, c.mode);
        ASSERT_FALSE(hits.empty()) << ModeName(c.mode) << " " << c.keyword;
        EXPECT_EQ(Shown(hits.front()), c.first) << ModeName(c.mode) << " " << c.keyword;
        for (const OwnedHit& hit : hits) EXPECT_TRUE(c.tiers.contains(hit.tier)) << ModeName(c.mode) << ": " << Shown(hit);
    }
    // The tier does not say where in a key the match lies, so the keys themselves are examined.
    // One key that ends so is enough for a record, in either kana, because the search takes the
    // two as alike.
    for (const OwnedHit& hit : searcher->Ranked(Euc("ねこ"), true, 200, nullptr, SearchMode::Suffix)) {
        bool ends = false;
        ForEachKey(HeadField((*store)[hit.record]),
            [&](std::string_view key) { ends = ends || key.ends_with(Euc("ねこ")) || key.ends_with(Euc("ネコ")); });
        EXPECT_TRUE(ends) << Shown(hit);
    }
}

TEST_F(RealDictionaryTest, GlossesWhollyInParenthesesAreGlosses)
{
    // The gloss of this entry begins with a bracket that is text and not a tag. Taken for a tag it
    // would be lost, and the record would have no such gloss.
    const auto hits = searcher->Ranked(Euc("如是"), true, 1);
    ASSERT_EQ(hits.size(), 1u);
    RecordFields fields;
    fields.Parse((*store)[hits[0].record]);
    ASSERT_FALSE(fields.glosses.empty());
    EXPECT_TRUE(fields.glosses.front().starts_with("(")) << "its first sense: " << fields.glosses.front();
}

TEST_F(RealDictionaryTest, ALimitedListIsTheHeadOfTheWholeRankingAndCountsIt)
{
    // Short keywords with more than 200 matches, so that the limit does cut.
    for (const char* keyword : {"e", "to", "い", "cat", "ing"}) {
        const auto whole = searcher->Ranked(Euc(keyword), true, std::numeric_limits<std::int32_t>::max());
        std::size_t total = 0;
        const auto limited = searcher->Ranked(Euc(keyword), true, 200, &total);
        // Proves that the cut took place, and keeps the index below within the whole list.
        ASSERT_GT(whole.size(), limited.size()) << keyword;
        // The total counts the matches beyond the limit as well.
        EXPECT_EQ(total, whole.size()) << keyword;
        for (std::size_t i = 0; i < limited.size(); ++i) {
            EXPECT_EQ(limited[i].record, whole[i].record) << keyword << " #" << i;
            // The scores are compared too: a limited search may not arrive at the right order by
            // other numbers.
            EXPECT_EQ(limited[i].score, whole[i].score) << keyword << " #" << i;
        }
    }
}

TEST_F(RealDictionaryTest, ALimitOfZeroListsWhatThePlainSearchWould)
{
    // Record 0 is the file's header line; only it is tested.
    const auto header = searcher->Ranked("EDICT", true, 0);
    // The keyword is plain ASCII, which is the same in EUC, so it needs no conversion.
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].record, 0u);
    // Many records match cat, but with this limit none of them is looked at, and the header does
    // not hold it.
    EXPECT_TRUE(searcher->Ranked("cat", true, 0).empty()) << "never one of the best";
    EXPECT_TRUE(searcher->Ranked("cat", true, -5).empty());
}

// The pass over the store in chunks, each on a thread of its own, lists what one pass
// lists: the same records in the same order, with the same scores and count.
TEST_F(RealDictionaryTest, ThePassInChunksListsWhatOnePassLists)
{
    // Returns records, scores and total as one value, so that a single comparison covers all
    // three.
    const auto listed = [&](std::string_view keyword, std::int32_t limit, SearchMode mode) {
        std::size_t total = 0;
        std::vector<std::pair<std::size_t, std::int32_t>> hits;
        for (const OwnedHit& hit : searcher->Ranked(Euc(keyword), true, limit, &total, mode))
            hits.emplace_back(hit.record, hit.score);
        return std::make_pair(hits, total);
    };
    // The keywords cover glosses, phrases, kana, inflected forms and romaji, some with many
    // matches and some with few. The limit of 5 matters most: each chunk has its own best hits,
    // and the joined list must be cut to the same ones.
    for (const char* keyword : {"to", "cat", "a", "n", "run", "black cat", "to eat", "ねこ", "た", "食べた", "kuruma", "tanaka"})
        for (const auto& [limit, mode] :
            {std::pair{200, SearchMode::Anywhere}, std::pair{5, SearchMode::Anywhere}, std::pair{200, SearchMode::Word}}) {
            // One chunk gives the list to compare with. It is set anew in each round, because the
            // round before leaves 5.
            searcher->UsePassChunks(1);
            const auto one = listed(keyword, limit, mode);
            for (const std::size_t chunks : {2, 5}) {
                searcher->UsePassChunks(chunks);
                EXPECT_EQ(listed(keyword, limit, mode), one) << keyword << " limit " << limit << " in " << chunks << " chunks";
            }
        }
    // The searcher belongs to the whole suite, so the last count set here must not stay for the
    // tests that follow.
    searcher->UsePassChunks(0);
}

} // namespace
