// The ranked search and the modes on a small dictionary of both line forms.
#include "core/search/smart_search.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/search/cleaned_keyword.h"
#include "core/search/deinflection.h"
#include "tests/support/encodings.h"
#include "tests/support/hit_sinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Runs the ranked, filtered and split searches over fourteen dictionary lines held in memory and
// compares the record numbers that come back. A record's number is its place in this array, since
// the fixture adds the lines in order, so every expected list depends on that order and a new line
// belongs at the end. Ranked results are checked by order, score parts and matched key, filtered
// ones by record order. Other tests hand the searcher a sink and look at what it was told: hits,
// marked spans, finished lines and the end of the list. Two tests build stores of their own and
// leave these lines alone.
const char* const Fixture[] = {
    "　？？？ /EDICT header/", // 0
    "猫舌 [ねこじた] /(n) cat tongue/(P)/", // 1
    "猫 [ねこ] /(n) (1) cat (esp. the domestic cat)/(n) (2) geisha/(P)/", // 2
    "食べる [たべる] /(v1,vt) to eat/(P)/", // 3
    "食べる [たべる] /(n) a noun that looks like a verb/", // 4
    "あの人(P);彼の人 [あのひと(P);かのひと] /(pn) he/she/that person/(P)/EntL1000440X/", // 5
    "ねこじゃらし /(n) foxtail/", // 6
    "子猫 [こねこ] /(n) kitten/", // 7
    "キャット /(n) cat/", // 8
    "猫車 [ねこぐるま] /(n) wheelbarrow/", // 9
    "黒猫 [くろねこ] /(n) black cat/", // 10
    "猫背 [ねこぜ] /(n) hunchback/(P)/", // 11
    "勉強 [べんきょう] /(n,vs) study/(P)/", // 12
    "CAT /(n) computer-aided testing/", // 13
};

class SmartSearchTest : public ::testing::Test {
protected:
    SmartSearchTest()
    {
        for (const char* line : Fixture) store.Add(Euc(line));
        // The file's own marks alone, whatever analyser is installed: how common a
        // word is in text has tests of its own (text_costs_test).
        searcher.UseWordCosts(nullptr);
    }
    static std::vector<std::size_t> Records(const std::vector<OwnedHit>& hits) { return RecordsOf(hits); }
    std::vector<std::size_t> Ranked(const char* keyword, SearchMode mode = SearchMode::Anywhere, std::int32_t limit = 200)
    {
        return Records(searcher.Ranked(Euc(keyword), true, limit, nullptr, mode));
    }
    std::vector<std::size_t> Filtered(
        const char* keyword, SearchMode mode, bool ignoreCase, std::int32_t limit, std::size_t* total = nullptr)
    {
        CollectedHits found;
        searcher.Filtered(Euc(keyword), mode, ignoreCase, limit, found, total);
        return found.Records();
    }
    static std::vector<std::string_view> Parts(const OwnedHit& hit)
    {
        std::vector<std::string_view> names;
        for (const ScorePart& part : hit.because) names.push_back(part.name);
        return names;
    }

    // Must stay declared before the searcher, which is constructed from it and destroyed ahead of
    // it.
    RecordStore store;
    SmartSearcher searcher{store};
};

TEST_F(SmartSearchTest, OneScoreOrdersTheHitsAndSaysWhatMadeIt)
{
    // The reading; then readings that begin with it, common ones first, then shorter
    // headwords; then records that hold it elsewhere.
    const auto hits = searcher.Ranked(Euc("ねこ"), true, 200);
    // Record 2 has the reading ねこ itself. 1 and 11 begin with it and carry (P). 9 and 6 begin with
    // it without (P), and 猫車 with two characters goes before ねこじゃらし with six. 7 and 10, こねこ and
    // くろねこ, only end with it.
    EXPECT_EQ(Records(hits), (std::vector<std::size_t>{2, 1, 11, 9, 6, 7, 10}));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].tier, Tier::Exact);
    // The order of the parts is compared too. Record 2 earns "(P)" from its mark, and it is the
    // fixture's one record with two numbered senses.
    EXPECT_EQ(Parts(hits[0]), (std::vector<std::string_view>{"exact reading", "(P)", "senses"}));
    std::int32_t sum = 0;
    for (const ScorePart& part : hits[0].because) sum += part.points;
    EXPECT_EQ(hits[0].score, sum) << "the score is the sum of its parts";
    // Compares neighbours and lets equal scores pass, so ties are allowed anywhere in the list.
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i - 1].score, hits[i].score) << i;
}

TEST_F(SmartSearchTest, AGlossThatIsTheKeywordRanksWithTheExactKeys)
{
    // 猫's first gloss is "cat" with a note; CAT is a headword; "black cat" names a cat
    // (its head); キャット is the English word back; the glosses that hold "cat" as
    // another word come after.
    const auto hits = searcher.Ranked("cat", true, 200);
    EXPECT_EQ(Records(hits), (std::vector<std::size_t>{2, 13, 10, 8, 1}));
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].tier, Tier::Gloss);
    EXPECT_NE(std::find(Parts(hits[2]).begin(), Parts(hits[2]).end(), "words before its head"), Parts(hits[2]).end());
    EXPECT_NE(std::find(Parts(hits[3]).begin(), Parts(hits[3]).end(), "loanword"), Parts(hits[3]).end());
    EXPECT_EQ(Records(searcher.Ranked("cat", false, 200)), (std::vector<std::size_t>{2, 10, 8, 1}))
        << "letter case counts: CAT is no headword cat";
    EXPECT_EQ(Ranked("to eat"), std::vector<std::size_t>{3}) << "\"to eat\" is the gloss \"to eat\"";
}

// Each case names the record that must come first and the key it must be found by. The key is the
// dictionary's own spelling, not the typed one: "neko" and ネコ both report ねこ.
TEST_F(SmartSearchTest, EverySpellingOfTheKeywordFindsItsRecord)
{
    const struct {
        const char* name;
        const char* keyword;
        std::size_t first;
        const char* matched;
    } cases[] = {
        {"romaji", "neko", 2, "ねこ"},
        {"romaji of a second reading", "kanohito", 5, "かのひと"},
        {"katakana for hiragana", "ネコ", 2, "ねこ"},
        {"full-width romaji in brackets", "「ｎｅｋｏ」", 2, "ねこ"},
        {"an inflected form", "食べた", 3, "食べる"},
        {"inflected romaji", "tabeta", 3, "たべる"},
        {"a noun with する", "勉強しました", 12, "勉強"},
    };
    for (const auto& c : cases) {
        const auto hits = searcher.Ranked(Euc(c.keyword), true, 200);
        // Guards hits[0] below. A failure here leaves the whole test, so the cases after it don't
        // run.
        ASSERT_FALSE(hits.empty()) << c.name;
        EXPECT_EQ(hits[0].record, c.first) << c.name;
        EXPECT_EQ(hits[0].matched, Euc(c.matched)) << c.name;
    }
    // Records 3 and 4 share headword and reading and differ in their tags. Undoing the past of 食べた
    // gives a verb, which fits (v1,vt) in record 3 but not the plain (n) in record 4.
    EXPECT_EQ(Ranked("食べた"), std::vector<std::size_t>{3}) << "the noun 食べる takes no past";
}

TEST_F(SmartSearchTest, ALimitCutsTheRankingAndZeroAsksAboutRecordZeroAlone)
{
    // The first three of the full ranking 2, 1, 11, 9, 6, 7, 10, so the cut comes after the
    // sorting and not while records are being read.
    EXPECT_EQ(Ranked("ねこ", SearchMode::Anywhere, 3), (std::vector<std::size_t>{2, 1, 11}));
    EXPECT_EQ(Ranked("ねこ", SearchMode::Anywhere, 0), std::vector<std::size_t>{}) << "record 0 holds no ねこ";
    // EDICT stands in the header line alone, so record 0 is the only possible hit. With a limit of
    // 0 it is still listed, where the seven records with ねこ were not.
    EXPECT_EQ(Ranked("EDICT", SearchMode::Anywhere, 0), std::vector<std::size_t>{0});
    EXPECT_EQ(Ranked("EDICT", SearchMode::Anywhere, -1), std::vector<std::size_t>{0});
    EXPECT_TRUE(Ranked("xyzzy").empty());
}

TEST_F(SmartSearchTest, AKeywordOfSpacesListsNothingAtAll)
{
    // Covers the empty keyword, ASCII spaces, full-width spaces and a mix of both; the full-width
    // ones are characters of their own in EUC and have to be recognised as blanks too.
    for (const char* keyword : {"", "   ", "　　", " 　 "}) {
        CollectedHits found;
        EXPECT_EQ(searcher.Ranked(Euc(keyword), true, 200, found), 0) << "[" << keyword << "]";
        EXPECT_EQ(found.ended, -1) << "[" << keyword << "]: not even the end of a list";
        CollectedHits split;
        EXPECT_EQ(searcher.Split(Euc(keyword), true, split), 0);
        EXPECT_EQ(split.ended, -1);
    }
    CollectedHits punctuation;
    // Returns 0 just as a blank keyword does; only the sink tells the two apart, with ended at 0
    // here and at -1 there.
    EXPECT_EQ(searcher.Ranked(Euc("。。。"), true, 200, punctuation), 0);
    EXPECT_EQ(punctuation.ended, 0) << "punctuation is a keyword that finds nothing";
}

TEST_F(SmartSearchTest, TotalsCountWhatTheLimitCut)
{
    // Each case wraps its search in a function that takes the address for the total, so ranked and
    // filtered calls with different arguments can share one loop. For ねこ the full counts are 7
    // anywhere, 5 as a prefix (1, 2, 6, 9, 11) and 3 as a suffix (2, 7, 10).
    const struct {
        const char* name;
        std::function<std::size_t(std::size_t*)> search;
        std::size_t listed;
        std::size_t total;
    } cases[] = {
        {"ranked, cut", [&](std::size_t* total) { return searcher.Ranked(Euc("ねこ"), true, 3, total).size(); }, 3, 7},
        {"ranked, not cut", [&](std::size_t* total) { return searcher.Ranked(Euc("ねこ"), true, 200, total).size(); }, 7, 7},
        {"ranked, limit 0", [&](std::size_t* total) { return searcher.Ranked(Euc("ねこ"), true, 0, total).size(); }, 0, 7},
        {"ranked, a mode",
            [&](std::size_t* total) { return searcher.Ranked(Euc("ねこ"), true, 2, total, SearchMode::Prefix).size(); }, 2, 5},
        {"filtered, cut", [&](std::size_t* total) { return Filtered("ねこ", SearchMode::Prefix, true, 2, total).size(); }, 2, 5},
        {"filtered, limit 0 and record 0 no hit",
            [&](std::size_t* total) { return Filtered("ねこ", SearchMode::Suffix, true, 0, total).size(); }, 0, 3},
    };
    for (const auto& c : cases) {
        // Set back for each case, so a search that forgets to write its total can't pass on the
        // number left by the one before.
        std::size_t total = 0;
        EXPECT_EQ(c.search(&total), c.listed) << c.name;
        EXPECT_EQ(total, c.total) << c.name;
    }
}

TEST_F(SmartSearchTest, ModesFilterInRecordOrderAndWithSmartSearchRank)
{
    const struct {
        const char* name;
        SearchMode mode;
        const char* keyword;
        bool ignoreCase;
        std::vector<std::size_t> records;
    } filtered[] = {
        {"exact", SearchMode::Exact, "ねこ", true, {2}},
        {"prefix", SearchMode::Prefix, "ねこ", true, {1, 2, 6, 9, 11}},
        {"suffix", SearchMode::Suffix, "ねこ", true, {2, 7, 10}},
        {"word", SearchMode::Word, "cat", true, {1, 2, 8, 10}},
        {"word, case counting", SearchMode::Word, "CAT", false, {}},
        {"exact, case ignored", SearchMode::Exact, "cat", true, {13}},
        {"anywhere", SearchMode::Anywhere, "ねこ", true, {1, 2, 6, 7, 9, 10, 11}},
    };
    for (const auto& c : filtered) EXPECT_EQ(Filtered(c.keyword, c.mode, c.ignoreCase, 200), c.records) << c.name;

    const struct {
        const char* name;
        SearchMode mode;
        const char* keyword;
        std::vector<std::size_t> records;
    } ranked[] = {
        {"exact, by romaji", SearchMode::Exact, "neko", {2}},
        {"exact, a dictionary form", SearchMode::Exact, "食べた", {3}},
        {"prefix, ranked", SearchMode::Prefix, "ねこ", {2, 1, 11, 9, 6}},
        {"suffix, by romaji", SearchMode::Suffix, "neko", {2, 7, 10}},
        {"word, ranked", SearchMode::Word, "cat", {2, 10, 8, 1}},
    };
    for (const auto& c : ranked) EXPECT_EQ(Ranked(c.keyword, c.mode), c.records) << c.name;
}

// A learner who selects the start of a gloss in the list searches a keyword that begins
// with the slash the glosses begin with: it is found there, in each mode, as the plain
// search and the filters find it.
TEST_F(SmartSearchTest, AKeywordThatBeginsWhereTheGlossesBeginIsFoundThere)
{
    const std::vector<std::size_t> nouns{1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13};
    const struct {
        const char* keyword;
        SearchMode mode;
        std::vector<std::size_t> records;
    } cases[] = {
        {"/(n", SearchMode::Anywhere, nouns},
        {"/(n", SearchMode::Word, {}}, // a tag is no word of a gloss
        {"/(n", SearchMode::Exact, {}},
        {"/(n", SearchMode::Prefix, {}},
        {"/(n", SearchMode::Suffix, {}},
        {"/(n) cat/", SearchMode::Anywhere, {8}},
        {"/(n) cat/", SearchMode::Word, {8}},
        {"/(v1", SearchMode::Anywhere, {3}},
        {"/(pn) he", SearchMode::Word, {5}},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> found = Ranked(c.keyword, c.mode);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.records) << c.keyword << " " << ModeName(c.mode);
        if (c.mode == SearchMode::Anywhere || c.mode == SearchMode::Word) {
            EXPECT_EQ(Filtered(c.keyword, c.mode, true, 200), c.records) << c.keyword << " " << ModeName(c.mode);
        }
    }
    CollectedHits words;
    searcher.Split(Euc("/(n) 猫"), true, words);
    EXPECT_EQ(words.Records(), std::vector<std::size_t>{2}) << "a split passes over what no word begins with";
}

// A keyword that spells a tag ("n" of "(n)", "vt" of "(v1,vt)", "P" of "(P)") finds no
// gloss word there: it ranks the glosses that hold it as a word first, and the word
// mode keeps only those. A note in parentheses after a gloss's text is the gloss's.
TEST(SmartSearchTags, TagsInParenthesesAreNoWordsOfAGloss)
{
    RecordStore tagged;
    for (const char* line : {
             "猫 [ねこ] /(n) (1) cat (esp. the domestic cat)/(2) (col) geisha/(P)/", // 0
             "食べる [たべる] /(v1,vt) to eat/(P)/EntL1358280X/", // 1
             "エヌ /(n) n (the letter)/N/", // 2
             "行く [いく] /(v5k-s,vi) to go/(P)/", // 3
         })
        tagged.Add(Euc(line));
    SmartSearcher tags(tagged);
    const auto ranked
        = [&](const char* keyword, SearchMode mode) { return RecordsOf(tags.Ranked(keyword, true, 200, nullptr, mode)); };
    const auto filtered = [&](const char* keyword) {
        CollectedHits found;
        tags.Filtered(keyword, SearchMode::Word, true, 200, found);
        return found.Records();
    };
    const struct {
        const char* keyword;
        std::vector<std::size_t> words;
    } cases[] = {
        {"n", {2}},
        {"vt", {}},
        {"vi", {}},
        {"P", {}},
        {"col", {}},
        {"EntL1358280X", {}},
        {"esp", {0}},
        {"letter", {2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ranked(c.keyword, SearchMode::Word), c.words) << c.keyword;
        EXPECT_EQ(filtered(c.keyword), c.words) << c.keyword;
    }
    const std::vector<std::size_t> anywhere = ranked("n", SearchMode::Anywhere);
    ASSERT_FALSE(anywhere.empty());
    EXPECT_EQ(anywhere.front(), 2u) << "the gloss that is \"n\" first";
}

// A record whose tags name no class that inflects (a particle, an interjection) is
// scored as any other when its key is the keyword: its (P) counts.
TEST(SmartSearchMarks, AnExactKeyOfAWordThatDoesNotInflectHasItsCommonMark)
{
    RecordStore words;
    for (const char* line : {"で /(prt) (1) at/in/(prt) (2) by/with/(P)/", "ねえ /(int) hey/(P)/"}) words.Add(Euc(line));
    SmartSearcher searcher(words);
    searcher.UseWordCosts(nullptr);
    for (const char* keyword : {"で", "ねえ"}) {
        const std::vector<OwnedHit> hits = searcher.Ranked(Euc(keyword), true, 1);
        ASSERT_EQ(hits.size(), 1u) << keyword;
        std::vector<std::string_view> parts;
        for (const ScorePart& part : hits[0].because) parts.push_back(part.name);
        EXPECT_EQ(parts, (std::vector<std::string_view>{"exact headword", "(P)"})) << keyword;
    }
}

// Text pasted as it comes: what is no word is passed over, and a word the file spells
// otherwise is found as the file spells it. Each keyword found nothing, or only the
// words a sentence begins with, while it was searched as written.
TEST(SmartSearchPasted, TheWordAPastedTextHoldsComesFirst)
{
    RecordStore pasted;
    for (const char* line : {
             "　？？？ /EDICT header/", // 0
             "猫 [ねこ] /(n) cat/(P)/", // 1
             "食べる [たべる] /(v1,vt) to eat/(P)/", // 2
             "日本 [にほん] /(n) Japan/(P)/", // 3
             "日本語 [にほんご] /(n) Japanese (language)/(P)/", // 4
             "ベランダ /(n) balcony/veranda/(P)/", // 5
             "ノート /(n) notebook/(P)/", // 6
             "ノートパソコン /(n) laptop computer/", // 7
             "ヴァイオリン;バイオリン /(n) violin/(P)/", // 8
             "有難うございます [ありがとうございます] /(exp) thank you/(P)/", // 9
         })
        pasted.Add(Euc(line));
    SmartSearcher searcher(pasted);
    const std::string passedOver(1, PassedOver);
    const struct {
        const char* what;
        std::string keyword;
        std::size_t first;
    } cases[] = {
        {"an emoji after the word", Euc("猫") + passedOver + passedOver, 1},
        {"a zero-width space before it", passedOver + Euc("日本語"), 4},
        {"a no-break space inside it", Euc("日本") + passedOver + Euc("語"), 4},
        {"a space inside it", Euc("日本 語"), 4},
        {"a full-width space inside it", Euc("日本　語"), 4},
        {"a symbol after it", Euc("猫★"), 1},
        {"Latin letters after it", Euc("猫www"), 1},
        {"HTML tags", Euc("<b>猫</b>"), 1},
        {"a hashtag", Euc("#日本語"), 4},
        {"ruby after the word", Euc("日本語《にほんご》"), 4},
        {"ruby inside the word", Euc("食《た》べる"), 2},
        {"a reading in brackets", Euc("猫(ねこ)"), 1},
        {"ヴ as the file spells it", Euc("ヴェランダ"), 5},
        {"ヴ as the file has it too", Euc("ヴァイオリン"), 8},
        {"a middle dot inside a loanword", Euc("ノート・パソコン"), 7},
        {"a half-width one", Euc("ノート･パソコン"), 7},
        {"a romaji phrase", Euc("arigatou gozaimasu"), 9},
    };
    for (const auto& c : cases) {
        const std::vector<OwnedHit> hits = searcher.Ranked(c.keyword, true, 200);
        ASSERT_FALSE(hits.empty()) << c.what;
        EXPECT_EQ(hits.front().record, c.first) << c.what;
    }
    // What is a word as written is searched as written: the looser forms are for a
    // keyword that finds no word.
    EXPECT_EQ(searcher.Ranked(Euc("日本"), true, 200).size(), 2u) << "日本 and 日本語";
    EXPECT_TRUE(searcher.Ranked(Euc("★"), true, 200).empty());
    EXPECT_TRUE(searcher.Ranked(passedOver, true, 200).empty());
}

// An English phrase is no romaji phrase: a keyword that is a gloss is not read joined
// ("tobe" would be 飛べ, the imperative of 飛ぶ).
TEST(SmartSearchPasted, AnEnglishPhraseStaysEnglish)
{
    RecordStore english;
    for (const char* line : {
             "　？？？ /EDICT header/", // 0
             "食べる [たべる] /(v1,vt) to eat/(P)/", // 1
             "飛ぶ [とぶ] /(v5b,vi) to fly/(P)/", // 2
             "在る [ある] /(v5r-i,vi) to be/to exist/(P)/", // 3
         })
        english.Add(Euc(line));
    SmartSearcher searcher(english);
    const auto first = [&](const char* keyword) {
        const std::vector<OwnedHit> hits = searcher.Ranked(keyword, true, 200);
        return hits.empty() ? std::vector<std::size_t>{} : std::vector<std::size_t>{hits.front().record};
    };
    EXPECT_EQ(first("to eat"), std::vector<std::size_t>{1});
    EXPECT_EQ(first("to be"), std::vector<std::size_t>{3});
    const std::vector<OwnedHit> hits = searcher.Ranked("to be", true, 200);
    EXPECT_TRUE(std::none_of(hits.begin(), hits.end(), [](const OwnedHit& hit) { return hit.record == 2; }))
        << "\"tobe\" read as romaji is 飛べ, the imperative of 飛ぶ";
}

// A katakana keyword without the long mark a loanword ends with is the loanword before
// a reading that folding the kana reaches; a word typed over and over is no sentence.
TEST(SmartSearchSpellings, ALoanwordsLastLongMarkMayBeLeftOffAndOneWordRepeatedIsNoSentence)
{
    RecordStore words;
    for (const char* line : {"公費 [こうひ] /(n) public expense/(P)/", "コーヒー /(n) coffee/(P)/", "んん /(int) hmm/",
             "猫 [ねこ] /(n) cat/(P)/", "犬 [いぬ] /(n) dog/(P)/"})
        words.Add(Euc(line));
    SmartSearcher searcher(words);
    searcher.UseWordCosts(nullptr);
    const auto first = [&](const char* keyword) {
        const std::vector<OwnedHit> hits = searcher.Ranked(Euc(keyword), true, 10);
        return hits.empty() ? std::string("nothing") : std::string(hits.front().text);
    };
    EXPECT_EQ(first("コーヒ"), Euc("コーヒー /(n) coffee/(P)/"));
    EXPECT_EQ(first("コーヒー"), Euc("コーヒー /(n) coffee/(P)/"));
    EXPECT_EQ(first("こうひ"), Euc("公費 [こうひ] /(n) public expense/(P)/")) << "hiragana is no loanword";
    EXPECT_EQ(first("ンンンンンン"), "nothing");
    EXPECT_EQ(first("猫犬猫"), Euc("猫 [ねこ] /(n) cat/(P)/")) << "words that differ make a sentence";
}

// The file gives each spelling of an entry a line: a keyword that is a spelling not
// marked common lists the entry's common spelling first, then its own; a common word
// of the same reading with other glosses is no spelling of it.
TEST(SmartSearchSpellings, ARareSpellingOfAnEntryListsItsEverydaySpellingFirst)
{
    RecordStore words;
    for (const char* line : {"人人 [ひとびと] /(n) people/each person/", "人々 [ひとびと] /(n) people/each person/(P)/",
             "人人 [にんにん] /(n) (dated) everybody/", "一日 [ひとひ] /(n) one day/(P)/", "ヴィデオ /(n) video/",
             "ビデオ /(n) video/(P)/", "ビデオ /(n) a record of another word/(P)/"})
        words.Add(Euc(line));
    SmartSearcher searcher(words);
    searcher.UseWordCosts(nullptr);
    const auto ranked = [&](const char* keyword) { return RecordsOf(searcher.Ranked(Euc(keyword), true, 10)); };
    EXPECT_EQ(ranked("人人"), (std::vector<std::size_t>{1, 0, 2}));
    EXPECT_EQ(ranked("ヴィデオ"), (std::vector<std::size_t>{5, 4})) << "a kana word by the file's kana";
    EXPECT_EQ(ranked("人々"), (std::vector<std::size_t>{1})) << "the common spelling lists no rarer one";
}

TEST_F(SmartSearchTest, SuffixMatchesWholeCharactersOnly)
{
    // こ is A4 B3; a key whose last bytes are "A4 B3" inside other characters must
    // not end with it.
    RecordStore odd;
    odd.Add("\xB0\xA4\xB3\xA1 /(n) made up/");
    CollectedHits found;
    SmartSearcher(odd).Filtered(Euc("こ"), SearchMode::Suffix, true, 200, found);
    EXPECT_TRUE(found.hits.empty());
}

TEST_F(SmartSearchTest, LinesKeepThePlainFormAndNoteADeinflectionOrAWord)
{
    SeedLines lines(Euc("食べた"));
    EXPECT_EQ(searcher.Ranked(Euc("食べた"), true, 200, lines), 1);
    // One hit makes three lines: the record, the row of 100 equals signs and the count. The lines
    // come out in Shift_JIS although keyword and store are EUC, so they are converted before
    // comparing.
    ASSERT_EQ(lines.lines.size(), 3u);
    EXPECT_EQ(Utf8FromSjis(lines.lines[0]), "[000003] 食べる [たべる] /(v1,vt) to eat/(P)/  ← 食べた: past");
    EXPECT_EQ(lines.lines[1], std::string(100, '='));
    EXPECT_EQ(lines.lines[2], "1Records HIT!");

    SeedLines words(Euc("猫食べた"));
    // The keyword is cut into 猫 and 食べた and each piece is looked up as a whole word, so 猫 brings
    // record 2 but not 猫舌 or 猫車. Its note names the piece alone, while the second also gives the
    // inflection that was undone.
    EXPECT_EQ(searcher.Split(Euc("猫食べた"), true, words), 2);
    ASSERT_EQ(words.lines.size(), 4u);
    EXPECT_EQ(Utf8FromSjis(words.lines[0]), "[000002] 猫 [ねこ] /(n) (1) cat (esp. the domestic cat)/(n) (2) geisha/(P)/  ← 猫");
    EXPECT_EQ(Utf8FromSjis(words.lines[1]), "[000003] 食べる [たべる] /(v1,vt) to eat/(P)/  ← 食べた: past");
}

TEST_F(SmartSearchTest, EachWordOfASplitSentenceSaysWhereItBeginsInCharacters)
{
    // Punctuation and a character no word begins with are passed over but counted; a
    // word's own characters count once, whatever their bytes.
    std::vector<std::pair<std::string, std::size_t>> words;
    for (const OwnedHit& hit : searcher.Split(Euc("猫、x食べた猫舌。ねこ"), true))
        words.emplace_back(hit.covered, hit.coveredFrom);
    EXPECT_EQ(words,
        (std::vector<std::pair<std::string, std::size_t>>{
            {Euc("猫"), 0}, {Euc("食べた"), 3}, {Euc("猫舌"), 6}, {Euc("ねこ"), 9}}));
}

TEST_F(SmartSearchTest, HitsMarkTheKeywordAndWhatTheyWereFoundBy)
{
    const auto marked = [&](const char* keyword, std::size_t listed) {
        CollectedHits found;
        searcher.Ranked(Euc(keyword), true, 200, found);
        std::vector<std::string> texts;
        for (const OwnedHit& hit : found.hits)
            if (hit.record == listed)
                for (const MatchSpan& span : hit.spans) texts.emplace_back(hit.text.substr(span.start, span.length));
        return texts;
    };
    EXPECT_EQ(marked("食べた", 3), std::vector<std::string>{Euc("食べる")}) << "the dictionary form";
    EXPECT_EQ(marked("neko", 2), std::vector<std::string>{Euc("ねこ")}) << "the kana of romaji";
    EXPECT_EQ(marked("cat", 1), (std::vector<std::string>{"cat"})) << "the keyword";
    EXPECT_EQ(marked("CAT", 13), (std::vector<std::string>{"CAT"})) << "in its own case";
    EXPECT_EQ(marked("「猫」", 2), (std::vector<std::string>{Euc("猫")})) << "the keyword cleaned";
}

// A record whose gloss is a megabyte: each search reads it once, however many places
// hold the keyword, so a search that read it again at each place would not end.
TEST_F(SmartSearchTest, AMegabyteGlossIsSearchedAsAnyOther)
{
    std::string gloss;
    std::size_t places = 0;
    // Each round adds four bytes, so the loop stops at exactly 1048576 bytes with places at
    // 262144.
    for (; gloss.size() < (std::size_t{1} << 20); ++places) gloss += "cat ";
    RecordStore big;
    big.Add(Euc("猫 [ねこ] /(n) ") + gloss + "/(P)/");
    big.Add(Euc("子猫 [こねこ] /(n) kitten/cat/"));
    SmartSearcher bigSearcher(big);

    CollectedHits ranked;
    std::size_t total = 0;
    EXPECT_EQ(bigSearcher.Ranked("cat", true, 200, ranked, &total), 2);
    EXPECT_EQ(total, 2u);
    // Record 1 has "cat" as a whole gloss after "kitten". That outweighs the (P) of record 0,
    // whose single gloss only contains the word.
    EXPECT_EQ(ranked.Records(), (std::vector<std::size_t>{1, 0})) << "a gloss that is \"cat\" before one that holds it";
    ASSERT_EQ(ranked.hits.size(), 2u);
    EXPECT_EQ(ranked.hits[1].spans.size(), places) << "every place marked";

    CollectedHits word;
    EXPECT_EQ(bigSearcher.Filtered("cat", SearchMode::Word, true, 200, word), 2);
    CollectedHits plain;
    EXPECT_EQ(ScanDictionary("cat", big, true, 200, plain), 2);
    CollectedHits none;
    // A keyword without a hit can't stop at a first match, so this covers reading the long gloss
    // to its end.
    EXPECT_EQ(bigSearcher.Ranked("dog", true, 200, none), 0);
}

} // namespace
