// quillmere-lookup's kanji finder as a user runs it, on the Debian packages' data:
// --radicals, --strokes and --skip alone and together, --draw on KanjiVG's strokes at
// any scale, JSON, the exit statuses, and the word when something is missing or wrong.
#include "tools/quillmere-lookup/lookup_options.h"

#include "core/os/file_content.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

const std::string Lookup = QUILLMERE_LOOKUP;
// The order matters: CatDrawing takes the stroke data by its index, 3.
const char* const Needed[] = {"/usr/share/edict/kanjidic2.xml.gz", "/var/lib/xjdic/radkfile",
    "/usr/share/tegaki/models/zinnia/handwriting-ja.model", "/usr/lib/python3/dist-packages/kanjidraw/data.json"};

// Splits at line feeds. The last line counts with or without one, and a final line feed adds no
// empty line: "a\nb\n" and "a\nb" both give two lines, while an empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// 猫's KanjiVG strokes as --draw reads them, each point scaled.
std::string CatDrawing(double scale)
{
    // Dereferenced without a check, because SetUp skips the test when the file does not exist.
    const nlohmann::json data = nlohmann::json::parse(*ReadFileContent(Needed[3]));
    nlohmann::json strokes = nlohmann::json::array();
    // The data is grouped by stroke count, and 猫 has 11. Each entry holds four numbers, which
    // become a stroke of two points: 10, 20, 30, 40 at a scale of 0.25 gives [[2.5,5],[7.5,10]].
    for (const auto& line : data["11"]["猫"])
        strokes.push_back({{line[0].get<double>() * scale, line[1].get<double>() * scale},
            {line[2].get<double>() * scale, line[3].get<double>() * scale}});
    return strokes.dump();
}

// Tests that run the program on the installed data. A skip in SetUp keeps the test's body from
// running, so a machine without the packages reports skipped tests rather than failed ones.
class KanjiFinder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : Needed)
            if (!std::filesystem::exists(file))
                GTEST_SKIP() << file << " is not installed (kanjidic-xml, xjdic, tegaki-zinnia-japanese, python3-kanjidraw)";
    }
    TempDir dir;
};

TEST_F(KanjiFinder, RadicalsStrokesAndSkipAloneAndTogether)
{
    // A null first line or a count of 0 leaves that check out, so the case for 29 strokes asks
    // only for status 0 and some output.
    const struct {
        std::vector<std::string> args;
        const char* first; // the first line
        std::size_t lines; // 0: any number
    } cases[] = {
        {{"--radicals", "犭艹田"}, "猫", 1},
        {{"--radicals", "犯艾田"}, "猫", 1}, // RADKFILE's own placeholders
        {{"--radicals", "缶木"}, "鬱", 1},
        {{"--strokes", "29"}, nullptr, 0},
        {{"--skip", "1-3-8", "--strokes", "11"}, "強", 0},
        {{"--radicals", "犭", "--skip", "1-3-8", "--strokes", "11"}, "猛", 9},
        {{"--strokes", "1", "--limit", "2"}, "一", 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{Lookup};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult result = RunProcess(args);
        EXPECT_EQ(result.status, 0) << c.args[0] << result.err;
        const auto lines = Lines(result.out);
        // Fatal, because front() below needs at least one line.
        ASSERT_FALSE(lines.empty()) << c.args[0];
        if (c.first) {
            EXPECT_EQ(lines.front(), c.first) << c.args[0];
        }
        if (c.lines) {
            EXPECT_EQ(lines.size(), c.lines) << result.out;
        }
    }

    // The plain run of this query above begins with 強, so 猫 is looked for anywhere in the output.
    // Each line has to parse as a JSON object by itself and keep to the stroke count asked for.
    const ProcessResult json = RunProcess({Lookup, "--skip", "1-3-8", "--strokes", "11", "--json"});
    bool cat = false;
    for (const std::string& line : Lines(json.out)) {
        const nlohmann::json object = nlohmann::json::parse(line);
        EXPECT_EQ(object["strokes"], 11) << line;
        cat = cat || object["kanji"] == "猫";
    }
    EXPECT_TRUE(cat) << json.out;

    // These radicals alone find 猫, which has 11 strokes, so asking for 3 as well leaves nothing.
    // An empty result is status 1 with no output, distinct from the status 2 of a wrong call.
    const ProcessResult none = RunProcess({Lookup, "--radicals", "犭艹田", "--strokes", "3"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
}

TEST_F(KanjiFinder, DrawRecognisesStrokesAtAnyScale)
{
    // Recognition ranks candidates, so 猫 has only to be among the ten; its place is not fixed.
    const ProcessResult drawn = RunProcess({Lookup, "--draw", dir.Write("cat.json", CatDrawing(1)), "--limit", "10"});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    const auto lines = Lines(drawn.out);
    EXPECT_EQ(lines.size(), 10u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "猫"), lines.end()) << drawn.out;
    // Comparing the whole output demands the same ten candidates in the same order, both for the
    // larger drawing and for reading it from standard input.
    EXPECT_EQ(RunProcess({Lookup, "--draw", "-", "--limit", "10"}, CatDrawing(7.5)).out, drawn.out)
        << "from standard input, larger";

    // Overwrites the first drawing, which is no longer needed since RunProcess waits for the
    // program to end.
    const ProcessResult json = RunProcess({Lookup, "--draw", dir.Write("cat.json", CatDrawing(0.25)), "--limit", "3", "--json"});
    const auto objects = Lines(json.out);
    ASSERT_EQ(objects.size(), 3u) << json.out;
    const nlohmann::json best = nlohmann::json::parse(objects[0]);
    // Compared with the first run's best candidate rather than with 猫, in keeping with the looser
    // check above.
    EXPECT_EQ(best["kanji"], lines[0]) << "a quarter of the size, the same answer";
    EXPECT_TRUE(best["score"].is_number());
    EXPECT_TRUE(best["strokes"].is_number());
}

TEST_F(KanjiFinder, SaysWhatIsWrongOrMissing)
{
    // Each case must end with status 2 and have the given words somewhere in its error output; the
    // text around them is left open. The first drawing is cut off in the middle of its JSON, while
    // the second is valid JSON whose only point has three numbers.
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {"no JSON", {"--draw", dir.Write("a.json", "[[1,2")}, "is no JSON"},
        {"no list of points", {"--draw", dir.Write("b.json", "[[[1,2,3]]]")}, "a point is no [x, y]"},
        {"no such file", {"--draw", (dir.Path() / "none.json").string()}, "none.json"},
        {"no radical", {"--radicals", "猫"}, "猫 is no radical"},
        {"no kanji dictionary", {"--dict", (dir.Path() / "none").string(), "--strokes", "3"}, "kanjidic-xml (KANJIDIC2)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{Lookup};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult result = RunProcess(args);
        EXPECT_EQ(result.status, 2) << c.name;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << c.name << ": " << result.err;
    }
}

// Calls the parser in this process, without starting the program. The program's name goes in
// first, as argv[0], and the pointers are taken only after that, since inserting into args could
// move the strings they point to.
LookupOptions Parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "quillmere-lookup");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseLookupOptions(static_cast<int>(argv.size()), argv.data());
}

// Uses no fixture, so it runs even where the dictionary packages are not installed.
TEST(KanjiFinderOptions, WhatTheParseTakesAndRefuses)
{
    // A SKIP code may be given in part: "1-3" is accepted here, while "5-1-1" is refused below.
    const LookupOptions all = Parse({"--radicals", "犭艹", "--strokes", "11", "--skip", "1-3", "--json"});
    EXPECT_EQ(all.radicals, "犭艹");
    EXPECT_EQ(all.strokes, 11);
    EXPECT_EQ(all.skip, "1-3");
    EXPECT_TRUE(all.FindsKanji());
    // A bare word is a keyword for the ordinary search and does not call up the kanji finder.
    EXPECT_FALSE(Parse({"猫"}).FindsKanji());

    // Here the whole message has to match, including the refused value it quotes. The value 0 lies
    // just below the accepted range of 1 to 84.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{"--strokes", "0"}, "--strokes takes a stroke count from 1 to 84, not \"0\""},
        {{"--strokes", "eleven"}, "--strokes takes a stroke count from 1 to 84, not \"eleven\""},
        {{"--skip", "5-1-1"}, "--skip takes a SKIP code such as 1-4-8, not \"5-1-1\""},
        {{"--radicals", "犭", "猫"}, "the kanji finder takes no keyword"},
        {{"--draw", "a.json", "--strokes", "3"}, "--draw takes no --radicals, --strokes or --skip"},
        {{"--strokes", "3", "--smart"}, "the kanji finder takes no other option than --json, --limit and one --dict"},
    };
    for (const auto& c : refused) {
        try {
            Parse(c.args);
            // Reached only when the parse accepted the arguments. An exception of another type is
            // not caught here, and GoogleTest reports it as a failure of the test.
            ADD_FAILURE() << c.message;
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
