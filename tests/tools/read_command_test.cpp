// quillmere-lookup --read, run as a program, with the analyser and naist-jdic (the
// setup installs both) over a small dictionary.
#include "tests/support/encodings.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Runs a copy of the lookup program as a separate process over a dictionary written for each test,
// and checks its exit status, output and errors. The constructor prepares both in a temporary
// directory; Run puts the program and its --dict option before a test's own arguments, and Lines
// cuts the output up for comparison. The tests cover the tabbed and JSON forms of --read, its
// batch mode, the accent in ordinary JSON hits, and the options that --read refuses.
class ReadCommandTest : public ::testing::Test {
protected:
    // Record numbers in the tests follow the order of these entries, with the header not counted:
    // 戸 is 1, the particle と 3, 本 [ほん] 4, 読む 5, the polite ます 7. A new entry anywhere but at the
    // end shifts the expected numbers.
    ReadCommandTest()
    {
        // A door and a counter come before the particle と and the polite ます in a
        // ranking that knows no part of speech.
        dictionary = dir.Write("dict",
            Euc("　？？？ /EDICT header/\n戸 [と] /(n) door/(P)/\n斗 [と] /(n) dipper/\n"
                "と /(prt) (1) with/(prt) (2) and/(P)/\n本 [ほん] /(n) book/(P)/\n読む [よむ] /(v5m,vt) to read/(P)/\n"
                "升 [ます] /(n) measuring box/(P)/\nます /(aux-v) (pol) polite ending/\n本 [ほんほん] /(n) a reading no one "
                "uses/\n"));
        // copy_file does not create directories, so the target's parent must exist first.
        std::filesystem::create_directories(lookup.parent_path());
        std::filesystem::copy_file(QUILLMERE_LOOKUP, lookup);
    }
    ProcessResult Run(std::vector<std::string> args, const std::optional<std::string>& input = {})
    {
        args.insert(args.begin(), {lookup.string(), "--dict", dictionary});
        return RunProcess(args, input);
    }
    // A blank line inside the output stays as an empty string and counts towards the size, while
    // the final line end adds no extra element.
    static std::vector<std::string> Lines(const std::string& out)
    {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TempDir dir;
    // Its initialiser calls dir.Path(), so dir has to be declared above it.
    std::filesystem::path lookup = dir.Path() / "program" / "quillmere-lookup";
    std::string dictionary;
};

TEST_F(ReadCommandTest, EachWordWithItsFormReadingAccentAndBestEntry)
{
    // Expected columns are the word as written, its dictionary form, its reading, the accent as
    // fall/morae, and the entry or "-". So 0/4 for ともだち means four morae with no fall, and 1/2 for
    // ほん a fall after the first of two.
    const ProcessResult result = Run({"--read", "友達と本を読みます。"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 6u) << result.out; // 友達 と 本 を 読み ます; the full stop is no word
    EXPECT_EQ(lines[0], "友達\t友達\tともだち\t0/4\t-") << "no entry holds it";
    EXPECT_EQ(lines[1], "と\tと\tと\t0/1\t[000003] と /(prt) (1) with/(prt) (2) and/(P)/") << "the particle, not the door";
    EXPECT_EQ(lines[2], "本\t本\tほん\t1/2\t[000004] 本 [ほん] /(n) book/(P)/");
    EXPECT_EQ(lines[4], "読み\t読む\tよみ\t1/2\t[000005] 読む [よむ] /(v5m,vt) to read/(P)/") << "by its dictionary form";
    EXPECT_EQ(lines[5], "ます\tます\tます\t1/2\t[000007] ます /(aux-v) (pol) polite ending/");
}

TEST_F(ReadCommandTest, JsonGivesOneObjectAWord)
{
    const ProcessResult result = Run({"--read", "--json", "本と"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    const auto book = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(book["surface"], "本");
    EXPECT_EQ(book["form"], "本");
    EXPECT_EQ(book["reading"], "ほん");
    EXPECT_EQ(book["accent"], 1);
    EXPECT_EQ(book["morae"], 2);
    EXPECT_EQ(book["pos"], "名詞,一般");
    EXPECT_EQ(book["record"], 4);
    EXPECT_EQ(book["grammatical"], false);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["grammatical"], true);
    // 友達 has no entry in the small dictionary, so its record and text must be null. The at(0)
    // throws if nothing was printed, where [0] would be undefined.
    const auto unknown = nlohmann::json::parse(Lines(Run({"--read", "--json", "友達"}).out).at(0));
    EXPECT_TRUE(unknown["record"].is_null());
    EXPECT_TRUE(unknown["text"].is_null());
}

TEST_F(ReadCommandTest, ABatchReadsEachLine)
{
    const ProcessResult result = Run({"--read", "--batch", "--json"}, "本\n\n読む\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // Five lines from three input lines: a word and a closing object for 本, a closing object alone
    // for the empty line, then a word and a closing object for 読む.
    ASSERT_EQ(lines.size(), 5u) << result.out;
    EXPECT_EQ(nlohmann::json::parse(lines[0])["query"], "本");
    EXPECT_EQ(nlohmann::json::parse(lines[1]), nlohmann::json::parse(R"({"query": "本", "count": 1})"));
    EXPECT_EQ(nlohmann::json::parse(lines[2]), nlohmann::json::parse(R"({"query": "", "count": 0})"));
    EXPECT_EQ(nlohmann::json::parse(lines[3])["form"], "読む");
}

TEST_F(ReadCommandTest, JsonHitsCarryTheAccentOfTheirEntry)
{
    // Without --read or --batch there is no closing object, so the two lines are the two entries
    // headed 本, records 4 and 8.
    const ProcessResult book = Run({"--json", "本"});
    ASSERT_EQ(book.status, 0) << book.err;
    const std::vector<std::string> lines = Lines(book.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["accent"], nlohmann::json::parse("[1, 2]")) << "本 read ほん";
    EXPECT_FALSE(nlohmann::json::parse(lines[1]).contains("accent")) << "本 read ほんほん is no word the analyser knows";
}

TEST_F(ReadCommandTest, OptionsThatMeanAnotherSearchAreRefused)
{
    for (const char* other : {"--smart", "--split", "--raw", "--kanji", "--words"}) {
        // The keyword is one the other tests read successfully, which leaves the pairing of
        // options as the cause of status 2 and the usage text.
        const ProcessResult result = Run({"--read", other, "本"});
        EXPECT_EQ(result.status, 2) << other;
        EXPECT_NE(result.err.find("usage:"), std::string::npos) << other;
    }
}

} // namespace
