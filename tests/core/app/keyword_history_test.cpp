// The keyword history kept between runs: newest first, each keyword once, at most
// a hundred, and keywords that span lines kept whole.
#include "core/app/keyword_history.h"

#include "core/os/system_calls.h"
#include "tests/support/scoped_value.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The total is kept outside the function because a replacement in the system-call table has no
// other place for it. It is never reset by itself, so each case sets it to zero.
std::size_t BytesRead = 0;

ssize_t CountedRead(int file, void* buffer, size_t size)
{
    const ssize_t got = ::read(file, buffer, size);
    // Zero means the end of the file and -1 a failure. Cast to an unsigned type, -1 would become a
    // huge count.
    if (got > 0) BytesRead += static_cast<std::size_t>(got);
    return got;
}

// Keywords as a failure prints them: one of a megabyte as its first byte and length.
std::vector<std::string> Shown(const std::vector<std::string>& keywords)
{
    // "cat" stays as it is, while forty times x becomes "x*40". Long keywords with the same first
    // byte and length therefore compare as equal.
    std::vector<std::string> shown;
    for (const std::string& keyword : keywords)
        shown.push_back(keyword.size() <= 16 ? keyword : keyword.substr(0, 1) + "*" + std::to_string(keyword.size()));
    return shown;
}

TEST(KeywordHistory, SavesAndReadsBackNewestFirst)
{
    TempDir dir;
    const std::string file = (dir.Path() / "history.txt").string();
    EXPECT_TRUE(ReadKeywordHistory(file).empty()) << "no file";
    // The list mixes a real line break with a backslash followed by the letter n. Doubling the
    // backslash in the file keeps the two apart when read back. An empty keyword is kept too, as
    // an empty line.
    const std::vector<std::string> keywords{"ねこ", "two\nlines", "back\\slash\\n", "", "cat", "ねこ", "CR\r"};
    SaveKeywordHistory(file, keywords);
    EXPECT_EQ(dir.Read("history.txt"), "ねこ\ntwo\\nlines\nback\\\\slash\\\\n\n\ncat\nCR\\r\n");
    EXPECT_EQ(ReadKeywordHistory(file), (std::vector<std::string>{"ねこ", "two\nlines", "back\\slash\\n", "", "cat", "CR\r"}))
        << "a repeated keyword is kept where it is newest";
}

TEST(KeywordHistory, KeepsAHundredAtMost)
{
    TempDir dir;
    std::vector<std::string> keywords;
    // The front of the list is the newest, so 1000 to 1099 stay and the last fifty are dropped.
    for (int i = 0; i < 150; ++i) keywords.push_back(std::to_string(1000 + i));
    const std::string file = (dir.Path() / "history.txt").string();
    SaveKeywordHistory(file, keywords);
    const auto kept = ReadKeywordHistory(file);
    ASSERT_EQ(kept.size(), MostKeptKeywords);
    EXPECT_EQ(kept.front(), "1000");
    EXPECT_EQ(kept.back(), "1099");

    // The limit has to hold in reading as well, since these 120 lines never went through a save.
    std::string written;
    for (int i = 0; i < 120; ++i) written += std::to_string(i) + "\n";
    EXPECT_EQ(ReadKeywordHistory(dir.Write("long.txt", written)).size(), MostKeptKeywords) << "a file edited by hand";
}

// A file grown to many megabytes (by hand, or by another program) costs its first
// MostKeptBytes at start and no more; a keyword cut by that limit is not kept in part.
TEST(KeywordHistory, ReadsOnlyTheStartOfALargeFile)
{
    const std::string many(4 * MostKeptBytes, 'd');
    // In the second row "cat" and its line end take 4 bytes, and the y line with its own takes
    // MostKeptBytes - 4, which fills the limit exactly. One more byte would lose that keyword.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> kept;
    } cases[] = {
        {"a line cut by the limit", "cat\n" + std::string(MostKeptBytes, 'x') + "\ndog\n" + many, {"cat"}},
        {"a line that ends at the limit", "cat\n" + std::string(MostKeptBytes - 5, 'y') + "\ndog\n" + many,
            {"cat", std::string(MostKeptBytes - 5, 'y')}},
        {"one line longer than the limit", many, {}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string file = dir.Write("history.txt", c.text);
        BytesRead = 0;
        const ScopedValue counted(SystemCalls.read, &CountedRead);
        EXPECT_EQ(Shown(ReadKeywordHistory(file)), Shown(c.kept)) << c.name;
        // The one extra byte is enough to tell a file that ends at the limit from one that goes
        // on.
        EXPECT_LE(BytesRead, MostKeptBytes + 1) << c.name;
    }
}

TEST(KeywordHistory, SavesNoMoreThanItReads)
{
    TempDir dir;
    const std::string file = (dir.Path() / "history.txt").string();
    // The long keyword is skipped and does not end the list, so "dog" after it is still saved.
    SaveKeywordHistory(file, {"cat", std::string(MostKeptBytes, 'x'), "dog"});
    EXPECT_EQ(Shown({dir.Read("history.txt")}), Shown({"cat\ndog\n"})) << "a keyword too long for the file is left out";
    EXPECT_EQ(Shown(ReadKeywordHistory(file)), (std::vector<std::string>{"cat", "dog"}));
}

TEST(KeywordHistory, AFileThatCannotBeWrittenSaysWhy)
{
    TempDir dir;
    // The save does not create the missing folder; the system's own reason has to reach the
    // message.
    const std::string file = (dir.Path() / "missing-folder" / "history.txt").string();
    try {
        SaveKeywordHistory(file, {"ねこ"});
        FAIL() << "no folder to write in";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

} // namespace
