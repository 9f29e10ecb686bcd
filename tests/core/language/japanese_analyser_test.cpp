// The analyser with the dictionaries Debian packages for it (the setup installs both).
#include "core/language/japanese_analyser.h"

#include "core/os/system_calls.h"
#include "tests/support/scoped_value.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// One analyser a dictionary for the whole program, as a program keeps it.
const JapaneseAnalyser& Analyser(std::string_view name)
{
    // Declared before the map so that it is destroyed after it: the folder handed to Open outlives
    // the analysers opened with it.
    static TempDir work;
    static std::map<std::string, std::unique_ptr<JapaneseAnalyser>, std::less<>> opened;
    // A name seen for the first time gets a null entry. If opening fails the entry stays null, so
    // the next call tries again and throws again.
    auto& analyser = opened[std::string(name)];
    if (!analyser) {
        // Open gets a span of just the one dictionary, so it cannot fall back on another and pass
        // that off under this name.
        for (const AnalyserDictionary& dictionary : KnownAnalyserDictionaries())
            if (dictionary.name == name) analyser = JapaneseAnalyser::Open(std::span(&dictionary, 1), work.Path().string());
    }
    if (!analyser) throw std::runtime_error("the analyser's dictionary " + std::string(name) + " is not installed");
    return *analyser;
}

// The fields of a Morpheme that the sentence cases state; position, cost and accent have tests of
// their own.
struct Cut {
    std::string surface;
    WordKind kind;
    std::string dictionaryForm;
};

std::vector<Cut> CutOf(const JapaneseAnalyser& analyser, std::string_view text)
{
    std::vector<Cut> cut;
    for (const Morpheme& word : analyser.Analyse(text)) cut.push_back({word.surface, word.kind, word.dictionaryForm});
    return cut;
}

// The kind is printed as its enum number. The text names the words in a failure message and also
// serves the thread test as a value to compare.
std::string Shown(const std::vector<Cut>& cut)
{
    std::string shown;
    for (const Cut& word : cut)
        shown += word.surface + "(" + word.dictionaryForm + "," + std::to_string(static_cast<int>(word.kind)) + ") ";
    return shown;
}

struct SentenceCase {
    const char* name;
    const char* text;
    std::vector<Cut> words; // those that must be found, in order, among the words
};

const SentenceCase SentenceCases[] = {
    {"particles are particles", "私は学校で友達と本を読みました。",
        {{"は", WordKind::Particle, "は"}, {"で", WordKind::Particle, "で"}, {"と", WordKind::Particle, "と"},
            {"を", WordKind::Particle, "を"}, {"読み", WordKind::Verb, "読む"}, {"まし", WordKind::Auxiliary, "ます"}}},
    // The causative and passive endings are verbs of their own to the analyser (動詞,接尾).
    {"an inflected verb by its dictionary form", "食べさせられなかった",
        {{"食べ", WordKind::Verb, "食べる"}, {"させ", WordKind::Verb, "させる"}, {"なかっ", WordKind::Auxiliary, "ない"}}},
    {"an adjective in the past", "可愛かった", {{"可愛かっ", WordKind::Adjective, "可愛い"}}},
    {"an emoji between words", "猫🍣食べる", {{"猫", WordKind::Noun, "猫"}, {"食べる", WordKind::Verb, "食べる"}}},
    {"ruby marks as e-books write them", "漢字《かんじ》を書く",
        {{"漢字", WordKind::Noun, "漢字"}, {"書く", WordKind::Verb, "書く"}}},
};

// Each parameter pairs a dictionary's name with a sentence, so every sentence runs against both
// dictionaries.
class SentenceCut : public testing::TestWithParam<std::tuple<const char*, SentenceCase>> {};

TEST_P(SentenceCut, FindsEachWordWithItsKindAndDictionaryForm)
{
    const auto& [dictionary, sentence] = GetParam();
    const std::vector<Cut> cut = CutOf(Analyser(dictionary), sentence.text);
    // Index of the expected word still looked for. It moves on only when that surface turns up, so
    // the expected words must come in order but others may stand between them: in 食べさせられなかった, the
    // piece between させ and なかっ is passed over.
    std::size_t next = 0;
    for (const Cut& word : cut) {
        // The bounds check comes first, as words[next] does not exist once all expected words are
        // found.
        if (next == sentence.words.size() || word.surface != sentence.words[next].surface) continue;
        EXPECT_EQ(word.kind, sentence.words[next].kind) << word.surface;
        EXPECT_EQ(word.dictionaryForm, sentence.words[next].dictionaryForm) << word.surface;
        ++next;
    }
    // An expected word that never turns up stops next there, so the count falls short and the
    // whole cut is shown.
    EXPECT_EQ(next, sentence.words.size()) << Shown(cut);
}

INSTANTIATE_TEST_SUITE_P(BothDictionaries, SentenceCut,
    testing::Combine(testing::Values("naist-jdic", "ipadic-utf8"), testing::ValuesIn(SentenceCases)), [](const auto& row) {
        // GoogleTest takes only letters, digits and underscores in these names, so the other
        // characters are replaced: "naist-jdic" with "particles are particles" becomes
        // naist_jdic_particles_are_particles.
        std::string name = std::string(std::get<0>(row.param)) + "_" + std::get<1>(row.param).name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(JapaneseAnalyser, EachWordPointsAtItsOwnBytesOfTheText)
{
    // Leading blanks, full-width and half-width forms, a four-byte emoji and an ideographic space,
    // each of which would shift the offsets if they were counted in characters or in a converted
    // copy of the text.
    const std::string text = "  東京へ 行きたい！ ｶﾀｶﾅ、abc 123🍣\u3000です";
    for (const char* dictionary : {"naist-jdic", "ipadic-utf8"}) {
        std::size_t passed = 0;
        for (const Morpheme& word : Analyser(dictionary).Analyse(text)) {
            // A word may begin after the end of the one before, which leaves room for skipped
            // blanks, but may not overlap it.
            ASSERT_GE(word.begin, passed) << dictionary;
            ASSERT_LE(word.begin + word.length, text.size()) << dictionary;
            EXPECT_EQ(text.substr(word.begin, word.length), word.surface) << dictionary;
            passed = word.begin + word.length;
        }
        EXPECT_GT(passed, text.size() - 7) << dictionary << ": the last word is found";
    }
}

TEST(JapaneseAnalyser, NaistJdicGivesThePitchAccentOfEachWord)
{
    const struct {
        const char* word;
        PitchAccent accent;
    } cases[] = {{"箸", {1, 2}}, {"橋", {2, 2}}, {"端", {0, 2}}, {"雨", {1, 2}}, {"飴", {0, 2}}, {"日本語", {0, 4}}};
    for (const auto& [word, accent] : cases) {
        const std::vector<Morpheme> words = Analyser("naist-jdic").Analyse(word);
        // Each word must come back uncut, or words[0] would be only a piece of it with another
        // accent.
        ASSERT_EQ(words.size(), 1u) << word;
        EXPECT_EQ(words[0].accent, accent) << word;
    }
    EXPECT_FALSE(Analyser("ipadic-utf8").Analyse("箸")[0].accent) << "ipadic knows no accent";
}

TEST(JapaneseAnalyser, ACommonWordCostsLessThanARareOneOfTheSameReading)
{
    // at(0) throws when no word is found, where [0] would be undefined. The costs are compared
    // only with each other, so no number of the dictionary is fixed here.
    const auto cost = [](const char* word) { return Analyser("naist-jdic").Analyse(word).at(0).cost; };
    EXPECT_LT(cost("今日"), cost("京"));
    EXPECT_LT(cost("駅"), cost("易"));
}

TEST(JapaneseAnalyser, ThreadsShareOneAnalyser)
{
    // Fetched once before the threads start: Analyser changes its map without a lock, so the
    // threads use this reference and do not call it themselves.
    const JapaneseAnalyser& analyser = Analyser("naist-jdic");
    const std::string text = "私は学校で友達と本を読みました。";
    // The result of a single thread, against which 4 threads with 200 rounds each are compared.
    const std::string expected = Shown(CutOf(analyser, text));
    std::vector<std::future<bool>> runs;
    for (int thread = 0; thread < 4; ++thread)
        runs.push_back(std::async(std::launch::async, [&] {
            for (int round = 0; round < 200; ++round)
                if (Shown(CutOf(analyser, text)) != expected) return false;
            return true;
        }));
    // get also rethrows what a thread threw, so an exception in Analyse fails the test too.
    for (auto& run : runs) EXPECT_TRUE(run.get());
}

TEST(JapaneseAnalyser, NoDictionaryGivesNoAnalyser)
{
    TempDir work;
    const AnalyserDictionary missing[] = {{"none", (work.Path() / "none").string(), false}};
    // A missing dictionary is reported by a null pointer, not by an exception, so callers have to
    // test for it.
    EXPECT_EQ(JapaneseAnalyser::Open(missing, work.Path().string()), nullptr);
}

TEST(JapaneseAnalyser, ADictionaryWithoutSettingsIsPassedOverWhereTheyCannotBeWritten)
{
    TempDir work;
    // A folder inside a file cannot be made, by root either.
    const std::string unwritable = work.Write("a-file", "") + "/cache";
    const std::unique_ptr<JapaneseAnalyser> analyser = JapaneseAnalyser::Open(KnownAnalyserDictionaries(), unwritable);
    ASSERT_NE(analyser, nullptr);
    // The installed naist-jdic needs settings written for it and is skipped; ipadic-utf8 can still
    // be opened.
    EXPECT_EQ(analyser->DictionaryName(), "ipadic-utf8");
}

// The package's folder read through the table, refused once: as a folder of the
// package whose permissions are wrong for a moment, say during an upgrade.
std::string refusedFolder;
// Stands in for opendir and so keeps its contract: null with errno set on failure. All other paths
// go to the real call, so only the chosen folder seems unreadable.
DIR* RefuseOneFolder(const char* path)
{
    if (path != refusedFolder) return ::opendir(path);
    errno = EACCES;
    return nullptr;
}

TEST(JapaneseAnalyser, AFolderOfTheDictionaryThatCannotBeReadLeavesNothingThatOutlivesIt)
{
    TempDir work;
    const AnalyserDictionary& naist = KnownAnalyserDictionaries()[0];
    // The test relies on the first known dictionary being one that needs settings; with another,
    // no links would be made and nothing tested.
    ASSERT_TRUE(naist.needsSettings) << "the dictionary whose links are made";
    {
        refusedFolder = naist.folder;
        // The replaced call lasts until the end of this block, so the second Open below reads the
        // folder for real.
        const ScopedValue<DIR* (*)(const char*)> unreadable(SystemCalls.opendir, RefuseOneFolder);
        EXPECT_EQ(JapaneseAnalyser::Open(std::span(&naist, 1), work.Path().string()), nullptr) << "missing, not a crash";
    }
    // A half-made folder left here could be taken for a finished one by the next Open, which uses
    // the same work folder.
    EXPECT_TRUE(std::filesystem::is_empty(work.Path())) << "no folder of settings without the files beside them";
    const std::unique_ptr<JapaneseAnalyser> analyser = JapaneseAnalyser::Open(std::span(&naist, 1), work.Path().string());
    ASSERT_NE(analyser, nullptr) << "the folder readable again, the analyser is there";
    EXPECT_EQ(analyser->DictionaryName(), "naist-jdic");
}

TEST(ParseAccent, ReadsNucleusAndMoraeAndRefusesTheRest)
{
    EXPECT_EQ(ParseAccent("1/2"), (PitchAccent{1, 2}));
    EXPECT_EQ(ParseAccent("0/4"), (PitchAccent{0, 4}));
    // "3/2" has its nucleus past the last mora, "1/2/3" has something left over, and "99999/99999"
    // is refused for its size although its nucleus is within its morae.
    for (const char* refused : {"*/*", "", "/", "1/", "/2", "3/2", "a/b", "1/2/3", "99999/99999"})
        EXPECT_FALSE(ParseAccent(refused)) << refused;
}

} // namespace
