// Sentences cut by the morphological analyser on the real dictionary: particles and
// endings found as such, inflected words by their dictionary form, runs the dictionary
// holds whole kept whole, symbols and ruby passed over; the ranked search of a sentence
// and of a lone particle; and the cut by longest match where no analyser is installed.
#include "core/search/smart_search.h"

#include "core/encoding/euc_codec.h"
#include "core/language/shared_analyser.h"
#include "core/loading/load_dictionary.h"
#include "core/search/deinflection.h"
#include "core/search/record_fields.h"
#include "core/search/run_search.h"
#include "tests/core/search/real_dictionary_fixture.h"
#include "tests/support/encodings.h"
#include "tests/support/hit_sinks.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class AnalysedSentenceTest : public RealDictionaryFixture {
protected:
    static void SetUpTestSuite()
    {
        work = new TempDir;
        analyser = new SharedAnalyser(KnownAnalyserDictionaries(), work->Path().string());
        if (analyser->Get()) RealDictionaryFixture::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        RealDictionaryFixture::TearDownTestSuite();
        delete analyser;
        delete work;
        analyser = nullptr;
        work = nullptr;
    }
    void SetUp() override
    {
        if (!analyser->Get()) GTEST_SKIP() << "no MeCab analyser dictionary is installed (open-jtalk-mecab-naist-jdic)";
        RealDictionaryFixture::SetUp();
    }

    // A hit as "headword (its first tags)", and " : reasons" when it was deinflected:
    // the tags tell a particle's entry (は (prt)) from its namesakes (派 (n,n-suf)).
    static std::string Shown(const OwnedHit& hit)
    {
        const std::string record = EucToUtf8((*store)[hit.record]);
        RecordFields fields;
        fields.Parse((*store)[hit.record]);
        std::string shown = EucToUtf8(fields.headwords.empty() ? std::string_view() : fields.headwords.front());
        const std::size_t tags = record.find("/(");
        if (tags != std::string::npos) shown.append(" ").append(record, tags + 1, record.find(')', tags) - tags);
        if (!hit.reasons.empty()) shown.append(" : ").append(ReasonText(hit.reasons));
        return shown;
    }
    static std::vector<std::string> Split(std::string_view sentence)
    {
        std::vector<std::string> words;
        for (const OwnedHit& hit : searcher->Split(Euc(sentence), true, analyser))
            words.push_back(EucToUtf8(hit.covered).append(" = ").append(Shown(hit)));
        return words;
    }
    static std::string First(std::string_view keyword)
    {
        const std::vector<OwnedHit> hits = searcher->Ranked(Euc(keyword), true, 200, nullptr, SearchMode::Anywhere, analyser);
        return hits.empty() ? "nothing" : Shown(hits.front());
    }

    static TempDir* work;
    static SharedAnalyser* analyser;
};

TempDir* AnalysedSentenceTest::work = nullptr;
SharedAnalyser* AnalysedSentenceTest::analyser = nullptr;

TEST_F(AnalysedSentenceTest, ASentenceIsCutIntoItsWordsParticlesAndInflectedWords)
{
    const struct {
        const char* sentence;
        std::vector<std::string> words;
    } cases[] = {
        // Particles as particles, not 派 "clique" and 戸 "door"; 学校 with no te-form.
        {"私は学校で友達と本を読みました。",
            {"私 = 私 (pn)", "は = は (prt)", "学校 = 学校 (n)", "で = で (prt)", "友達 = 友達 (n)", "と = と (prt,conj)",
                "本 = 本 (n)", "を = を (prt)", "読みました = 読む (v5m,vt) : polite past"}},
        // Two morphemes the dictionary holds as one word; the question particle か.
        {"日本語が分かりますか",
            {"日本語 = 日本語 (n)", "が = が (prt)", "分かります = 分かる (v5r,vi) : polite", "か = か (prt)"}},
        {"行ってきます", {"行ってきます = 行ってきます (exp)"}},
        // これは is an entry too ("oh!"), but not the words of this sentence.
        {"これは何ですか", {"これ = 此れ (pn)", "は = は (prt)", "何 = 何 (pn)", "です = です (exp)", "か = か (prt)"}},
        {"美味しかったです", {"美味しかったです = 美味しい (adj-i) : polite past"}},
        // A noun that takes する, with the endings of する.
        {"勉強しました", {"勉強しました = 勉強 (n,vs) : polite past"}},
        // Symbols and ruby pass over: the reading in 《》 is 漢字's.
        {"猫★が♪好き", {"猫 = 猫 (n)", "が = が (prt)", "好き = 好き (adj-na,n)"}},
        {"漢字《かんじ》を書く", {"漢字 = 漢字 (n)", "を = を (prt)", "書く = 書く (v5k,vt)"}},
        // Latin letters are no word of the sentence.
        {"猫xが好き", {"猫 = 猫 (n)", "が = が (prt)", "好き = 好き (adj-na,n)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.sentence), c.words) << c.sentence;
}

TEST_F(AnalysedSentenceTest, TheRankedSearchOfASentenceListsItsFirstWordAndALoneParticleItsOwnEntry)
{
    const struct {
        const char* keyword;
        const char* first;
    } cases[] = {
        {"私は学校に行きます", "私 (pn)"},
        {"きょうはいい天気ですね", "今日 (n-t)"},
        {"これは何ですか", "此れ (pn)"},
        {"お疲れ様です", "お疲れ様 (exp)"},
        {"は", "は (prt)"},
        {"から", "から (prt)"},
        {"と", "と (prt,conj)"},
        {"で", "で (prt)"},
        // Nonsense is no sentence: no word the dictionary lacks, no Latin letters.
        {"ぱぴぷぺぽぱ", "nothing"},
        {"猫猫猫猫x", "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.keyword), c.first) << c.keyword;
    // A kana word that is no grammar (箸, 橋, 端) gives no entry the particle's points.
    for (const OwnedHit& hit : searcher->Ranked(Euc("はし"), true, 200, nullptr, SearchMode::Anywhere, analyser))
        for (const ScorePart& part : hit.because) EXPECT_NE(part.name, "the analyser's word") << Shown(hit);
}

// Without the analyser (a dictionary of it that is not there), sentences are cut by
// longest match, and the search says that it cut them so; with it, it does not.
TEST_F(AnalysedSentenceTest, WithoutTheAnalyserTheLongestMatchCutsAndTheSearchSaysSo)
{
    const AnalyserDictionary nowhere[] = {{"naist-jdic", (work->Path() / "no-such-dictionary").string(), true}};
    const SharedAnalyser missing(nowhere, work->Path().string());
    ASSERT_EQ(missing.Get(), nullptr);

    const std::string sentence = Euc("私は学校で友達と本を読みました。");
    const auto cut = [&](const SharedAnalyser* with) {
        std::vector<std::string> words;
        for (const OwnedHit& hit : searcher->Split(sentence, true, with))
            words.push_back(EucToUtf8(hit.covered).append(" = ").append(Shown(hit)));
        return words;
    };
    const std::vector<std::string> longest = cut(&missing);
    EXPECT_TRUE(searcher->CutByLongestMatch());
    EXPECT_EQ(longest, cut(nullptr)) << "a missing analyser cuts as no analyser does";
    EXPECT_NE(std::find(longest.begin(), longest.end(), "学校で = 学校 (n) : te-form"), longest.end())
        << "the longest match takes 学校で for a word";

    EXPECT_NE(cut(analyser), longest);
    EXPECT_FALSE(searcher->CutByLongestMatch());

    // The one search call tells the programs, which say it once.
    SearchedDictionary dictionary(DictionarySource{"edict", QUILLMERE_REAL_DICTIONARY, {}, false},
        [](const std::string& file, RecordStore& records) { return LoadDictionary(file, records).succeeded; });
    dictionary.Load();
    SearchedDictionary* const searched[] = {&dictionary};
    SearchRequest request;
    request.keyword = sentence;
    request.split = true;
    request.analyser = &missing;
    CollectedHits words;
    EXPECT_TRUE(RunSearch(request, searched, words).cutByLongestMatch);
    EXPECT_GT(words.Records().size(), 1u);
    request.analyser = analyser;
    CollectedHits analysed;
    EXPECT_FALSE(RunSearch(request, searched, analysed).cutByLongestMatch);
    request.split = false;
    request.ranked = true;
    request.analyser = &missing;
    CollectedHits ranked;
    EXPECT_TRUE(RunSearch(request, searched, ranked).cutByLongestMatch) << "a sentence in the ranked search too";
    request.keyword = Euc("猫");
    CollectedHits word;
    EXPECT_FALSE(RunSearch(request, searched, word).cutByLongestMatch) << "a word is no sentence";
}

} // namespace
