// A record's fields as the file writes them: both line forms, tags in parentheses and
// braces, glosses wholly in parentheses, readings that belong to some headwords only,
// the marks of each spelling, and the senses.
#include "core/search/record_fields.h"

#include "core/search/record_tags.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Copies each view into a string of its own, so the result can be compared with a braced list of
// strings and no longer depends on the record the views point into.
std::vector<std::string> Texts(const std::vector<std::string_view>& views)
{
    return std::vector<std::string>(views.begin(), views.end());
}

class RecordFieldsTest : public ::testing::Test {
protected:
    // The fields of a record written in UTF-8; the record is kept, as they point into it.
    const RecordFields& Parse(const char* utf8)
    {
        // The parse is given the string inside the deque, which emplace_back returns, and not the
        // temporary from Euc, whose bytes are gone at the end of the statement.
        fields.Parse(records.emplace_back(Euc(utf8)));
        return fields;
    }

    // Adding at the end of a deque leaves its elements where they are. A vector would move its
    // strings as it grows, and views into a short string, whose bytes may lie in the string object
    // itself, would then dangle.
    std::deque<std::string> records;
    // One object serves every Parse of a test, so the reference Parse returns shows the latest
    // record only: check a record's fields before parsing the next.
    RecordFields fields;
};

TEST_F(RecordFieldsTest, BothLineFormsGiveTheirKeysAndGlosses)
{
    // Of the five parts between slashes only three are glosses: (pn) is dropped from the front of
    // the first, and (P) and the EntL part give none.
    Parse("あの人(P);彼の人 [あのひと(P);かのひと] /(pn) he/she/that person/(P)/EntL1000440X/");
    EXPECT_EQ(Texts(fields.headwords), (std::vector<std::string>{Euc("あの人"), Euc("彼の人")}));
    EXPECT_EQ(Texts(fields.readings), (std::vector<std::string>{Euc("あのひと"), Euc("かのひと")}));
    EXPECT_EQ(Texts(fields.glosses), (std::vector<std::string>{"he", "she", "that person"}));
    EXPECT_EQ(fields.headwordMarks, (std::vector<std::uint8_t>{CommonKey, 0})) << "the (P) is the first spelling's";
    EXPECT_EQ(fields.readingMarks, (std::vector<std::uint8_t>{CommonKey, 0}));
    EXPECT_TRUE(fields.common);

    Parse("食べる [たべる] /(v1,vt) (1) to eat/(v1,vt) (2) to live on/(P)/");
    EXPECT_EQ(fields.headwordMarks, std::vector<std::uint8_t>{CommonKey}) << "a line of one spelling carries its (P) alone";
    EXPECT_TRUE(fields.classes & *WordClassOf("v1"));
    EXPECT_FALSE(fields.classes & *WordClassOf("v5k"));
}

TEST_F(RecordFieldsTest, TagsAreTagsAndEverythingElseIsGloss)
{
    const struct {
        const char* name;
        const char* record;
        std::vector<std::string> glosses;
    } cases[] = {
        {"a gloss wholly in parentheses",
            "如是 [にょぜ] /(n) (1) (Buddh) (\"like this\"; the opening word)/(n) (2) (abbr) ten thusnesses/",
            {"(\"like this\"; the opening word)", "ten thusnesses"}},
        {"a note before a gloss that is no tag", "氏名 [しめい] /(n) (full) name/identity/(P)/", {"(full) name", "identity"}},
        {"tags in braces", "ＣＰＵ /{comp} {n} central processing unit/", {"central processing unit"}},
        {"a dialect and a field", "だんない /(adj-i) (ksb:) (Buddh) no problem/", {"no problem"}},
        {"a note after a gloss stays", "水 [みず] /(n) (1) water (esp. cool, fresh water)/(P)/",
            {"water (esp. cool, fresh water)"}},
    };
    // The glosses are copied while their row is still the one parsed; the next row overwrites
    // them.
    for (const auto& c : cases) EXPECT_EQ(Texts(Parse(c.record).glosses), c.glosses) << c.name;
    EXPECT_TRUE(Parse("ＣＰＵ /{comp} {n} central processing unit/").classes & *WordClassOf("n")) << "a brace's tags count";
}

// Hundreds of groups, tags and text in turn, each asked again after the others: a group
// is read as tags or text by what it holds, never by what another group that was asked
// before it held.
TEST(GlossText, BeginsAfterTheGroupsThatAreTagsWhateverWasAskedBefore)
{
    std::vector<std::pair<std::string, std::size_t>> fields; // and where each one's text begins
    for (int i = 0; i < 300; ++i) {
        const std::string number = std::to_string(i);
        // The slash is at 0, (n) takes 1 to 3 and a space 4, so the text begins at 5.
        fields.emplace_back("/(n) " + number + " things/", 5);
        fields.emplace_back("/(x" + number + ") things/", 1);
        // One item that is no tag makes the whole group text, although n beside it is a tag. The
        // text then begins at 1, and the (n) after it is not skipped either.
        fields.emplace_back("/(n,x" + number + ") (n) things/", 1);
        // A number alone is skipped like a tag. For 7 the group takes 1 to 3, a space 4, (v5k,vt)
        // 5 to 12 and a space 13, so the text begins at 14, which is 13 + 1 digit.
        fields.emplace_back("/(" + number + ") (v5k,vt) things/", 13 + number.size());
    }
    // In the second round every group has been asked before, so an answer wrongly kept from
    // another group would show here even if the first round passed.
    for (int round = 0; round < 2; ++round)
        for (const auto& [field, start] : fields) {
            EXPECT_EQ(GlossTextStart(field, 1, field.size() - 1), start) << field;
            // Index 2 is the first character inside the opening parenthesis. It belongs to the
            // gloss only where the text begins at 1; in the other fields it lies in a skipped
            // group.
            EXPECT_EQ(ReachesGlossText(field, 2, 1), start == 1) << field << ": its first item";
        }
}

TEST_F(RecordFieldsTest, AReadingKeepsTheHeadwordsItBelongsTo)
{
    Parse("行く;逝く;往く [いく(P);ゆく(行く;往く)] /(v5k-s,vi) to go/(P)/");
    EXPECT_EQ(Texts(fields.headwords), (std::vector<std::string>{Euc("行く"), Euc("逝く"), Euc("往く")}));
    EXPECT_EQ(Texts(fields.readings), (std::vector<std::string>{Euc("いく"), Euc("ゆく")}));
    // The restrictions run parallel to the readings: いく has an empty one, since its (P) is a mark
    // and names no headword.
    EXPECT_EQ(Texts(fields.readingRestrictions), (std::vector<std::string>{"", Euc("行く;往く")}));
    EXPECT_EQ(fields.readingMarks, (std::vector<std::uint8_t>{CommonKey, 0}));

    std::vector<std::string> keys;
    ForEachKey(HeadField(records.back()), [&](std::string_view key) { keys.emplace_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{Euc("行く"), Euc("逝く"), Euc("往く"), Euc("いく"), Euc("ゆく")}))
        << "the headwords a reading names are no keys of their own";
}

TEST_F(RecordFieldsTest, MarksSaySpellingsAreIrregularOnEitherLineForm)
{
    Parse("見る(P);觀る(oK) [みる(P)] /(v1,vt) to see/(P)/");
    EXPECT_EQ(fields.headwordMarks, (std::vector<std::uint8_t>{CommonKey, IrregularKey}));
    Parse("いさぎ良い [いさぎよい] /(iK) (adj-i) manly/");
    EXPECT_EQ(fields.headwordMarks, std::vector<std::uint8_t>{IrregularKey}) << "EDICT's own form puts it before the gloss";
    EXPECT_EQ(fields.readingMarks, std::vector<std::uint8_t>{0});
    // The case of the k decides which side is marked: (iK) above marks the headword, (ok) here the
    // reading.
    Parse("家内 [やうち] /(ok) (n) inside the home/");
    EXPECT_EQ(fields.readingMarks, std::vector<std::uint8_t>{IrregularKey});
}

TEST_F(RecordFieldsTest, SensesBeginAtTheirNumbersWithTheirOwnTags)
{
    Parse("本 [ほん] /(n) (1) book/volume/(pref) (2) this/present/(suf,ctr) (3) counter for long things/(P)/");
    // An assertion that stops the test, as the lines below index the senses and would read past
    // the end of a shorter list.
    ASSERT_EQ(fields.senses.size(), 3u);
    // The glosses are numbered through the whole record: book 0, volume 1, this 2, present 3, the
    // counter 4. The closing (P) adds none to the last sense.
    EXPECT_EQ(fields.senses[0].firstGloss, 0u);
    EXPECT_EQ(fields.senses[0].glossCount, 2u);
    EXPECT_EQ(fields.senses[1].firstGloss, 2u);
    EXPECT_EQ(fields.senses[2].firstGloss, 4u);
    EXPECT_EQ(fields.senses[2].glossCount, 1u);

    Parse("食う [くう] /(v5u,vt) (1) to eat/(v5u,vt) (2) (male) to live/(3) to bite/");
    ASSERT_EQ(fields.senses.size(), 3u);
    EXPECT_TRUE(fields.senses[0].everyday);
    EXPECT_FALSE(fields.senses[1].everyday) << "(male), a tag of sense 2 though its number comes after the classes";
    // Sense 3 has no tags before its number, and the (male) of sense 2 does not carry over to it.
    EXPECT_TRUE(fields.senses[2].everyday);

    Parse("猫 [ねこ] /(n) cat/kitty/(P)/");
    ASSERT_EQ(fields.senses.size(), 1u) << "a record without numbers is one sense";
    EXPECT_EQ(fields.senses[0].glossCount, 2u);
}

TEST(RecordTags, KindsAreReadFromTheTable)
{
    EXPECT_EQ(KindOfTag("pref"), TagKind::PartOfSpeech);
    EXPECT_EQ(KindOfTag("arch"), TagKind::Register);
    EXPECT_EQ(KindOfTag("ksb:"), TagKind::Register) << "a dialect";
    EXPECT_EQ(KindOfTag("uk"), TagKind::Other);
    EXPECT_EQ(KindOfTag("io"), TagKind::KanaSpelling);
    EXPECT_EQ(KindOfTag("ateji"), TagKind::KanjiSpelling);
    EXPECT_EQ(KindOfTag("v2m-k"), TagKind::PartOfSpeech) << "a verb class the rules do not know yet";
    // Other is still a kind, so a number counts as a tag and is skipped before a gloss. A word
    // such as full has no kind at all, which is what keeps "(full) name" whole.
    EXPECT_EQ(KindOfTag("12"), TagKind::Other) << "a sense number";
    EXPECT_FALSE(KindOfTag("full"));
    EXPECT_FALSE(KindOfTag(""));
}

} // namespace
