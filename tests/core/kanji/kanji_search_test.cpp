// The search by radicals, stroke count and SKIP code, alone and together: what it
// finds, in which order, the radicals that can still narrow; then against KANJIDIC2 and
// the RADKFILE of the Debian packages.
#include "core/kanji/kanji_search.h"

#include "core/encoding/utf8_characters.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Strokes, frequency and SKIP (P) as KANJIDIC writes them; 狙 has no frequency, and 苗
// is in the radical table only.
const std::string Dictionary = "# KANJIDIC\n"
                               "猫 472D U732b B94 S11 F1702 P1-3-8 {cat}\n"
                               "描 4941 U63cf B64 S11 F1250 P1-3-8 {sketch}\n"
                               "狙 415F U72d9 B94 S8 P1-3-5 {aim at}\n"
                               "画 3268 U753b B102 S8 F231 P2-1-7 {brush-stroke}\n";
// A radical's index is its place in this text: 田 is 0, 犯 is 1, 艾 is 2 and 一 is 3, and the queries
// below name radicals by these numbers. 犯 and 艾 stand for the parts 犭 and 艹. Moving a group
// changes what each query asks.
const std::string Radicals = "$ 田 5\n猫描画苗\n$ 犯 3\n猫狙\n$ 艾 3\n猫描苗\n$ 一 1\n画\n";

std::string Kanji(const std::vector<FoundKanji>& found)
{
    std::string text;
    for (const FoundKanji& kanji : found) AppendUtf8(kanji.kanji, text);
    return text;
}

TEST(KanjiSearch, RadicalsStrokesAndSkipAloneAndTogether)
{
    const KanjiDictionary dictionary(Euc(Dictionary));
    const RadicalTable radicals(Euc(Radicals));
    // The order can be traced with radical 0: 画 has 8 strokes and comes first, 描 and 猫 both have
    // 11 and go by frequency, 1250 before 1702. With 8 strokes, 画 precedes 狙, which has no
    // frequency. An empty query finds nothing rather than everything.
    const struct {
        const char* name;
        KanjiQuery query;
        const char* kanji;
    } cases[] = {
        {"one radical, by strokes then frequency", {{0}, {}, {}}, "画描猫苗"},
        {"every radical", {{0, 1, 2}, {}, {}}, "猫"},
        {"strokes alone", {{}, 8, {}}, "画狙"},
        {"skip alone", {{}, {}, SkipCode{1, 3, 8}}, "描猫"},
        {"skip with any last part", {{}, {}, SkipCode{1, 3, 0}}, "狙描猫"},
        {"radical and strokes", {{0}, 11, {}}, "描猫"},
        {"radical, strokes and skip", {{1}, 8, SkipCode{1, 3, 5}}, "狙"},
        {"nothing answers all", {{2}, 8, {}}, ""},
        {"no question", {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Kanji(FindKanji(c.query, dictionary, radicals)), c.kanji) << c.name;

    const auto found = FindKanji({{0}, {}, {}}, dictionary, radicals);
    // The 0 means that no count is known; sorted as a number it would come first.
    EXPECT_EQ(found.back().strokes, 0) << "苗, which the dictionary lacks, comes last with no count";
}

TEST(KanjiSearch, TheRadicalsThatCanStillNarrow)
{
    const KanjiDictionary dictionary(Euc(Dictionary));
    const RadicalTable radicals(Euc(Radicals));
    // Radical 1 finds 猫 and 狙. A radical stays open when at least one of them holds it: 猫 alone
    // accounts for 0 and 2, both share 1.
    EXPECT_EQ(
        RadicalsHeld(FindKanji({{1}, {}, {}}, dictionary, radicals), radicals), (std::vector<bool>{true, true, true, false}))
        << "猫 and 狙 hold 田, 犭 and 艹; neither holds 一";
    // With nothing found there is still one answer for each of the four radicals, all false.
    EXPECT_EQ(RadicalsHeld({}, radicals), (std::vector<bool>(4, false)));
}

TEST(KanjiSearch, TheRealKanjidic2AndRadkfile)
{
    const std::string kanjidic2 = "/usr/share/edict/kanjidic2.xml.gz", radkfile = "/var/lib/xjdic/radkfile";
    if (!std::filesystem::exists(kanjidic2) || !std::filesystem::exists(radkfile))
        GTEST_SKIP() << "needs the Debian packages kanjidic-xml and xjdic";
    const KanjiDictionary dictionary = KanjiDictionary::Load(kanjidic2);
    const RadicalTable radicals = RadicalTable::Load(radkfile);
    // A null skip leaves the SKIP code out of the query, as an empty strokes value does for the
    // count, so each call names only what it asks for.
    const auto find = [&](const char* parts, std::optional<int> strokes, const char* skip) {
        KanjiQuery query{RadicalsOf(radicals, parts), strokes, skip ? ParseSkipCode(skip) : std::nullopt};
        return Kanji(FindKanji(query, dictionary, radicals));
    };
    EXPECT_EQ(find("犭艹田", {}, nullptr), "猫");
    EXPECT_EQ(find("犭", 11, "1-3-8"), "猛猪猫猟猊猖猗猜猝") << "the ranked ones by frequency, then the rest";
    // Many kanji may follow, so only the bytes of the first one are compared.
    EXPECT_EQ(find("", 1, nullptr).substr(0, std::string_view("一").size()), "一") << "the most frequent of one stroke";
    EXPECT_EQ(find("缶木", 29, nullptr), "鬱");

    // Every kanji the stroke count or the SKIP code finds has them, the kanji beyond
    // JIS X 0208 too, and the search leaves none out.
    for (const int strokes : {1, 11, 29}) {
        std::size_t given = 0;
        // Counted from the figures themselves, apart from the search. An equal size then shows
        // that none is left out, and the loop after it that none has another stroke count.
        for (const KanjiFigures& figures : dictionary.Figures()) given += figures.strokes == strokes;
        const std::vector<FoundKanji> found = FindKanji({{}, strokes, {}}, dictionary, radicals);
        EXPECT_EQ(found.size(), given) << strokes;
        for (const FoundKanji& kanji : found) EXPECT_EQ(dictionary.Find(kanji.kanji)->strokes, strokes);
    }
    const std::vector<FoundKanji> skip = FindKanji({{}, {}, SkipCode{2, 14, 15}}, dictionary, radicals);
    // Without this an empty result would pass the loop below unchecked.
    ASSERT_FALSE(skip.empty());
    for (const FoundKanji& kanji : skip) EXPECT_EQ(dictionary.Find(kanji.kanji)->skip, (SkipCode{2, 14, 15}));
    EXPECT_NE(Kanji(skip).find("鬱"), std::string::npos);
}

} // namespace
