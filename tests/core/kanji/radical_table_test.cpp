// RADKFILE: the parts and their kanji, the placeholders the file stands in for parts,
// the kanji holding several parts, and each kanji's parts turned round; then the real
// file of the Debian package, every kanji of it reachable by its own parts.
#include "core/kanji/radical_table.h"

#include "core/encoding/utf8_characters.h"
#include "tests/support/encodings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Three parts, one the file stands 犯 in for, with a JIS X 0212 code after the count,
// kanji over two lines, a repeated kanji and a CR LF end.
const std::string Fixture = "# RADKFILE\n#\n"
                            "$ 田 5\n猫描\n画\n"
                            "$ 犯 3 4A6D\r\n猫猫狙\n"
                            "$ 艾 3\n猫描苗\n";

std::string Kanji(const std::vector<char32_t>& codes)
{
    std::string text;
    for (const char32_t code : codes) AppendUtf8(code, text);
    return text;
}

TEST(RadicalTable, ReadsThePartsAndTurnsThemRound)
{
    const RadicalTable table(Euc(Fixture));
    ASSERT_EQ(table.Radicals().size(), 3u);
    const Radical& dog = table.Radicals()[1];
    EXPECT_EQ(dog.glyph, "犭") << "the part itself, not the kanji standing in for it";
    EXPECT_EQ(dog.placeholder, "犯");
    EXPECT_EQ(dog.strokes, 3) << "the JIS code after the count is no count";
    EXPECT_EQ(Kanji(dog.kanji), "狙猫") << "by code point, once each, nothing of the CR";
    EXPECT_EQ(Kanji(table.Radicals()[0].kanji), "描猫画") << "over two lines";
    EXPECT_EQ(table.KanjiCount(), 5u);

    const auto parts = table.ComponentsOf(U'猫');
    EXPECT_EQ(std::vector<std::uint16_t>(parts.begin(), parts.end()), (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_TRUE(table.ComponentsOf(U'犬').empty());
}

TEST(RadicalTable, FindsAPartByAnyOfItsForms)
{
    const RadicalTable table(Euc(Fixture));
    const struct {
        const char* typed;
        std::optional<std::size_t> radical;
    } cases[] = {
        {"田", 0},
        {"犭", 1},
        {"犯", 1},
        {"⺨", 1},
        {"艹", 2},
        {"艾", 2},
        {"⺾", 2},
        {"口", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(table.Find(c.typed), c.radical) << c.typed;

    EXPECT_EQ(RadicalsOf(table, "犭 艹,田犭"), (std::vector<std::size_t>{1, 2, 0})) << "blanks and repeats left out";
    EXPECT_THROW(RadicalsOf(table, "犭口"), std::invalid_argument);
}

TEST(RadicalTable, TheKanjiHoldingEveryPart)
{
    const RadicalTable table(Euc(Fixture));
    const struct {
        std::vector<std::size_t> radicals;
        const char* kanji;
    } cases[] = {
        {{0, 1, 2}, "猫"}, {{0, 2}, "描猫"}, {{1}, "狙猫"}, {{}, "描狙猫画苗"}, // every kanji of the file, by code point
    };
    for (const auto& c : cases) EXPECT_EQ(Kanji(table.KanjiWithAll(c.radicals)), c.kanji) << c.kanji;
}

TEST(RadicalTable, ALoadSaysWhyItFailed)
{
    TempDir dir;
    EXPECT_THROW(RadicalTable::Load((dir.Path() / "radkfile").string()), std::runtime_error);
    try {
        RadicalTable::Load(dir.Write("radkfile", "# only comments\n"));
        FAIL() << "a file without parts";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no RADKFILE"), std::string::npos) << e.what();
    }
}

TEST(RadicalTable, TheRealFile)
{
    const std::string real = "/var/lib/xjdic/radkfile";
    if (!std::filesystem::exists(real)) GTEST_SKIP() << real << " is not installed (Debian package xjdic)";
    const RadicalTable table = RadicalTable::Load(real);
    EXPECT_EQ(table.Radicals().size(), 248u);
    const struct {
        const char* parts;
        const char* kanji; // among those found
    } cases[] = {
        {"犭艹田", "猫"}, {"言一口", "語"}, // this file draws 語 so, and 吾 alone as 五 and 口
        {"缶木", "鬱"}, {"亻木", "休"}, {"辶首", "道"}, {"阝口", "阿"}, // 阝 alone is the one on the left
        {"⻏口", "部"}, {"込首", "道"}, // the file's own placeholder
    };
    for (const auto& c : cases) {
        const std::string found = Kanji(table.KanjiWithAll(RadicalsOf(table, c.parts)));
        EXPECT_NE(found.find(c.kanji), std::string::npos) << c.parts << " gives " << found;
    }
    EXPECT_EQ(Kanji(table.KanjiWithAll(RadicalsOf(table, "犭艹田"))), "猫") << "猫 alone";

    // Every kanji is found by the parts the file gives it.
    std::size_t unreachable = 0;
    for (const char32_t kanji : table.KanjiWithAll({})) {
        const auto parts = table.ComponentsOf(kanji);
        const std::vector<std::size_t> asked(parts.begin(), parts.end());
        const std::vector<char32_t> found = table.KanjiWithAll(asked);
        unreachable += !std::binary_search(found.begin(), found.end(), kanji);
    }
    EXPECT_EQ(unreachable, 0u);
    EXPECT_GT(table.KanjiCount(), 6000u);
}

} // namespace
