// How common a word is in the corpus of a language model: its files read as they lie
// (a trie of "reading/word" keys, a cost a key by its id), files that are missing, cut
// short or no model at all; which of its keys a record counts; and what the cost does
// to the words an English keyword reaches.
#include "core/search/corpus_frequency.h"

#include "core/search/smart_search.h"
#include "core/search/text_costs.h"
#include "tests/support/encodings.h"
#include "tests/support/hit_sinks.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <marisa.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Costs = std::vector<std::pair<std::string, std::uint16_t>>;

// Writes the model's two files into folder as the converter's package lays them: the trie
// of the keys, which numbers them as it likes, and six bytes a key in the order of its
// number (the cost, little-endian, then two fields not read here). records: how many
// records to write, all by default.
void WriteModel(const std::filesystem::path& folder, const Costs& costs, std::size_t records = SIZE_MAX)
{
    marisa::Keyset keyset;
    for (const auto& [key, cost] : costs) keyset.push_back(key.c_str(), key.size());
    marisa::Trie trie;
    trie.build(keyset);
    trie.save((folder / "data.1gram.index").c_str());
    std::string bytes(trie.size() * 6, '\0');
    for (std::size_t i = 0; i < keyset.size(); ++i) {
        const std::uint16_t cost = costs[i].second;
        bytes[keyset[i].id() * 6] = static_cast<char>(cost & 0xff);
        bytes[keyset[i].id() * 6 + 1] = static_cast<char>(cost >> 8);
        bytes[keyset[i].id() * 6 + 2] = '\x7f'; // a backoff weight, which is no cost
    }
    std::ofstream(folder / "data.1gram", std::ios::binary) << bytes.substr(0, std::min(records * 6, bytes.size()));
}

const Costs Model = {
    {"えき/駅", 25039},
    {"ぶしょ/部署", 38483},
    {"たべ/食べ", 33103},
    {"かわい/可愛", 35966},
    {"い/行", 31987},
    {"ちょっと/ちょっと", 35443},
    {"はじ/始", 30000},
    {"こーひー/コーヒー", 37668},
    {"こども/子供", 32859},
    {"こども/子ども", 39000},
    {"しょ/署", 44000},
    {"ていしゃじょう/停車場", 30000},
};

std::uint16_t CostIn(const CorpusFrequencies& corpus, const std::string& reading, const std::string& word)
{
    return corpus.CostOf(reading + "/" + word);
}

TEST(CorpusFrequenciesTest, AWordIsFoundByItsReadingAndSpellingTogether)
{
    TempDir folder;
    WriteModel(folder.Path(), Model);
    const auto corpus = CorpusFrequencies::Open(folder.Path().string());
    ASSERT_NE(corpus, nullptr);
    EXPECT_EQ(CostIn(*corpus, "えき", "駅"), 25039);
    EXPECT_EQ(CostIn(*corpus, "ぶしょ", "部署"), 38483);
    EXPECT_EQ(CostIn(*corpus, "こども", "子ども"), 39000);
    EXPECT_EQ(CostIn(*corpus, "えき", "えき"), CorpusFrequencies::Unknown);
    EXPECT_EQ(CostIn(*corpus, "え", "駅"), CorpusFrequencies::Unknown);
    EXPECT_EQ(CostIn(*corpus, "", ""), CorpusFrequencies::Unknown);
}

TEST(CorpusFrequenciesTest, FilesMissingCutShortOrOfAnotherKindGiveNoModelOrNoCost)
{
    TempDir folder;
    const std::filesystem::path path = folder.Path();
    EXPECT_EQ(CorpusFrequencies::Open((path / "nowhere").string()), nullptr);

    WriteModel(path, Model);
    std::filesystem::remove(path / "data.1gram");
    EXPECT_EQ(CorpusFrequencies::Open(path.string()), nullptr) << "the index without its records";

    WriteModel(path, Model);
    const std::string index = folder.Read("data.1gram.index");
    for (const std::string& broken : {index.substr(0, index.size() / 2), index.substr(0, 10), std::string(),
             std::string("We love Marisa.") + std::string(200, '\xff'), std::string(4096, 'x')}) {
        folder.Write("data.1gram.index", broken);
        EXPECT_EQ(CorpusFrequencies::Open(path.string()), nullptr) << broken.size() << " bytes of index";
    }

    // Records fewer than the keys: the keys numbered past their end have no cost, the
    // others theirs.
    WriteModel(path, Model, 3);
    const auto cut = CorpusFrequencies::Open(path.string());
    ASSERT_NE(cut, nullptr);
    std::size_t found = 0;
    for (const auto& [key, cost] : Model) {
        const std::uint16_t got = cut->CostOf(key);
        EXPECT_TRUE(got == cost || got == CorpusFrequencies::Unknown) << key;
        found += got == cost;
    }
    EXPECT_EQ(found, 3u);
}

TEST(CorpusFrequenciesTest, ARecordCountsItsCommonestSpellingAsTheCorpusCutIt)
{
    TempDir folder;
    WriteModel(folder.Path(), Model);
    const auto corpus = CorpusFrequencies::Open(folder.Path().string());
    ASSERT_NE(corpus, nullptr);
    const struct {
        const char* record;
        std::uint16_t cost;
    } cases[] = {
        {"駅 [えき] /(n) station/(P)/", 25039},
        {"食べる [たべる] /(v1,vt) to eat/(P)/", 33103}, // by its stem
        {"可愛い [かわいい] /(adj-i) cute/(P)/", 35966},
        {"行く [いく] /(v5k-s,vi) to go/(P)/", 31987},
        {"始め [はじめ] /(n) beginning/(P)/", CorpusFrequencies::Unknown}, // a noun keeps its kana
        {"一寸 [ちょっと] /(adv) (uk) a little/(P)/", 35443}, // usually kana: its reading by itself
        {"一寸 [ちょっと] /(adv) a little/", CorpusFrequencies::Unknown},
        {"ちょっと /(adv) a little/", 35443},
        {"コーヒー /(n) coffee/(P)/", 37668}, // katakana, read in hiragana
        {"子ども;子供 [こども] /(n) child/(P)/", 32859}, // the commonest spelling
        {"部署 [ぶしょ] /(n) section/(P)/", 38483},
        {"停留所 [ていりゅうじょ] /(n) stop/station/(P)/", CorpusFrequencies::Unknown},
    };
    RecordFields fields;
    for (const auto& c : cases) {
        const std::string text = Euc(c.record);
        fields.Parse(text);
        EXPECT_EQ(CorpusCostOf(*corpus, text, fields), c.cost) << c.record;
    }
    // An expression is held by the corpus word by word: it counts as a word met now
    // and then, commoner than the rarest words, rarer than the everyday ones.
    const std::string expression = Euc("いらっしゃいませ /(exp) welcome/(P)/");
    fields.Parse(expression);
    const std::uint16_t expressionCost = CorpusCostOf(*corpus, expression, fields);
    EXPECT_GT(expressionCost, 38483);
    EXPECT_LT(expressionCost, 46000);
}

// Two common entries whose gloss is "station", the rarer word first in the file and
// shorter.
class CorpusRankingTest : public ::testing::Test {
protected:
    CorpusRankingTest()
    {
        WriteModel(folder.Path(), Model);
        corpus = CorpusFrequencies::Open(folder.Path().string());
        for (const char* line : {"署 [しょ] /(n) station/(P)/", "停車場 [ていしゃじょう] /(n) station/(P)/"})
            store.Add(Euc(line));
    }
    std::vector<std::size_t> Ranked(const char* keyword) { return RecordsOf(searcher.Ranked(Euc(keyword), true, 10)); }

    TempDir folder;
    std::unique_ptr<CorpusFrequencies> corpus;
    RecordStore store;
    SmartSearcher searcher{store};
};

TEST_F(CorpusRankingTest, TheWordCommonerInTheCorpusLeadsTheGlossItShares)
{
    ASSERT_NE(corpus, nullptr);
    searcher.UseWordCosts(nullptr);
    EXPECT_EQ(Ranked("station"), (std::vector<std::size_t>{0, 1})) << "without a corpus, the shorter headword";
    searcher.UseWordCosts(nullptr, corpus.get());
    const auto hits = searcher.Ranked("station", true, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].record, 1u);
    const auto points = [](const OwnedHit& hit) {
        for (const ScorePart& part : hit.because)
            if (part.name == "common in a corpus") return part.points;
        return 0;
    };
    EXPECT_GT(points(hits[0]), points(hits[1]));
    EXPECT_GT(points(hits[1]), 0);
    // A headword found as the keyword is weighed by the analyser's costs alone.
    const auto exact = searcher.Ranked(Euc("ていしゃじょう"), true, 10);
    ASSERT_FALSE(exact.empty());
    EXPECT_EQ(points(exact.front()), 0);
}

} // namespace
