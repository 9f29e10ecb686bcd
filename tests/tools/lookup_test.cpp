// quillmere-lookup as a user runs it: the result lines, the options, the exit status
// and the one-line error messages.
#include "tests/support/encodings.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string Lookup = QUILLMERE_LOOKUP;
const std::string Separator(100, '=');

class LookupTest : public ::testing::Test {
protected:
    LookupTest()
    {
        dictionary = dir.Write("dict",
            Euc("　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/\n子猫 [こねこ] /(n) kitten/\n"
                "CATV /(n) cable television/\n"));
    }
    ProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {Lookup, "--dict", dictionary});
        return RunProcess(args);
    }

    TempDir dir;
    std::string dictionary;
};

TEST_F(LookupTest, PrintsTheResultLinesInUtf8)
{
    const auto result = Run({"ねこ"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        result.out, "[000001] 猫 [ねこ] /(n) cat/\n[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n2Records HIT!\n");
    EXPECT_EQ(result.err, "") << "no progress bar when stderr is no terminal";
}

TEST_F(LookupTest, OptionsSelectCaseAndLimit)
{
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
    const auto result = Run({"--raw", Sjis("ねこ")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
        Sjis("[000001] 猫 [ねこ] /(n) cat/\n[000002] 子猫 [こねこ] /(n) kitten/\n") + Separator + "\n2Records HIT!\n");
}

TEST_F(LookupTest, ErrorsExitWithTwoAndNameTheCause)
{
    const std::string missing = (dir.Path() / "missing").string();
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string cause;
    } cases[] = {
        {"missing dictionary", {Lookup, "--dict", missing, "cat"}, missing},
        {"keyword Shift_JIS cannot write", {Lookup, "--dict", dictionary, "😀"}, "cannot be written in Shift_JIS"},
        {"bad limit", {Lookup, "--dict", dictionary, "--limit", "ten", "cat"}, "--limit"},
        {"no keyword", {Lookup, "--dict", dictionary}, "no keyword"},
        {"unknown option", {Lookup, "--colour", "cat"}, "--colour"},
    };
    for (const auto& c : cases) {
        const auto result = RunProcess(c.args);
        EXPECT_EQ(result.status, 2) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.err.rfind("quillmere-lookup: ", 0), 0u) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.cause), std::string::npos) << c.name << ": " << result.err;
    }
}

TEST_F(LookupTest, ReadsTheDictionaryBesideTheProgramByDefault)
{
    const auto program = dir.Path() / "quillmere-lookup";
    std::filesystem::copy_file(Lookup, program);
    std::filesystem::copy_file(dictionary, dir.Path() / "edict");
    const auto result = RunProcess({program.string(), "kitten"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "[000002] 子猫 [こねこ] /(n) kitten/\n" + Separator + "\n1Records HIT!\n");
}

} // namespace
