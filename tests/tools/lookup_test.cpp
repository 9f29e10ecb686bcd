// quillmere-lookup as a user runs it: the result lines, the options, the exit status
// and the one-line error messages.
#include "tests/support/encodings.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// The path of the built program, handed over by the build. Tests that depend on what lies beside
// the program run a copy instead.
const std::string Lookup = QUILLMERE_LOOKUP;
// The row of 100 equals signs that the plain output prints between the hits and the count line.
const std::string Separator(100, '=');

// A file that cannot be opened gives an empty string and records no failure, so a caller has to
// make sure first that the file exists.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A line end closes a line and does not open another: "a\nb\n" gives two lines, while the empty
// line in "a\n\nb" is kept. The size checks on the output rely on this.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Without a final line end, find gives npos and min brings it down to the size; start then
        // lies past the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Each test runs a copy of the program in a folder of its own, where the indexes that
// a smart search saves beside a portable program go with the folder.
class LookupTest : public ::testing::Test {
protected:
    // The header is record 0, so 猫 is record 1, 子猫 is 2 and CATV is 3. The tests that keep this
    // dictionary expect those numbers in their output.
    LookupTest()
    {
        dictionary = dir.Write("dict",
            Euc("　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/\n子猫 [こねこ] /(n) kitten/\n"
                "CATV /(n) cable television/\n"));
        // copy_file makes no folders, so the program's folder has to exist first.
        std::filesystem::create_directories(lookup.parent_path());
        std::filesystem::copy_file(Lookup, lookup);
    }
    // Puts the program and the first --dict ahead of the test's arguments. A --dict among args is
    // therefore a further dictionary, not a replacement; to search another file alone, a test
    // assigns to dictionary before the call, as it is read at each run.
    ProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {lookup.string(), "--dict", dictionary});
        return RunProcess(args);
    }
    std::vector<std::filesystem::path> SavedIndexes(const std::filesystem::path& folder) const
    {
        // The existence check matters because directory_iterator throws for a missing folder. Such
        // a folder simply holds no indexes.
        std::vector<std::filesystem::path> found;
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().extension() == ".index") found.push_back(entry.path());
        return found;
    }

    // Must stay above lookup, whose initialiser uses it: members are initialised in the order they
    // are declared.
    TempDir dir;
    std::filesystem::path lookup = dir.Path() / "program" / "quillmere-lookup";
    std::string dictionary;
};

TEST_F(LookupTest, PrintsTheResultLinesInUtf8)
{
    // The keyword is the reading of record 1 and also lies inside こねこ, the reading of record 2, so
    // the plain search lists both, in file order.
    const auto result = Run({"ねこ"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        result.out, "[000001] 猫 [ねこ] /(n) cat/\n[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n2Records HIT!\n");
    EXPECT_EQ(result.err, "") << "no progress bar when stderr is no terminal";
}

TEST_F(LookupTest, AKeywordNoRecordCanHoldFindsNothing)
{
    // The emoji has no code in the dictionary's encoding. That makes the keyword a search without
    // hits (status 1, with separator and count), not an error, which would be status 2.
    const auto result = Run({"猫😀"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, Separator + "\n0Records HIT!\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(LookupTest, OptionsSelectCaseAndLimit)
{
    // CAT matches the gloss of record 1 and the headword CATV of record 3 until --case leaves only
    // the second. 猫 stands in records 1 and 2, and with a limit of 1 the count line says 1: it
    // counts the lines listed, not the matches in the file. The empty keyword prints not even the
    // separator.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {"ignores case by default", {"CAT"}, 0,
            "[000001] 猫 [ねこ] /(n) cat/\n[000003] CATV /(n) cable television/\n" + Separator + "\n2Records HIT!\n"},
        {"--case keeps it", {"--case", "CAT"}, 0, "[000003] CATV /(n) cable television/\n" + Separator + "\n1Records HIT!\n"},
        {"--limit cuts the list", {"--limit", "1", "猫"}, 0, "[000001] 猫 [ねこ] /(n) cat/\n" + Separator + "\n1Records HIT!\n"},
        {"nothing found", {"xyzzy"}, 1, Separator + "\n0Records HIT!\n"},
        {"an empty keyword lists nothing at all", {""}, 1, ""},
    };
    for (const auto& c : cases) {
        const auto result = Run(c.args);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.out, c.out) << c.name;
    }
}

TEST_F(LookupTest, RawTakesAndPrintsShiftJisBytes)
{
    // With --raw both directions are Shift_JIS: the keyword goes in as those bytes and the records
    // come out as them. The separator and the count are ASCII, the same bytes in either encoding,
    // so they are appended without conversion.
    const auto result = Run({"--raw", Sjis("ねこ")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
        Sjis("[000001] 猫 [ねこ] /(n) cat/\n[000002] 子猫 [こねこ] /(n) kitten/\n") + Separator + "\n2Records HIT!\n");
}

TEST_F(LookupTest, ErrorsExitWithTwoAndNameTheCause)
{
    const std::string missing = (dir.Path() / "missing").string();
    // The rows give the whole command line rather than use Run, since some need a bad --dict or
    // none. /dev/zero never ends, so the program has to refuse it by its kind; reading it first
    // would keep the test from finishing.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string cause;
    } cases[] = {
        {"missing dictionary", {Lookup, "--dict", missing, "cat"}, missing},
        {"bad limit", {Lookup, "--dict", dictionary, "--limit", "ten", "cat"}, "--limit"},
        {"no keyword", {Lookup, "--dict", dictionary}, "no keyword"},
        {"unknown option", {Lookup, "--colour", "cat"}, "--colour"},
        {"limit beyond 32 bits", {Lookup, "--dict", dictionary, "--limit", "99999999999", "cat"}, "out of range"},
        {"empty dictionary name", {Lookup, "--dict", "", "cat"}, "--dict needs a file name"},
        {"keyword that is no UTF-8", {Lookup, "--dict", dictionary, "\xA4\xCD"}, "not valid UTF-8"},
        {"a lone surrogate", {Lookup, "--dict", dictionary, "\xED\xA0\x80"}, "not valid UTF-8"},
        {"an overlong form", {Lookup, "--dict", dictionary, "\xC1\x81"}, "not valid UTF-8"},
        {"a dictionary that is a device", {Lookup, "--dict", "/dev/zero", "cat"}, "is not a regular file"},
        {"an unknown mode", {Lookup, "--dict", dictionary, "--mode", "fuzzy", "cat"}, "--mode takes exact"},
    };
    // An error has to leave standard output empty, so that a script reading it never takes half an
    // answer for a whole one. The message starts with the program's name and contains the row's
    // cause.
    for (const auto& c : cases) {
        const auto result = RunProcess(c.args);
        EXPECT_EQ(result.status, 2) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.err.rfind("quillmere-lookup: ", 0), 0u) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.cause), std::string::npos) << c.name << ": " << result.err;
    }
}

TEST_F(LookupTest, HelpGoesToStandardOutput)
{
    // Help that was asked for is a result, so it goes to standard output with status 0 and can be
    // piped to a pager; standard error stays empty.
    for (const char* option : {"--help", "-h"}) {
        const auto result = RunProcess({Lookup, option});
        EXPECT_EQ(result.status, 0) << option;
        EXPECT_EQ(result.out.rfind("usage: quillmere-lookup", 0), 0u) << result.out;
        EXPECT_NE(result.out.find("--limit N"), std::string::npos);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(LookupTest, DoubleDashEndsTheOptions)
{
    // This dictionary has no header, so its first line is record 0. Without the "--" before it,
    // "-x" would be an unknown option and "--case" the flag, leaving no keyword.
    dictionary = dir.Write("dict", Euc("-x /(n) a keyword with a dash/\n--case /(n) another/\n"));
    EXPECT_EQ(Run({"--", "-x"}).out, "[000000] -x /(n) a keyword with a dash/\n" + Separator + "\n1Records HIT!\n");
    EXPECT_EQ(Run({"--", "--case"}).out, "[000001] --case /(n) another/\n" + Separator + "\n1Records HIT!\n");
}

TEST_F(LookupTest, AWriteThatFailsIsAnError)
{
    // With sh -c, the arguments after the script become $0 and $1, which passes the paths without
    // quoting them into it. Each write to /dev/full fails for lack of space. Output this short may
    // sit in a buffer until the program ends, so the last flush has to be checked as well as the
    // writes.
    const auto result = RunProcess({"/bin/sh", "-c", "\"$0\" --dict \"$1\" cat > /dev/full", Lookup, dictionary});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("cannot write the results: No space left on device"), std::string::npos) << result.err;
}

TEST_F(LookupTest, TheProgressBarIsDrawnOnlyWhenItChanges)
{
    // 60000 lines make a file large enough for the bar to move through several states.
    std::string big;
    // CR LF line ends: such a file is loaded into the store, under the bar.
    for (int i = 0; i < 60000; ++i) big += "line " + std::to_string(i) + " /(n) filler text for the bar/\r\n";
    dictionary = dir.Write("dict", big);
    // A terminal for stderr, as the bar needs one.
    const auto result
        = RunProcess({"/usr/bin/script", "-qec", "'" + Lookup + "' --dict '" + dictionary + "' xyzzy > /dev/null", "/dev/null"});
    // script runs the command on a pseudo-terminal and passes on what appears there. The command's
    // own standard output goes to /dev/null, so result.out holds what was drawn on standard error.
    // Each bar is cut from "Loading [" up to its percent sign, which makes two drawings of the
    // same state equal strings.
    std::vector<std::string> bars;
    for (std::size_t at = result.out.find("Loading ["); at != std::string::npos; at = result.out.find("Loading [", at + 1))
        bars.push_back(result.out.substr(at, result.out.find('%', at) - at));
    EXPECT_GE(bars.size(), 2u) << result.out;
    EXPECT_LT(bars.size(), 150u) << "when it changes, not at each of the 300 reports";
    // adjacent_find returns the end when no two neighbours are equal, so this fails as soon as a
    // bar is drawn again unchanged.
    EXPECT_EQ(std::adjacent_find(bars.begin(), bars.end()), bars.end()) << "the same bar twice in a row";
}

TEST_F(LookupTest, WhereTellsWhichDictionaryItWouldRead)
{
    // The test climbs the search order from its weakest place to its strongest: the package's
    // file, the user's data folder, then the folder of the program. Each step adds a file and
    // leaves the earlier ones, so each answer shows which place wins.
    const auto program = dir.Path() / "bin" / "quillmere-lookup";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(Lookup, program);
    const std::string home = (dir.Path() / "home").string();
    const std::string data = home + "/.local/share/quillmere/edict";
    // HOME points into the test's folder, and an empty XDG_DATA_HOME counts as unset, so the data
    // folder is .local/share under that HOME and the user's real files have no part in the result.
    const auto where = [&] {
        return RunProcess({"/usr/bin/env", "HOME=" + home, "XDG_DATA_HOME=", program.string(), "--where"}).out;
    };
    // What the first call should say depends on the machine. Without the package's file, the
    // program names the place beside itself, although nothing is there yet.
    const std::string fallback = std::filesystem::exists("/usr/share/edict/edict") ? "/usr/share/edict/edict"
                                                                                   : (program.parent_path() / "edict").string();
    EXPECT_EQ(where(), fallback + "\n") << "the Debian package's file";
    std::filesystem::create_directories(std::filesystem::path(data).parent_path());
    std::filesystem::copy_file(dictionary, data);
    EXPECT_EQ(where(), data + "\n") << "the user's data folder";
    std::filesystem::copy_file(dictionary, program.parent_path() / "edict");
    EXPECT_EQ(where(), (program.parent_path() / "edict").string() + "\n") << "beside the program";
    // The same choice has to hold for a search: kitten is found without any --dict.
    EXPECT_EQ(RunProcess({"/usr/bin/env", "HOME=" + home, program.string(), "kitten"}).status, 0);
}

TEST_F(LookupTest, SearchesTheFileWhereItLiesAsTheStoreWould)
{
    // The same records with LF ends (searched as they are read) and CR LF ends (loaded
    // into the store): the output is the same byte for byte, for every option.
    const std::string records = Euc("　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/\n子猫 [こねこ] /(n) kitten/\n"
                                    "CATV /(n) cable television/\n\x1A"
                                    "cat after the end\n");
    // The text after \x1A stands in a literal of its own because c and a are hexadecimal digits
    // and would be read as part of the escape. Replacing byte by byte is sound, since no multibyte
    // character of EUC-JP contains the byte of a line end.
    std::string crlf;
    for (const char c : records) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string asRead = dir.Write("lf", records);
    const std::string loaded = dir.Write("crlf", crlf);
    for (const std::vector<std::string>& options :
        std::vector<std::vector<std::string>>{{"cat"}, {"--case", "CAT"}, {"--limit", "1", "猫"}, {"--limit", "0", "header"},
            {"ね"}, {"--raw", Sjis("ねこ")}, {"--json", "cat"}, {"--mode", "word", "cat"}, {"--mode", "exact", "--json", "猫"}}) {
        // Only the two ways of reading are compared with each other here; what the output should
        // be is fixed by the other tests. The status is compared too, so a search without hits
        // must agree in both.
        std::vector<std::string> byReading{Lookup, "--dict", asRead}, byLoad{Lookup, "--dict", loaded};
        byReading.insert(byReading.end(), options.begin(), options.end());
        byLoad.insert(byLoad.end(), options.begin(), options.end());
        const auto a = RunProcess(byReading), b = RunProcess(byLoad);
        EXPECT_EQ(a.out, b.out) << options.back();
        EXPECT_EQ(a.status, b.status) << options.back();
    }
}

// Every record reaches the reader as glibc's EUC-JP decoder reads it, in the plain
// lines and in JSON: the characters beyond Shift_JIS (Tōkaidō, café) too.
TEST_F(LookupTest, EveryRecordOfTheRealDictionaryReadsAsIconvReadsIt)
{
    const std::string real = QUILLMERE_REAL_DICTIONARY;
    // The file belongs to the system and not to the tests, so its absence skips the test instead
    // of failing it.
    if (!std::filesystem::exists(real))
        GTEST_SKIP() << "the real dictionary " << real << " is not installed (Debian package edict)";
    const auto expected = SplitLines(*Iconv("UTF-8", "EUC-JP")(ReadFile(real)));
    // A floor on the size, so that a file that is empty or cut short cannot pass by agreeing with
    // itself.
    ASSERT_GT(expected.size(), 100000u);
    // The largest limit the option takes. The default of 200 would cut the list long before its
    // end.
    const std::string all = "2147483647";
    const auto plain = RunProcess({Lookup, "--dict", real, "--limit", all, "/"});
    ASSERT_EQ(plain.status, 0);
    const auto lines = SplitLines(plain.out);
    ASSERT_EQ(lines.size(), expected.size() + 2) << "every record holds a /, and the separator and count follow";
    // ASSERT stops at the first record that differs; EXPECT could print more than 100000 failures
    // for a single mistake in decoding. The number is padded to six digits, so record 7 begins
    // with "[000007] ".
    for (std::size_t i = 0; i < expected.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "[%06zu] ", i);
        ASSERT_EQ(lines[i], number + expected[i]);
    }
    // JSON output has no separator and no count line, so here the number of lines equals the
    // number of records exactly. Each object's text is compared after parsing, which undoes the
    // escapes.
    const auto json = RunProcess({Lookup, "--dict", real, "--limit", all, "--json", "/"});
    const auto objects = SplitLines(json.out);
    ASSERT_EQ(objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(nlohmann::json::parse(objects[i])["text"], expected[i]) << i;
}

TEST_F(LookupTest, KeywordsBeyondShiftJisFindTheirRecords)
{
    // ō, é and 丂 can be written in EUC-JP through JIS X 0212 but have no code in Shift_JIS. A
    // keyword forced through Shift_JIS would lose them and find nothing. The last search checks
    // the ranked path as well.
    dictionary = dir.Write("dict",
        Euc("猫 [ねこ] /(n) cat/\n東海道 [とうかいどう] /(n) Tōkaidō/\nカフェ /(n) café/\n"
            "丂 [こう] /(n) a JIS X 0212 kanji/\n"));
    EXPECT_EQ(Run({"Tōkaidō"}).out, "[000001] 東海道 [とうかいどう] /(n) Tōkaidō/\n" + Separator + "\n1Records HIT!\n");
    EXPECT_EQ(Run({"café"}).out, "[000002] カフェ /(n) café/\n" + Separator + "\n1Records HIT!\n");
    EXPECT_EQ(Run({"--smart", "丂"}).out, "[000003] 丂 [こう] /(n) a JIS X 0212 kanji/\n" + Separator + "\n1Records HIT!\n");
}

TEST_F(LookupTest, SmartRanksAndNotesDeinflections)
{
    dictionary = dir.Write("dict",
        Euc("CATV /(n) cable television/\n子猫 [こねこ] /(n) kitten/\n猫 [ねこ] /(n) cat/(P)/\n"
            "食べる [たべる] /(v1,vt) to eat/(P)/\n"));
    // Romaji is read as kana: neko finds the reading ねこ. 子猫, whose reading only ends with it, is
    // not listed without a mode that allows endings.
    EXPECT_EQ(Run({"--smart", "neko"}).out, "[000002] 猫 [ねこ] /(n) cat/(P)/\n" + Separator + "\n1Records HIT!\n");
    EXPECT_EQ(Run({"--smart", "cat"}).out,
        "[000002] 猫 [ねこ] /(n) cat/(P)/\n[000000] CATV /(n) cable television/\n" + Separator + "\n2Records HIT!\n")
        << "a gloss that is the keyword, then a headword that begins with it";
    // 食べた is not in the dictionary. The search takes it back to 食べる, and the line ends with a note
    // of the form that was typed and the ending removed.
    const auto inflected = Run({"--smart", "食べた"});
    EXPECT_EQ(inflected.status, 0);
    EXPECT_EQ(inflected.out, "[000003] 食べる [たべる] /(v1,vt) to eat/(P)/  ← 食べた: past\n" + Separator + "\n1Records HIT!\n");
    // Without --smart a mode only filters, and the hits stay in file order: record 1 before record
    // 2.
    EXPECT_EQ(Run({"--mode", "suffix", "ねこ"}).out,
        "[000001] 子猫 [こねこ] /(n) kitten/\n[000002] 猫 [ねこ] /(n) cat/(P)/\n" + Separator + "\n2Records HIT!\n");
    EXPECT_EQ(Run({"--mode", "exact", "xyzzy"}).status, 1);
}

TEST_F(LookupTest, SmartSearchWithAModeKeepsWhatTheModeAllows)
{
    dictionary = dir.Write("dict",
        Euc("子猫 [こねこ] /(n) kitten/\n猫 [ねこ] /(n) cat/(P)/\n猫舌 [ねこじた] /(n) cat tongue/\n"
            "食べる [たべる] /(v1,vt) to eat/(P)/\n"));
    // The mode decides what may be listed and --smart the order. With suffix, 猫 in record 1 comes
    // before 子猫 in record 0, because its whole reading is the keyword. Exact drops 猫舌, whose
    // reading only begins with ねこ, yet accepts 食べた, since its dictionary form matches exactly. The
    // two options may come in either order.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--smart", "--mode", "exact", "neko"}, "[000001] 猫 [ねこ] /(n) cat/(P)/\n" + Separator + "\n1Records HIT!\n"},
        {{"--mode", "exact", "--smart", "食べた"},
            "[000003] 食べる [たべる] /(v1,vt) to eat/(P)/  ← 食べた: past\n" + Separator + "\n1Records HIT!\n"},
        {{"--smart", "--mode", "suffix", "ねこ"},
            "[000001] 猫 [ねこ] /(n) cat/(P)/\n[000000] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n2Records HIT!\n"},
        {{"--smart", "--mode", "word", "cat"},
            "[000001] 猫 [ねこ] /(n) cat/(P)/\n[000002] 猫舌 [ねこじた] /(n) cat tongue/\n" + Separator + "\n2Records HIT!\n"},
    };
    for (const auto& c : cases) {
        const auto result = Run(c.args);
        EXPECT_EQ(result.status, 0) << c.args.back() << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.args.back();
    }
}

TEST_F(LookupTest, SplitListsEachWordOfASentence)
{
    dictionary = dir.Write("dict",
        Euc("猫 [ねこ] /(n) cat/(P)/\nが /(prt) subject marker/(P)/\n好き [すき] /(adj-na,n) liked/(P)/\n"
            "食べる [たべる] /(v1,vt) to eat/(P)/\n"));
    // The sentence gives one line a word, in the order of the text. 好き is in the dictionary but
    // not in the sentence, so it stays out, and the full stop gives no line. Each arrow shows the
    // part of the sentence that was matched, with its endings when it was inflected.
    const auto lines = Run({"--split", "猫が食べました。"});
    EXPECT_EQ(lines.status, 0) << lines.err;
    EXPECT_EQ(lines.out,
        "[000000] 猫 [ねこ] /(n) cat/(P)/  ← 猫\n[000001] が /(prt) subject marker/(P)/  ← が\n"
        "[000003] 食べる [たべる] /(v1,vt) to eat/(P)/  ← 食べました: polite past\n"
            + Separator + "\n3Records HIT!\n");
    const auto json = Run({"--split", "--json", "猫が食べました"});
    std::vector<nlohmann::json> words;
    for (const std::string& line : SplitLines(json.out)) words.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[2]["matched"], "食べました") << "how much of the keyword the word covers";
    // The span is a start and a length, counted in characters and not in bytes: 猫 is 0 and が is 1,
    // so 食べました starts at 2 and is 5 long.
    EXPECT_EQ(words[2]["span"], nlohmann::json::array({2, 5})) << "where, in characters";
    EXPECT_EQ(words[2]["form"], "食べる");
    EXPECT_EQ(words[2]["reasons"], nlohmann::json::array({"polite", "past"}));
}

TEST_F(LookupTest, AKeywordOfSpacesListsNothingInEveryMode)
{
    // The empty list of options is the plain search. A keyword of blanks is treated as an empty
    // one: status 1 and no output at all, in each kind of search and in JSON.
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{{}, {"--smart"}, {"--split"},
             {"--mode", "exact"}, {"--mode", "word"}, {"--smart", "--mode", "prefix"}, {"--json", "--smart"}}) {
        for (const char* keyword : {"   ", "\t "}) {
            std::vector<std::string> args = options;
            args.push_back(keyword);
            const auto result = Run(args);
            EXPECT_EQ(result.status, 1) << ::testing::PrintToString(options);
            EXPECT_EQ(result.out, "") << ::testing::PrintToString(options) << ": not even the count";
        }
    }
    // The full-width space divides the two searches. The smart one takes it for a blank and prints
    // nothing. The plain one takes it for a character and finds it at the start of the header, so
    // it ends with status 0.
    const auto wide = Run({"--smart", "　　"});
    EXPECT_EQ(wide.out, "") << "the full-width space is a space to the smart search";
    EXPECT_EQ(Run({"　"}).status, 0) << "the plain search looks for it, as the seed did";
}

TEST_F(LookupTest, ALimitOfZeroRanksAsThePlainSearchLists)
{
    // A limit of 0 means neither "no limit" nor an empty list in every case. The header, record 0,
    // holds EDICT and the ranked search must print what the plain one prints for it; cat first
    // appears in record 1, so nothing is listed. A negative limit gives an empty list for cat as
    // well.
    EXPECT_EQ(Run({"--smart", "--limit", "0", "EDICT"}).out, Run({"--limit", "0", "EDICT"}).out) << "record 0, a hit";
    EXPECT_EQ(Run({"--smart", "--limit", "0", "cat"}).out, Separator + "\n0Records HIT!\n") << "record 0 holds no cat";
    EXPECT_EQ(Run({"--smart", "--limit", "-3", "cat"}).out, Separator + "\n0Records HIT!\n");
}

TEST_F(LookupTest, JsonGivesOneObjectAHit)
{
    dictionary = dir.Write("dict",
        Euc("あの人(P);彼の人 [あのひと] /(pn) he/she/(P)/EntL1000440X/\n"
            "食べる [たべる] /(v1,vt) to eat/(P)/\n子猫 [こねこ] /(n) \"kitten\"\\/\n"));
    // One form with four endings. The reasons are listed from the dictionary form outwards:
    // causative, passive, negative, past.
    const auto result = Run({"--smart", "--json", "食べさせられなかった"});
    EXPECT_EQ(result.status, 0);
    const auto line = nlohmann::json::parse(result.out);
    EXPECT_EQ(line["record"], 1);
    EXPECT_EQ(line["text"], "食べる [たべる] /(v1,vt) to eat/(P)/");
    EXPECT_EQ(line["tier"], "deinflected");
    EXPECT_EQ(line["headwords"], nlohmann::json::array({"食べる"}));
    EXPECT_EQ(line["readings"], nlohmann::json::array({"たべる"}));
    EXPECT_EQ(line["glosses"], nlohmann::json::array({"to eat"}));
    EXPECT_EQ(line["common"], true);
    EXPECT_EQ(line["matched"], "食べる");
    EXPECT_EQ(line["reasons"], nlohmann::json::array({"causative", "passive", "negative", "past"}));
    // How common the word is in text counts where an analyser is installed.
    nlohmann::json because = line["because"];
    const std::int32_t inText = because.value("common in text", 0);
    because.erase("common in text");
    EXPECT_EQ(line["score"], 1035 + inText) << "the ranking's own figure";
    EXPECT_EQ(because, nlohmann::json::parse(R"j({"dictionary form": 950, "more endings": -15, "(P)": 100})j"))
        << "what made the score, part by part";

    // Every mode prints JSON; quotes and backslashes in a record stay whole.
    const auto lines = Run({"--json", "--mode", "anywhere", "の"}).out;
    std::vector<nlohmann::json> objects;
    for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
        objects.push_back(nlohmann::json::parse(lines.substr(start, end - start)));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["headwords"], nlohmann::json::array({"あの人", "彼の人"}));
    EXPECT_EQ(objects[0]["tier"], "anywhere");
    EXPECT_FALSE(objects[0].contains("reasons"));
    // The gloss contains quotes and a backslash. Parsing the output and getting both back shows
    // that they were escaped properly.
    EXPECT_EQ(nlohmann::json::parse(Run({"--json", "--mode", "word", "kitten"}).out)["glosses"],
        nlohmann::json::array({"\"kitten\"\\"}));

    // ゆく(往く) limits that reading to one of the two headwords. The limit is reported under
    // restricted, while いく, which goes with both, is not listed there.
    dictionary = dir.Write("dict", Euc("行く;往く [いく;ゆく(往く)] /(v5k-s) to go/\n"));
    EXPECT_EQ(nlohmann::json::parse(Run({"--json", "--smart", "iku"}).out)["restricted"],
        nlohmann::json::parse(R"({"ゆく": ["往く"]})"))
        << "a reading that belongs to some headwords only says which";
}

// Each --dict after the first is searched too: one list, each line labelled with its
// file and numbered in it, the limit over all, ranked together with --smart.
TEST_F(LookupTest, SeveralDictionariesAreSearchedAsOneListEachLineLabelled)
{
    // The labels are the files' names, padded to the longest: edict gets four spaces and enamdict
    // one, so the numbers line up. Each file counts its own records, and the header of enamdict is
    // its record 0, so its 山田 is 1 while that of edict is 0.
    dictionary = dir.Write("edict", Euc("山田 [やまだ] /(n) mountain rice field/\n田 [た] /(n) rice field/(P)/\n"));
    const std::string names
        = dir.Write("enamdict", Euc("　？？？ /ENAMDICT header/\n山田 [やまだ] /(s) Yamada/\n田中 [たなか] /(s) Tanaka/\n"));
    // Run puts its own --dict in front of this one, so edict is the first dictionary and enamdict
    // the second in each call.
    const auto RunBoth = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--dict", names});
        return Run(args);
    };
    const std::string plain = "edict    [000000] 山田 [やまだ] /(n) mountain rice field/\n"
                              "edict    [000001] 田 [た] /(n) rice field/(P)/\n"
                              "enamdict [000001] 山田 [やまだ] /(s) Yamada/\n"
                              "enamdict [000002] 田中 [たなか] /(s) Tanaka/\n";
    EXPECT_EQ(RunBoth({"田"}).out, plain + Separator + "\n4Records HIT!\n");
    EXPECT_EQ(RunBoth({"--where"}).out, dictionary + "\n" + names + "\n");
    // Cutting plain at its last "enamdict" leaves the first three lines. The limit thus counts
    // over both files together: two hits from edict leave room for one from enamdict.
    EXPECT_EQ(RunBoth({"--limit", "3", "田"}).out, plain.substr(0, plain.rfind("enamdict")) + Separator + "\n3Records HIT!\n");
    // 田 itself comes first, then 田中, which begins with it, then the two that only end with it.
    // Those two score the same, so the order of the dictionaries decides.
    EXPECT_EQ(RunBoth({"--smart", "田"}).out,
        "edict    [000001] 田 [た] /(n) rice field/(P)/\n"
        "enamdict [000002] 田中 [たなか] /(s) Tanaka/\n"
        "edict    [000000] 山田 [やまだ] /(n) mountain rice field/\n"
        "enamdict [000001] 山田 [やまだ] /(s) Yamada/\n"
            + Separator + "\n4Records HIT!\n")
        << "by score; of equal ones, the first dictionary's first";

    // In JSON the label becomes the field "dictionary". The file and record of each object have to
    // follow the ranked order above, not the order of the files.
    std::vector<std::string> files;
    std::vector<int> records;
    const std::string json = RunBoth({"--smart", "--json", "田"}).out;
    for (const std::string& line : SplitLines(json)) {
        const auto object = nlohmann::json::parse(line);
        files.push_back(object["dictionary"]);
        records.push_back(object["record"]);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"edict", "enamdict", "edict", "enamdict"}));
    EXPECT_EQ(records, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_FALSE(nlohmann::json::parse(SplitLines(Run({"--json", "田"}).out)[0]).contains("dictionary")) << "one --dict";

    const std::string batch = dir.Write("keywords", "田\nたなか\nxyzzy\n");
    // The expected text is what single searches print, one after another, so the batch needs no
    // text of its own here. xyzzy adds a separator and a count of zero.
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{{}, {"--smart"}}) {
        std::string expected;
        for (const char* keyword : {"田", "たなか", "xyzzy"}) {
            std::vector<std::string> single = options;
            single.push_back(keyword);
            expected += RunBoth(single).out;
        }
        std::vector<std::string> batched = options;
        batched.insert(batched.end(), {"--batch", batch});
        EXPECT_EQ(RunBoth(batched).out, expected) << "a batch";
    }
}

TEST_F(LookupTest, ADictionaryAfterTheFirstThatCannotBeReadIsNamedAndTheOthersStillSearch)
{
    // A missing path and a folder get different reasons on standard error. The hits are still
    // printed, but the status is 2, so that a script can tell the answer may be incomplete. With
    // one dictionary left, the lines have no label.
    const std::string missing = (dir.Path() / "no-such-dictionary").string();
    const auto result = Run({"--dict", missing, "--dict", dir.Path().string(), "ねこ"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
        "quillmere-lookup: cannot read " + missing
            + " (No such file or directory); searching without it\n"
              "quillmere-lookup: cannot read "
            + dir.Path().string() + " (it is a folder); searching without it\n");
    EXPECT_EQ(result.out, "[000001] 猫 [ねこ] /(n) cat/\n[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n2Records HIT!\n")
        << "the first dictionary's lines as they are alone";
}

// A file that can be opened but is no dictionary file: a device that never ends, a
// FIFO that no one writes to. Whatever the search (one that stops before reaching it,
// one that fills the list, a ranked one), it is named and left out before any search.
TEST_F(LookupTest, ADictionaryAfterTheFirstThatIsNoRegularFileIsNamedAndLeftOut)
{
    // Opening a FIFO for reading normally waits for a writer, and here none comes. A program that
    // opened it before looking at its kind would hang.
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string lines = "[000001] 猫 [ねこ] /(n) cat/\n[000002] 子猫 [こねこ] /(n) kitten/\n";
    for (const std::string& other : {std::string("/dev/zero"), fifo})
        for (const std::vector<std::string>& options :
            std::vector<std::vector<std::string>>{{"--limit", "1"}, {"--limit", "100"}, {"--smart"}}) {
            // Run supplies the good dictionary, and this one comes second. The three searches stop
            // early, could take more than there is, and rank; each must give the same message.
            std::vector<std::string> args{"--dict", other};
            args.insert(args.end(), options.begin(), options.end());
            args.push_back("ねこ");
            const auto result = Run(args);
            SCOPED_TRACE(other + " " + options[0]);
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(
                result.err, "quillmere-lookup: cannot read " + other + " (it is not a regular file); searching without it\n");
            // The size is checked first because {"--smart"} has no second element. With a limit of
            // 1 the expected text is the first line with its line end and a count of 1; otherwise
            // it is both lines and a count of 2.
            const bool one = options.size() == 2 && options[1] == "1";
            EXPECT_EQ(result.out,
                (one ? lines.substr(0, lines.find('\n') + 1) : lines) + Separator + "\n" + (one ? "1" : "2") + "Records HIT!\n");
        }
}

// The same file named twice (or by another path) is searched once: its hits are not
// listed twice, nor the limit spent on them.
TEST_F(LookupTest, AFileGivenTwiceIsSearchedOnce)
{
    const std::string alone = Run({"ねこ"}).out;
    // The second path has an extra "." in it, so comparing the texts of the paths would not find
    // the repeat. The output equals that of one dictionary, which also means that the lines have
    // no labels.
    for (const std::string& again : {dictionary, (dir.Path() / "." / "dict").string()}) {
        const auto result = Run({"--dict", again, "ねこ"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, alone) << again;
    }
}

TEST_F(LookupTest, ASmartSearchSavesTheIndexOnceAndTheNextReadsItBack)
{
    const std::vector<std::string> search{"--smart", "--json", "cat"};
    // The first run finds no index, builds one and saves it. The JSON includes scores, so
    // comparing it with the next run shows that the index read back ranks exactly as the fresh one
    // did.
    const auto first = Run(search);
    EXPECT_EQ(first.status, 0) << first.err;
    const auto saved = SavedIndexes(lookup.parent_path());
    ASSERT_EQ(saved.size(), 1u) << "beside the portable program";
    EXPECT_TRUE(saved[0].filename().string().starts_with("dict-"));
    // The inode number tells whether the file is still the same one: a save that puts a new file
    // in its place shows as another number.
    struct stat before {};
    ASSERT_EQ(::stat(saved[0].c_str(), &before), 0);

    const auto second = Run(search);
    EXPECT_EQ(second.out, first.out);
    struct stat after {};
    ASSERT_EQ(::stat(saved[0].c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "read back, not built and saved again";

    // A new edition of the dictionary is searched as it is, with an index of its own.
    std::ofstream(dictionary, std::ios::app) << Euc("黒猫 [くろねこ] /(n) black cat/\n");
    // The dictionary had records 0 to 3, so the appended one is 4. An index of the old contents
    // could not know it, so finding it shows that the saved index was not taken for the new
    // edition.
    const auto changed = Run({"--smart", "black cat"});
    EXPECT_EQ(changed.out, "[000004] 黒猫 [くろねこ] /(n) black cat/\n" + Separator + "\n1Records HIT!\n");
    const auto now = SavedIndexes(lookup.parent_path());
    ASSERT_EQ(now.size(), 1u) << "the older edition's index removed";
    // The index of the changed file has another name, so an index that no longer fits is not
    // picked up by its name. The search that follows runs with the new one in place and has to
    // give the same answer.
    EXPECT_NE(now[0], saved[0]);
    EXPECT_EQ(Run({"--smart", "black cat"}).out, changed.out);
}

TEST_F(LookupTest, AReadOnlyCacheFolderStillSearches)
{
    // Installed: the program's folder is not writable, so the index goes to the cache
    // folder, which is read-only too.
    const auto cache = dir.Path() / "cache";
    // The cache folder is made beforehand, so that it is its mode that stops the save and not its
    // absence.
    std::filesystem::create_directories(cache / "quillmere");
    // Mode 0555 allows listing and entering but no new files. Root writes regardless of it, so the
    // test needs an ordinary user. Both modes are put back straight after the run, before the
    // results are looked at, because files in a folder without write permission cannot be removed.
    ASSERT_EQ(::chmod((cache / "quillmere").c_str(), 0555), 0);
    ASSERT_EQ(::chmod(lookup.parent_path().c_str(), 0555), 0);
    const auto result = RunProcess(
        {"/usr/bin/env", "XDG_CACHE_HOME=" + cache.string(), lookup.string(), "--dict", dictionary, "--smart", "kitten"});
    ::chmod(lookup.parent_path().c_str(), 0755);
    ::chmod((cache / "quillmere").c_str(), 0755);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n1Records HIT!\n");
    // A save that fails is not reported and does not change the status: the index only saves time,
    // and the answer is complete without it.
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(std::filesystem::is_empty(cache / "quillmere")) << "nothing saved";
    EXPECT_TRUE(SavedIndexes(lookup.parent_path()).empty());
}

// A batch answers each keyword as a search of it alone would, in turn.
TEST_F(LookupTest, ABatchAnswersAsSearchesOfEachKeywordWould)
{
    // The list mixes keywords with two hits, one hit and none, and one whose hits depend on
    // --case, so that each set of options gives different answers along the list.
    const std::vector<std::string> keywords{"ねこ", "CAT", "kitten", "xyzzy", "猫", "television"};
    std::string input;
    for (const std::string& keyword : keywords) input += keyword + "\n";
    const std::string batch = dir.Write("keywords", input);
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
             {}, {"--smart"}, {"--case"}, {"--limit", "1"}, {"--mode", "word"}, {"--smart", "--limit", "1"}}) {
        // Each keyword is searched alone with the same options and the outputs are joined. The
        // limit therefore has to apply to each keyword afresh: one limit spent over the whole
        // batch would leave the later ones without hits.
        std::string expected;
        for (const std::string& keyword : keywords) {
            std::vector<std::string> single = options;
            single.push_back(keyword);
            expected += Run(single).out;
        }
        std::vector<std::string> batched = options;
        batched.insert(batched.end(), {"--batch", batch});
        const auto result = Run(batched);
        EXPECT_EQ(result.out, expected) << (options.empty() ? "plain" : options[0]);
        // xyzzy finds nothing, but one keyword with a hit is enough for status 0.
        EXPECT_EQ(result.status, 0);
    }
}

TEST_F(LookupTest, ABatchAnswersEveryLineAndExitsAsTheHelpSays)
{
    // An empty line, one that is no UTF-8, a line of a megabyte, CR LF, and a last
    // line without a line end.
    const std::string huge(1 << 20, 'q');
    const std::string input = "ねこ\n\n\xFF\xFE\n" + huge + "\n子猫\r\nkitten";
    // Without a file name, --batch reads standard input, which RunProcess fills from its second
    // argument.
    const auto text = RunProcess({lookup.string(), "--dict", dictionary, "--batch"}, input);
    EXPECT_EQ(text.status, 2) << "a line that is no UTF-8 is an error";
    EXPECT_EQ(text.err, "quillmere-lookup: line 3: the keyword is not valid UTF-8 (--raw takes Shift_JIS bytes)\n");
    const std::string none = Separator + "\n0Records HIT!\n";
    // Three empty answers follow the first: for the empty line, the invalid one and the huge one.
    // An empty line in a batch does print a separator and a count, unlike an empty keyword on the
    // command line, so that answers and lines can still be matched up. The CR after 子猫 is not part
    // of the keyword, and kitten counts without a line end.
    EXPECT_EQ(text.out,
        "[000001] 猫 [ねこ] /(n) cat/\n[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n2Records HIT!\n" + none + none
            + none + "[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n1Records HIT!\n"
            + "[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n1Records HIT!\n");

    const auto json = RunProcess({lookup.string(), "--dict", dictionary, "--smart", "--json", "--batch", "-"}, input);
    EXPECT_EQ(json.status, 2);
    std::vector<nlohmann::json> answers;
    std::vector<std::string> hitQueries;
    // The output mixes two kinds of object: one for each hit, with "record", and one for each line
    // of input, with "count". Both carry the query, so a reader can tell where an answer belongs.
    for (const std::string& line : SplitLines(json.out)) {
        const auto object = nlohmann::json::parse(line);
        if (object.contains("count")) answers.push_back(object);
        if (object.contains("record")) hitQueries.push_back(object["query"]);
    }
    EXPECT_EQ(hitQueries, (std::vector<std::string>{"ねこ", "ねこ", "子猫", "kitten"})) << "each hit names its keyword";
    ASSERT_EQ(answers.size(), 6u) << "one answer a line";
    // The invalid line comes back with U+FFFD for each of its two bytes, since JSON has to be
    // valid UTF-8. It is the third line, index 2, and the only answer with an error.
    const std::vector<std::string> queries{"ねこ", "", "\xEF\xBF\xBD\xEF\xBF\xBD", huge, "子猫", "kitten"};
    const std::vector<int> counts{2, 0, 0, 0, 1, 1};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i]["query"], queries[i]) << i;
        EXPECT_EQ(answers[i]["count"], counts[i]) << i;
        EXPECT_EQ(answers[i].contains("error"), i == 2) << i;
    }

    // With no invalid line, the status depends on hits alone: one in the whole batch makes it 0,
    // none makes it 1. Empty input holds no keyword and so has no hit either.
    const struct {
        const char* name;
        std::string input;
        int status;
    } statuses[] = {
        {"every keyword found", "ねこ\nkitten\n", 0},
        {"one of them found", "xyzzy\nkitten\n", 0},
        {"none found", "xyzzy\n\n", 1},
        {"no keyword at all", "", 1},
    };
    for (const auto& c : statuses)
        EXPECT_EQ(RunProcess({lookup.string(), "--dict", dictionary, "--batch"}, c.input).status, c.status) << c.name;
}

TEST_F(LookupTest, AKeywordFileThatCannotBeReadIsAnError)
{
    // The keywords are what the run is about, so without them it ends with status 2 and no answer.
    // That differs from a further dictionary that cannot be read, which is left out while the
    // search goes on.
    const std::string missing = (dir.Path() / "none").string();
    const auto result = Run({"--batch", missing});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quillmere-lookup: cannot read the keywords in \"" + missing + "\": No such file or directory\n");
}

TEST_F(LookupTest, ReadsStandardInputForADash)
{
    // Here standard input is a redirected file with LF ends. The second run below reads a pipe,
    // which has no size to ask for and cannot be rewound, with CR LF ends. The CR must not reach
    // the output, and kitten is record 1 because the line "a" is record 0.
    const auto result = RunProcess({"/bin/sh", "-c", "\"$0\" --dict - kitten < \"$1\"", Lookup, dictionary});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n1Records HIT!\n");
    const auto piped = RunProcess({"/bin/sh", "-c", "printf 'a\\r\\nkitten\\r\\n' | \"$0\" --dict - kitten", Lookup});
    EXPECT_EQ(piped.out, "[000001] kitten\n" + Separator + "\n1Records HIT!\n") << piped.err;
}

TEST_F(LookupTest, ReadsTheDictionaryBesideTheProgramByDefault)
{
    // The copy stands beside a file named edict, and no --dict is given, so the dictionary can
    // only come from the search beside the program.
    const auto program = dir.Path() / "quillmere-lookup";
    std::filesystem::copy_file(Lookup, program);
    std::filesystem::copy_file(dictionary, dir.Path() / "edict");
    const auto result = RunProcess({program.string(), "kitten"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n1Records HIT!\n");
}

// --kanji: each kanji of the text as KANJIDIC gives it, in order and once.
TEST_F(LookupTest, KanjiPrintsEachKanjiOfTheText)
{
    // The comment line at the top must not be taken for a kanji. The readings after T1 are those
    // used in names and are printed as nanori, apart from the kun readings before it. The second
    // entry lacks grade, frequency and JLPT level.
    const std::string kanjidic = dir.Write("kanjidic",
        Euc("# KANJIDIC/\n子 3B52 U5b50 B39 G1 S3 F72 J4 N1264 シ ス こ -こ T1 い ねっ {child} {sign of the rat}\n"
            "禾 3253 U79be B115 S5 カ いね {two-branch tree radical}\n"));
    // 子 stands in the text twice and is printed once, at its first place. What the file does not
    // give is left out of the line, and a blank line separates the entries without following the
    // last one.
    const auto text = RunProcess({Lookup, "--dict", kanjidic, "--kanji", "子猫の子😀禾"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
        "子  3 strokes · grade 1 · JLPT 4 · frequency 72 · radical 39\n"
        "    on: シ, ス\n"
        "    kun: こ, -こ\n"
        "    nanori: い, ねっ\n"
        "    meanings: child, sign of the rat\n"
        "\n"
        "禾  5 strokes · radical 115\n"
        "    on: カ\n"
        "    kun: いね\n"
        "    meanings: two-branch tree radical\n")
        << "猫 is not in this file; の and 😀 are no kanji";

    // 禾 comes first in the text and second in the file, so this also shows that the order is that
    // of the text. In JSON a missing grade or level is null instead of being left out, so each
    // object has the same fields.
    const auto json = RunProcess({Lookup, "--dict", kanjidic, "--kanji", "--json", "禾子"});
    const auto lines = SplitLines(json.out);
    ASSERT_EQ(lines.size(), 2u) << json.out;
    const auto grain = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(grain["kanji"], "禾");
    EXPECT_EQ(grain["kun"], nlohmann::json::array({"いね"}));
    EXPECT_EQ(grain["strokes"], 5);
    EXPECT_TRUE(grain["grade"].is_null());
    EXPECT_TRUE(grain["jlpt"].is_null());
    EXPECT_EQ(nlohmann::json::parse(lines[1])["nanori"], nlohmann::json::array({"い", "ねっ"}));

    // Text without kanji is a search without hits: status 1 and no output, not even a separator or
    // a count. A file that is missing is an error with status 2.
    const auto none = RunProcess({Lookup, "--dict", kanjidic, "--kanji", "ねこ"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    const auto missing = RunProcess({Lookup, "--dict", (dir.Path() / "none").string(), "--kanji", "子"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none"), std::string::npos) << missing.err;
}

TEST_F(LookupTest, KanjiFromTheRealKanjidic)
{
    const std::string real = "/usr/share/edict/kanjidic";
    if (!std::filesystem::exists(real)) GTEST_SKIP() << real << " is not installed (Debian package kanjidic)";
    const auto result = RunProcess({Lookup, "--dict", real, "--kanji", "猫犬"});
    EXPECT_EQ(result.status, 0);
    // The first entry ends at the blank line, and only that part is compared in full. For the
    // second, its place after the blank line and its strokes are enough.
    EXPECT_EQ(result.out.substr(0, result.out.find("\n\n")),
        "猫  11 strokes · grade 8 · JLPT 2 · frequency 1702 · radical 94\n    on: ビョウ\n    kun: ねこ\n    meanings: cat");
    EXPECT_NE(result.out.find("\n\n犬  4 strokes"), std::string::npos) << result.out;
}

// --words reads the list of the window beside the program; --where says which file.
TEST_F(LookupTest, WordsPrintsTheWindowsWordList)
{
    // The program gets a folder of its own because it looks for words.tsv beside itself.
    const auto program = dir.Path() / "bin" / "quillmere-lookup";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(Lookup, program);
    const std::string list = (program.parent_path() / "words.tsv").string();
    // --where gives the path although the file does not exist yet, so a user can learn where the
    // list is going to be.
    EXPECT_EQ(RunProcess({program.string(), "--words", "--where"}).out, list + "\n");

    const auto empty = RunProcess({program.string(), "--words"});
    EXPECT_EQ(empty.status, 1) << "no list yet";
    EXPECT_EQ(empty.out, "");
    EXPECT_NE(empty.err.find("no word list yet (" + list + ")"), std::string::npos) << empty.err;

    // The columns are headword, reading, glosses, dictionary, record, keyword and date. The second
    // row has no reading and no keyword, so its line has no brackets and no gap in the note. The
    // third breaks off after two columns: the missing ones count as empty and the record as 0,
    // which leaves "( 0)".
    dir.Write("bin/words.tsv",
        "# the header\n猫\tねこ\tcat/pussy\tedict\t1\tneko\t2025-01-02\nねこ\t\tcat\tedict\t7\t\t2025-01-03\n"
        "bad\xFF\tx\n");
    const auto text = RunProcess({program.string(), "--words"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
        "猫 [ねこ] /cat/pussy/  (edict 1, neko, 2025-01-02)\n"
        "ねこ /cat/  (edict 7, 2025-01-03)\n"
        "bad\uFFFD [x] /  ( 0)\n")
        << "a byte that is no UTF-8, edited in by hand, never reaches the terminal as it is";
    // JSON gives the glosses as a list split at the slash and the record as a number. The damaged
    // headword has its U+FFFD here too, as raw bytes would make the line invalid JSON.
    const auto json = RunProcess({program.string(), "--words", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const auto lines = SplitLines(json.out);
    ASSERT_EQ(lines.size(), 3u);
    const auto cat = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(cat["headword"], "猫");
    EXPECT_EQ(cat["reading"], "ねこ");
    EXPECT_EQ(cat["glosses"], nlohmann::json::array({"cat", "pussy"}));
    EXPECT_EQ(cat["dictionary"], "edict");
    EXPECT_EQ(cat["record"], 1);
    EXPECT_EQ(cat["keyword"], "neko");
    EXPECT_EQ(cat["date"], "2025-01-02");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["headword"], "bad\uFFFD");
}

// --words --export writes what the window's FILE > EXPORT WORD LIST writes, in the
// format the name ends with.
TEST_F(LookupTest, WordsExportAsTheNameEnds)
{
    const auto program = dir.Path() / "quillmere-lookup";
    std::filesystem::copy_file(Lookup, program);
    // This row has two more columns than those of the test above: the tags of the glosses and the
    // mark P. They return in the export, as (n) and (uk) before the glosses they belong to and (P)
    // at the end.
    dir.Write("words.tsv", "# list\n猫\tねこ\tcat/bottom\tedict\t1\tneko\t2025-01-02\t1:n|1:uk\tP\n");
    // One list in three formats, chosen by the ending alone. An .apkg is a zip archive, which
    // begins with PK; its other bytes are not fixed, so only the start of each file is compared.
    for (const auto& [name, starts] :
        {std::pair<std::string, std::string>{"cards.tsv", "猫\tねこ\t1. (n) cat 2. (uk) bottom (P)\tedict 1\n"},
            {"cards.txt", "#separator:tab\n#html:false\n#tags column:4\n猫\tねこ\t1. (n) cat 2. (uk) bottom (P)\tedict\n"},
            {"deck.apkg", "PK"}}) {
        const auto result = RunProcess({program.string(), "--words", "--export", (dir.Path() / name).string()});
        EXPECT_EQ(result.status, 0) << result.err;
        // The confirmation goes to standard error, which keeps standard output free.
        EXPECT_NE(result.err.find("1 words exported to"), std::string::npos) << result.err;
        EXPECT_TRUE(dir.Read(name).starts_with(starts)) << name << ": " << dir.Read(name);
    }
}

// The settings are the window's: the companion never writes them, whatever it is asked.
// The one file it may leave is a dictionary's saved index, in the cache folder (here,
// beside the portable program).
TEST_F(LookupTest, NeverWritesSettings)
{
    const auto program = dir.Path() / "quillmere-lookup";
    std::filesystem::copy_file(Lookup, program);
    std::filesystem::copy_file(dictionary, dir.Path() / "edict");
    // The home folder starts empty inside the test's folder, so a settings file written there
    // would be seen by the listing below.
    std::filesystem::create_directory(dir.Path() / "home");
    // Lists each path under the test's folder except saved indexes. A directory is read in no
    // fixed order, so the names are sorted to make two listings comparable. Names are compared,
    // not contents.
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
            if (entry.path().extension() != ".index") names.push_back(entry.path());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = files();
    for (const std::vector<std::string>& args : {std::vector<std::string>{"kitten"}, {"--smart", "neko"}, {"--where"}}) {
        // HOME leads into the watched folder, and the empty XDG variables count as unset, so the
        // default places for settings and data lie under it. A stray write would change the
        // listing instead of landing in the user's real home.
        std::vector<std::string> command
            = {"/usr/bin/env", "HOME=" + (dir.Path() / "home").string(), "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", program.string()};
        command.insert(command.end(), args.begin(), args.end());
        const auto result = RunProcess(command);
        EXPECT_EQ(result.status, 0) << args[0] << ": " << result.err;
    }
    EXPECT_EQ(files(), before);
}

} // namespace
