// KANJIDIC: every part of a line read into its field, the kanji of a text looked up
// in order and once, and the real file of the Debian package.
#include "core/dictionary/kanji_dictionary.h"

#include "tests/support/encodings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Texts = std::vector<std::string>;

// Lines as the file writes them, with the parts a reader must tell apart: a second
// stroke count (a common miscount), readings with "-" and ".", nanori after T1, the
// radical's names after T2, meanings holding spaces, and a kanji without grade.
const std::string Fixture
    = "# KANJIDIC JIS X 0208 Kanji Information File/2022-08-23/\n"
      "子 3B52 U5b50 B39 G1 S3 F72 J4 N1264 ZSP4-2-1 Yzi3 Wja シ ス こ -こ T1 い ねっ {child} {sign of the rat}\n"
      "牙 3267 U7259 B92 G8 S5 S4 F2067 Yya2 Wa ガ ゲ きば T2 きばへん {tusk} {tusk radical (no. 92)}\n"
      "下 323C U4e0b B1 G1 S3 XJ13023 F97 J4 カ した さ.げる -くだ.す ひと- {below}\r\n"
      "禾 3253 U79be B115 S5 カ いね {two-branch tree radical}\n";

// Keeps what a lookup reports. ended starts at -1, a count no lookup can give, so an End that was
// never called is not mistaken for an End with 0.
class Collected final : public KanjiSink {
public:
    // The entry is copied, so the tests may look at it after the lookup has returned.
    void Take(const KanjiEntry& entry) override { entries.push_back(entry); }
    void End(std::int32_t count) override { ended = count; }

    std::vector<KanjiEntry> entries;
    std::int32_t ended = -1;
};

// Runs one lookup with a UTF-8 text, turned into EUC-JP as the dictionary's own bytes are, and
// holds three counts against each other: the one returned, the one given to End and the number of
// Take calls. EXPECT is used since gtest's ASSERT macros only work in functions that return void.
std::vector<KanjiEntry> LookUp(const KanjiDictionary& dictionary, std::string_view utf8)
{
    Collected sink;
    const std::int32_t count = LookUpKanji(dictionary, Euc(utf8), sink);
    EXPECT_EQ(count, static_cast<std::int32_t>(sink.entries.size()));
    EXPECT_EQ(sink.ended, count) << "End gives the count";
    return sink.entries;
}

TEST(KanjiDictionary, ReadsEveryPartOfALine)
{
    const KanjiDictionary dictionary(Euc(Fixture));
    // The fixture has five lines; the first starts with # and must add nothing, which leaves four.
    EXPECT_EQ(dictionary.Count(), 4u) << "the header is no kanji";

    const auto child = dictionary.Find(Euc("子"));
    // ASSERT, since the lines below dereference the result.
    ASSERT_TRUE(child);
    EXPECT_EQ(child->kanji, "子");
    // A list of two stands in parentheses because the preprocessor would split the macro's
    // arguments at a comma inside bare braces.
    EXPECT_EQ(child->onReadings, (Texts{"シ", "ス"}));
    // Katakana go to the on readings and hiragana to the kun readings; the hyphen of -こ stays and
    // does not hide that it is hiragana. What follows T1 goes to nanori instead.
    EXPECT_EQ(child->kunReadings, (Texts{"こ", "-こ"}));
    EXPECT_EQ(child->nanori, (Texts{"い", "ねっ"}));
    EXPECT_EQ(child->meanings, (Texts{"child", "sign of the rat"}));
    // The numbers come from the letters before them: S3, G1, J4, F72 and B39. Other fields of the
    // line, such as N1264 or ZSP4-2-1, must not leak into them.
    EXPECT_EQ(child->strokes, 3);
    EXPECT_EQ(child->grade, 1);
    EXPECT_EQ(child->jlpt, 4);
    EXPECT_EQ(child->frequency, 72);
    EXPECT_EQ(child->radical, 39);

    const auto fang = dictionary.Find(Euc("牙"));
    ASSERT_TRUE(fang);
    EXPECT_EQ(fang->strokes, 5) << "the first S; later ones are miscounts";
    EXPECT_EQ(fang->kunReadings, Texts{"きば"}) << "the radical's names after T2 are no readings";
    EXPECT_TRUE(fang->nanori.empty());
    // The braces bound a meaning, so spaces, parentheses and the full stop inside them belong to
    // it.
    EXPECT_EQ(fang->meanings, (Texts{"tusk", "tusk radical (no. 92)"}));
    EXPECT_EQ(fang->jlpt, std::nullopt);

    const auto below = dictionary.Find(Euc("下"));
    ASSERT_TRUE(below) << "a line with a CR LF end";
    // Dots and hyphens are kept as written, at the front, in the middle and at the end of a
    // reading.
    EXPECT_EQ(below->kunReadings, (Texts{"した", "さ.げる", "-くだ.す", "ひと-"}));
    EXPECT_EQ(below->meanings, Texts{"below"}) << "nothing of the CR";

    const auto grain = dictionary.Find(Euc("禾"));
    ASSERT_TRUE(grain);
    // This line has no G and no F, and an absent field must stay apart from a field holding 0.
    EXPECT_EQ(grain->grade, std::nullopt);
    EXPECT_EQ(grain->frequency, std::nullopt);

    EXPECT_FALSE(dictionary.Find(Euc("猫"))) << "not in this file";
    EXPECT_FALSE(dictionary.Find("a"));
    // A default-constructed dictionary holds nothing, and searching it must simply find nothing.
    EXPECT_FALSE(KanjiDictionary().Find(Euc("子")));
}

TEST(KanjiDictionary, LooksUpEachKanjiOfATextInOrderOnce)
{
    const KanjiDictionary dictionary(Euc(Fixture));
    // Joins the found kanji into one string, so that a wrong order, a repeat or a missing entry
    // all show in a single comparison.
    const auto kanji = [](const std::vector<KanjiEntry>& entries) {
        std::string all;
        for (const KanjiEntry& entry : entries) all += entry.kanji;
        return all;
    };
    // 下 and 子 are found first, in that order; the later 子, 子 and 下 are already known and add
    // nothing.
    EXPECT_EQ(kanji(LookUp(dictionary, "下子 [したこ] /(n) 子 below a child/子下々")), "下子")
        << "kana, Latin letters, 々 and repeated kanji are passed by";
    EXPECT_EQ(kanji(LookUp(dictionary, "猫牙")), "牙") << "a kanji the file lacks is passed by";
    EXPECT_EQ(kanji(LookUp(dictionary, "")), "");
    Collected cut;
    // 子 is 3B 52 in JIS and so BB D2 in EUC-JP. Only BB is left here, and the lookup must neither
    // read past the end nor report an entry.
    EXPECT_EQ(LookUpKanji(dictionary, Euc("子").substr(0, 1), cut), 0) << "a lead byte cut off";
}

TEST(KanjiDictionary, ALoadSaysWhyItFailed)
{
    TempDir dir;
    // The directory is new and the file is not written until the end of the test, so this path
    // cannot exist yet.
    const std::string missing = (dir.Path() / "kanjidic").string();
    try {
        KanjiDictionary::Load(missing);
        FAIL() << "no file";
    } catch (const std::runtime_error& e) {
        // The message must name the path, so that a person can tell which file was wanted.
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    // The same file name loads once the fixture has been written there, so it was the missing file
    // that made the first load fail.
    EXPECT_EQ(KanjiDictionary::Load(dir.Write("kanjidic", Euc(Fixture))).Count(), 4u);
}

TEST(KanjiDictionary, TheRealFile)
{
    const std::string real = "/usr/share/edict/kanjidic";
    // Machines without the package skip the test rather than fail it.
    if (!std::filesystem::exists(real)) GTEST_SKIP() << real << " is not installed (Debian package kanjidic)";
    const KanjiDictionary dictionary = KanjiDictionary::Load(real);
    // JIS X 0208 has 6355 kanji, so a load that stops early or drops many lines falls below this
    // bound.
    EXPECT_GT(dictionary.Count(), 6000u) << "the JIS X 0208 kanji";
    const auto cat = dictionary.Find(Euc("猫"));
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->onReadings, Texts{"ビョウ"});
    EXPECT_EQ(cat->kunReadings, Texts{"ねこ"});
    EXPECT_EQ(cat->meanings, Texts{"cat"});
    EXPECT_EQ(cat->strokes, 11);
    EXPECT_EQ(cat->grade, 8) << "the file's G8: a jōyō kanji taught after the school years";
    EXPECT_EQ(cat->radical, 94);
    EXPECT_EQ(cat->frequency, 1702);
    EXPECT_EQ(cat->jlpt, 2);

    const auto entries = LookUp(dictionary, "猫 [ねこ] /(n) cat/犬/");
    // 猫 and 犬 are the text's only kanji. The size is asserted because entries[1] is read next.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].meanings.front(), "dog");
}

} // namespace
