// The keyword history kept between runs: newest first, each keyword once, at most
// a hundred, and keywords that span lines kept whole.
#include "core/app/keyword_history.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Saves keyword lists to a history file and reads them back, checking the text on disk as well as
// the result. The file holds one keyword a line, so line breaks and backslashes are escaped.
TEST(KeywordHistory, SavesAndReadsBackNewestFirst)
{
    TempDir dir;
    const std::string file = (dir.Path() / "history.txt").string();
    EXPECT_TRUE(ReadKeywordHistory(file).empty()) << "no file";
    // A real line break becomes \n in the file. The backslash and letter n at the end of the third
    // keyword become \\n, so they do not come back as a line break. The empty keyword is an empty
    // line, and the second ねこ is dropped.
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
    // The list runs from 1000 to 1149, newest first, so the cut removes the old end and 1099 is
    // the last one kept.
    for (int i = 0; i < 150; ++i) keywords.push_back(std::to_string(1000 + i));
    const std::string file = (dir.Path() / "history.txt").string();
    SaveKeywordHistory(file, keywords);
    const auto kept = ReadKeywordHistory(file);
    ASSERT_EQ(kept.size(), MostKeptKeywords);
    EXPECT_EQ(kept.front(), "1000");
    EXPECT_EQ(kept.back(), "1099");

    std::string written;
    // These 120 lines never went through a save, so the limit has to hold on reading too.
    for (int i = 0; i < 120; ++i) written += std::to_string(i) + "\n";
    EXPECT_EQ(ReadKeywordHistory(dir.Write("long.txt", written)).size(), MostKeptKeywords) << "a file edited by hand";
}

TEST(KeywordHistory, AFileThatCannotBeWrittenSaysWhy)
{
    TempDir dir;
    const std::string file = (dir.Path() / "missing-folder" / "history.txt").string();
    try {
        SaveKeywordHistory(file, {"ねこ"});
        FAIL() << "no folder to write in";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

} // namespace
