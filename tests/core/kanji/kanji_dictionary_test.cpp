// KANJIDIC and KANJIDIC2: every part of a line or element read into its field, the
// kanji of a text looked up in order and once, SKIP codes, the loads and their
// refusals, and the real files of the Debian packages.
#include "core/kanji/kanji_dictionary.h"

#include "core/os/file_content.h"
#include "tests/support/encodings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <zlib.h>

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

// Keeps what LookUpKanji hands over, so that a test can look at the entries and the final count
// after the call.
class Collected final : public KanjiSink {
public:
    void Take(const KanjiEntry& entry) override { entries.push_back(entry); }
    void End(std::int32_t count) override { ended = count; }

    std::vector<KanjiEntry> entries;
    // No lookup gives a negative count, so -1 tells a missing call of End from an End with 0.
    std::int32_t ended = -1;
};

// Each lookup made through here also checks that the returned count, the entries taken and the
// count given to End agree. These are EXPECTs because an ASSERT cannot be used in a function that
// returns a value.
std::vector<KanjiEntry> LookUp(const KanjiDictionary& dictionary, std::string_view utf8)
{
    Collected sink;
    const std::int32_t count = LookUpKanji(dictionary, utf8, sink);
    EXPECT_EQ(count, static_cast<std::int32_t>(sink.entries.size()));
    EXPECT_EQ(sink.ended, count) << "End gives the count";
    return sink.entries;
}

TEST(KanjiDictionary, ReadsEveryPartOfALine)
{
    const KanjiDictionary dictionary(Euc(Fixture));
    EXPECT_EQ(dictionary.Count(), 4u) << "the header is no kanji";

    const auto child = dictionary.Find("子");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->kanji, "子");
    EXPECT_EQ(child->onReadings, (Texts{"シ", "ス"}));
    // Hiragana makes a kun reading and katakana an on reading; the leading hyphen of the second
    // one neither changes its kind nor is dropped.
    EXPECT_EQ(child->kunReadings, (Texts{"こ", "-こ"}));
    // What follows T1 goes here although it is hiragana like the kun readings before it, so a
    // reader has to remember the last T mark it passed.
    EXPECT_EQ(child->nanori, (Texts{"い", "ねっ"}));
    // The braces bound a meaning, not the spaces: the second one holds four spaces and stays one
    // text.
    EXPECT_EQ(child->meanings, (Texts{"child", "sign of the rat"}));
    EXPECT_EQ(child->strokes, 3);
    EXPECT_EQ(child->grade, 1);
    EXPECT_EQ(child->jlpt, 4);
    EXPECT_EQ(child->frequency, 72);
    EXPECT_EQ(child->radical, 39);

    const auto fang = dictionary.Find("牙");
    ASSERT_TRUE(fang);
    EXPECT_EQ(fang->strokes, 5) << "the first S; later ones are miscounts";
    EXPECT_EQ(fang->kunReadings, Texts{"きば"}) << "the radical's names after T2 are no readings";
    EXPECT_TRUE(fang->nanori.empty());
    EXPECT_EQ(fang->meanings, (Texts{"tusk", "tusk radical (no. 92)"}));
    // This line has no J field, and the value is then absent, not 0.
    EXPECT_EQ(fang->jlpt, std::nullopt);

    const auto below = dictionary.Find("下");
    ASSERT_TRUE(below) << "a line with a CR LF end";
    // The dots and hyphens stay in the text as the file has them, at the front, in the middle or
    // at the end.
    EXPECT_EQ(below->kunReadings, (Texts{"した", "さ.げる", "-くだ.す", "ひと-"}));
    EXPECT_EQ(below->meanings, Texts{"below"}) << "nothing of the CR";

    const auto grain = dictionary.Find("禾");
    ASSERT_TRUE(grain);
    EXPECT_EQ(grain->grade, std::nullopt);
    EXPECT_EQ(grain->frequency, std::nullopt);

    EXPECT_FALSE(dictionary.Find("猫")) << "not in this file";
    EXPECT_FALSE(dictionary.Find("a"));
    // A dictionary made without a text is empty and answers a lookup as one that lacks the kanji.
    EXPECT_FALSE(KanjiDictionary().Find("子"));
}

TEST(KanjiDictionary, LooksUpEachKanjiOfATextInOrderOnce)
{
    const KanjiDictionary dictionary(Euc(Fixture));
    // Joined into one string, a wrong order, a repeated kanji and a missing one all show in a
    // single comparison.
    const auto kanji = [](const std::vector<KanjiEntry>& entries) {
        std::string all;
        for (const KanjiEntry& entry : entries) all += entry.kanji;
        return all;
    };
    // 下 and 子 are taken at the start; the 子 after the brackets, the one in the last gloss and both
    // later 下 are repeats, so two entries remain.
    EXPECT_EQ(kanji(LookUp(dictionary, "下子 [したこ] /(n) 子 below a child/子下々")), "下子")
        << "kana, Latin letters, 々 and repeated kanji are passed by";
    EXPECT_EQ(kanji(LookUp(dictionary, "猫牙")), "牙") << "a kanji the file lacks is passed by";
    EXPECT_EQ(kanji(LookUp(dictionary, "")), "");
    Collected cut;
    // 子 takes three bytes in UTF-8, so the two given here are the start of a character that never
    // ends. The lookup must pass it by and count nothing.
    EXPECT_EQ(LookUpKanji(dictionary, std::string_view("子").substr(0, 2), cut), 0) << "a character cut off";
}

TEST(KanjiDictionary, ALoadSaysWhyItFailed)
{
    TempDir dir;
    // Only the path is made, not the file. The message has to hold the whole path, so that a user
    // can see which file was looked for.
    const std::string missing = (dir.Path() / "kanjidic").string();
    try {
        KanjiDictionary::Load(missing);
        FAIL() << "no file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    // The same kind of load with a good file, to show that the failure above comes from the
    // missing file.
    EXPECT_EQ(KanjiDictionary::Load(dir.Write("kanjidic", Euc(Fixture))).Count(), 4u);
}

TEST(KanjiDictionary, TheRealFile)
{
    const std::string real = "/usr/share/edict/kanjidic";
    if (!std::filesystem::exists(real)) GTEST_SKIP() << real << " is not installed (Debian package kanjidic)";
    const KanjiDictionary dictionary = KanjiDictionary::Load(real);
    // A lower bound, so that another edition of the file with a few kanji more or less still
    // passes; JIS X 0208 has 6355.
    EXPECT_GT(dictionary.Count(), 6000u) << "the JIS X 0208 kanji";
    const auto cat = dictionary.Find("猫");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->onReadings, Texts{"ビョウ"});
    EXPECT_EQ(cat->kunReadings, Texts{"ねこ"});
    EXPECT_EQ(cat->meanings, Texts{"cat"});
    EXPECT_EQ(cat->strokes, 11);
    EXPECT_EQ(cat->grade, 8) << "the file's G8: a jōyō kanji taught after the school years";
    EXPECT_EQ(cat->radical, 94);
    EXPECT_EQ(cat->frequency, 1702);
    EXPECT_EQ(cat->jlpt, 2);

    // Shaped like a dictionary line: the kana and Latin letters fall away, and the 犬 in the gloss
    // is found as well as the headword. The size is asserted first because the second entry is
    // read next.
    const auto entries = LookUp(dictionary, "猫 [ねこ] /(n) cat/犬/");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].meanings.front(), "dog");
}

// Elements as KANJIDIC2 writes them, with what a reader must tell apart: a second
// stroke count, a SKIP code a learner may wrongly give (skip_misclass), meanings in
// other languages, an entity, and a kanji beyond EUC-JP (𠮟, JIS X 0213).
const std::string Kanjidic2Fixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kanjidic2 [
<!ELEMENT kanjidic2 (header,character*)>
]>
<kanjidic2>
<header><file_version>4</file_version></header>
<!-- Entry for Kanji: 猫 -->
<character>
<literal>猫</literal>
<codepoint><cp_value cp_type="ucs">732b</cp_value></codepoint>
<radical><rad_value rad_type="classical">94</rad_value><rad_value rad_type="nelson_c">200</rad_value></radical>
<misc><grade>8</grade><stroke_count>11</stroke_count><stroke_count>12</stroke_count><freq>1702</freq><jlpt>2</jlpt></misc>
<query_code>
<q_code qc_type="skip" skip_misclass="posn">2-3-8</q_code>
<q_code qc_type="skip">1-3-8</q_code>
<q_code qc_type="four_corner">4426.0</q_code>
</query_code>
<reading_meaning><rmgroup>
<reading r_type="pinyin">mao1</reading>
<reading r_type="ja_on">ビョウ</reading>
<reading r_type="ja_kun">ねこ</reading>
<meaning>cat</meaning>
<meaning m_lang="fr">chat</meaning>
<meaning>R&amp;D &lt;pet&gt;</meaning>
</rmgroup><nanori>みょう</nanori></reading_meaning>
</character>
<character>
<literal>𠮟</literal>
<radical><rad_value rad_type="classical">30</rad_value></radical>
<misc><stroke_count>5</stroke_count></misc>
<reading_meaning><rmgroup><reading r_type="ja_kun">しか.る</reading><meaning>scold</meaning></rmgroup></reading_meaning>
</character>
</kanjidic2>
)";

TEST(Kanjidic2, ReadsEveryPartOfAnElement)
{
    // The text goes in as UTF-8, without the Euc step of the other format, which could not carry
    // the second kanji.
    const KanjiDictionary dictionary = KanjiDictionary::FromKanjidic2(Kanjidic2Fixture);
    EXPECT_EQ(dictionary.TheFormat(), KanjiDictionary::Format::Kanjidic2);
    EXPECT_EQ(dictionary.Count(), 2u);
    const auto cat = dictionary.Find("猫");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->kanji, "猫");
    EXPECT_EQ(cat->radical, 94) << "the classical radical, not Nelson's";
    EXPECT_EQ(cat->strokes, 11) << "the first count; later ones are miscounts";
    // The misclassified 2-3-8 stands first in the fixture, so taking the first SKIP code, as is
    // right for the stroke count, would give the wrong one here.
    EXPECT_EQ(cat->skip, (SkipCode{1, 3, 8})) << "not the misclassified code";
    EXPECT_EQ(cat->grade, 8);
    EXPECT_EQ(cat->frequency, 1702);
    EXPECT_EQ(cat->jlpt, 2);
    EXPECT_EQ(cat->onReadings, Texts{"ビョウ"}) << "no pinyin";
    EXPECT_EQ(cat->kunReadings, Texts{"ねこ"});
    EXPECT_EQ(cat->nanori, Texts{"みょう"});
    // The meaning marked as French is left out, while those without a language mark are kept in
    // the order of the file.
    EXPECT_EQ(cat->meanings, (Texts{"cat", "R&D <pet>"})) << "English only, entities replaced";

    const auto scold = dictionary.Find("𠮟");
    ASSERT_TRUE(scold) << "a kanji that EUC-JP cannot hold";
    EXPECT_EQ(scold->strokes, 5);
    EXPECT_EQ(scold->skip, std::nullopt);
    EXPECT_EQ(scold->jlpt, std::nullopt);
    // FiguresOf takes a code point where Find takes UTF-8, and gives a pointer that is null for a
    // kanji not in the file, as the third of these lines shows.
    EXPECT_EQ(dictionary.FiguresOf(U'𠮟')->strokes, 5);
    EXPECT_EQ(dictionary.FiguresOf(U'猫')->skip, (SkipCode{1, 3, 8}));
    EXPECT_EQ(dictionary.FiguresOf(U'犬'), nullptr);
    // 𠮟 takes four bytes in UTF-8 and 猫 three; the る between them is passed by, so two entries
    // come out.
    EXPECT_EQ(LookUp(dictionary, "𠮟る猫").size(), 2u);
}

TEST(KanjiDictionary, SkipCodes)
{
    const struct {
        const char* text;
        std::optional<SkipCode> code;
    } cases[] = {
        {"1-3-8", SkipCode{1, 3, 8}},
        {"4-3-1", SkipCode{4, 3, 1}},
        {"2-10-12", SkipCode{2, 10, 12}},
        {"1-3", SkipCode{1, 3, 0}}, // any last part
        {"5-1-1", std::nullopt}, // no such pattern
        {"1-3-8-2", std::nullopt},
        {"1--8", std::nullopt},
        {"1-3-", std::nullopt},
        {"1", std::nullopt},
        {"0-3-8", std::nullopt},
        {"1-x-8", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSkipCode(c.text), c.code) << c.text;
        // Only a valid code is written back. A last part of 0 stands for any and is not written:
        // 1-3 is read as 1, 3, 0 and must come out as 1-3, not 1-3-0.
        if (c.code) {
            EXPECT_EQ(SkipText(*c.code), c.text);
        }
    }
}

// The file is told by its first bytes, packed or not; what no kanji dictionary is
// refused before it is read, and a cut packed file says so.
TEST(KanjiDictionary, LoadsEitherFilePackedOrNotAndRefusesWhatIsNone)
{
    TempDir dir;
    const std::string packed = (dir.Path() / "kanjidic2.xml.gz").string();
    gzFile file = gzopen(packed.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    gzwrite(file, Kanjidic2Fixture.data(), static_cast<unsigned>(Kanjidic2Fixture.size()));
    // Closing writes out what zlib still holds and the end of the gzip stream; a load before this
    // could meet an unfinished file.
    gzclose(file);
    EXPECT_EQ(KanjiDictionary::Load(packed).TheFormat(), KanjiDictionary::Format::Kanjidic2);
    EXPECT_EQ(KanjiDictionary::Load(packed).Count(), 2u);
    EXPECT_EQ(KanjiDictionary::Load(dir.Write("kanjidic2.xml", Kanjidic2Fixture)).Find("猫")->strokes, 11);
    EXPECT_EQ(KanjiDictionary::Load(dir.Write("kanjidic", Euc(Fixture))).TheFormat(), KanjiDictionary::Format::Kanjidic);

    // Gives the message of the failure, or a text that none of the expected words occur in, so a
    // load that succeeds fails the check and shows why.
    const auto failure = [](const std::string& fileName) {
        try {
            KanjiDictionary::Load(fileName);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    std::string cut = *ReadFileContent(packed);
    // The first half keeps the gzip header, so the file is still known as packed, but the end of
    // its stream is gone.
    cut.resize(cut.size() / 2);
    const std::string cutFile = dir.Write("cut.gz", cut);
    EXPECT_NE(failure(cutFile).find("no whole gzip file"), std::string::npos) << failure(cutFile);
    const std::string huge = dir.Write("huge", "");
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(huge, MaxKanjiDictionaryBytes + 1); // sparse: nothing is written
    EXPECT_NE(failure(huge).find("larger than any kanji dictionary"), std::string::npos) << failure(huge);
}

TEST(Kanjidic2, TheRealFile)
{
    const std::string real = "/usr/share/edict/kanjidic2.xml.gz";
    if (!std::filesystem::exists(real)) GTEST_SKIP() << real << " is not installed (Debian package kanjidic-xml)";
    const KanjiDictionary dictionary = KanjiDictionary::Load(real);
    // An exact count, so a package whose file holds another number of kanji fails here and this
    // figure has to follow it.
    EXPECT_EQ(dictionary.Count(), 13108u);
    const struct {
        const char* kanji;
        int strokes;
        SkipCode skip;
        int radical;
        std::optional<int> jlpt;
    } cases[] = {
        {"猫", 11, {1, 3, 8}, 94, 2},
        {"語", 14, {1, 7, 7}, 149, 4},
        {"鬱", 29, {2, 14, 15}, 192, std::nullopt},
        {"一", 1, {4, 1, 4}, 1, 4},
    };
    // Between them the four cover a SKIP code with parts of two digits, 2-14-15, and a kanji
    // without a JLPT level.
    for (const auto& c : cases) {
        const auto entry = dictionary.Find(c.kanji);
        ASSERT_TRUE(entry) << c.kanji;
        EXPECT_EQ(entry->strokes, c.strokes) << c.kanji;
        EXPECT_EQ(entry->skip, c.skip) << c.kanji;
        EXPECT_EQ(entry->radical, c.radical) << c.kanji;
        EXPECT_EQ(entry->jlpt, c.jlpt) << c.kanji;
    }
    EXPECT_EQ(dictionary.Find("猫")->meanings, Texts{"cat"});
}

} // namespace
