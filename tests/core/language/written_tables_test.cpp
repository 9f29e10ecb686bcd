// Accents and furigana against tables a teacher of Japanese wrote apart from this
// code, as a learner's accent dictionary gives them (data/accent_cases.tsv: word,
// reading, nucleus/morae, group, note; data/furigana_cases.tsv: word, reading, the
// furigana as word[reading]). The analyser's dictionary (naist-jdic) is not an accent
// dictionary, and a few of its accents differ: the tables must agree for 95 % of their
// rows, and every row that does not is named.
#include "core/language/entry_accent.h"
#include "core/language/furigana.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::vector<std::vector<std::string>> Rows(const std::string& name)
{
    std::ifstream file(std::string(QUILLMERE_TEST_DATA) + "/core/language/data/" + name);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string field; std::getline(cells, field, '\t');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

std::string Shown(const std::vector<FuriganaPart>& parts)
{
    std::string shown;
    for (const FuriganaPart& part : parts) shown += part.reading.empty() ? part.text : part.text + "[" + part.reading + "]";
    return shown;
}

constexpr double Agreement = 0.95;

TEST(WrittenTables, AccentsAgreeWithTheAccentDictionary)
{
    TempDir work;
    const auto analyser = JapaneseAnalyser::Open(KnownAnalyserDictionaries(), work.Path().string());
    ASSERT_TRUE(analyser && analyser->DictionaryName() == "naist-jdic");
    const auto rows = Rows("accent_cases.tsv");
    ASSERT_GE(rows.size(), 60u);
    std::size_t right = 0;
    std::string wrong;
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 3u);
        const auto accent = EntryAccent(*analyser, row[0], row[1]);
        const std::string given = accent ? std::to_string(accent->nucleus) + "/" + std::to_string(accent->morae) : "none";
        if (given == row[2])
            ++right;
        else
            wrong += "\n  " + row[0] + " " + row[1] + ": " + given + ", the table " + row[2];
    }
    std::printf("accents: %zu of %zu agree%s\n", right, rows.size(), wrong.c_str());
    EXPECT_GE(static_cast<double>(right), Agreement * static_cast<double>(rows.size())) << wrong;
}

TEST(WrittenTables, FuriganaStandsOverTheRightCharacters)
{
    const auto rows = Rows("furigana_cases.tsv");
    ASSERT_GE(rows.size(), 100u);
    std::size_t right = 0;
    std::string wrong;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const std::string shown = Shown(Furigana(row[0], row[1]));
        if (shown == row[2])
            ++right;
        else
            wrong += "\n  " + row[0] + ": " + shown + ", the table " + row[2];
    }
    std::printf("furigana: %zu of %zu agree%s\n", right, rows.size(), wrong.c_str());
    EXPECT_GE(static_cast<double>(right), Agreement * static_cast<double>(rows.size())) << wrong;
}

} // namespace
