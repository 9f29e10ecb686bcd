// The result list as the printer of a search's hits: lines gathered during an update
// and shown at once, each decoded from EUC-JP with its places marked.
#include "gui/memo.h"

#include "tests/support/bytes.h"
#include "tests/support/encodings.h"

#include "core/encoding/euc_codec.h"

#include <QScrollBar>

#include <QTextBlock>
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// A hit of record number on text (EUC-JP) with the places of term marked.
struct TestHit {
    // Spans are byte offsets into the EUC-JP text, not characters: "cat 猫" with the term 猫 gives
    // {4, 2}, since the kanji takes two bytes.
    TestHit(std::size_t number, std::string bytes, std::string_view term = {}) : record(number), text(std::move(bytes))
    {
        // An empty term starts at npos and leaves no spans; searching for it would match at the
        // same place without end. Each search resumes after the last match, so spans never
        // overlap.
        for (std::size_t at = term.empty() ? std::string::npos : text.find(term); at != std::string::npos;
             at = text.find(term, at + term.size()))
            spans.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(term.size())});
    }
    // The fifth member is left empty; a test that wants a label sets it on the Hit it receives.
    Hit Get() const { return {record, text, tier, spans, {}, reasons}; }

    std::size_t record;
    std::string text;
    std::vector<MatchSpan> spans;
    Tier tier = Tier::Anywhere;
    std::vector<std::string_view> reasons;
};

// The marked texts in view, as "line:text".
std::vector<std::string> Marked(const TMemo& memo)
{
    std::vector<std::string> marks;
    // Start and length count UTF-16 units of the shown line, its number included: {0, 13, 1} on
    // "[000000] cat 猫" gives "0:猫".
    for (const auto& [line, start, length] : memo.Highlights())
        marks.push_back(std::to_string(line) + ":" + memo.LineText(line).mid(start, length).toStdString());
    return marks;
}

TEST(Memo, LinesGatheredInAnUpdateAreShownOneABlock)
{
    TMemo memo;
    // Outside an update this shows at once: a rule and a count line, which with the empty last
    // block make the three blocks expected before EndUpdate.
    memo.End(0);
    memo.BeginUpdate();
    memo.Clear();
    // Kept in a vector, so that the texts outlive the whole update and not just each Take.
    std::vector<TestHit> hits;
    for (std::size_t i = 0; i < 3000; ++i) hits.emplace_back(i, std::to_string(i) + " " + Euc("猫"));
    hits[7] = TestHit(7, "ends in a lead byte \xB0"); // must not take the line break with it
    hits[8] = TestHit(8, "");
    for (const auto& hit : hits) memo.Take(hit.Get());
    memo.End(3000);
    EXPECT_EQ(memo.document()->blockCount(), 3) << "nothing changes on screen before the update ends";
    memo.EndUpdate();
    // 3000 hits and the two lines of End. Each line ends in a line break, so the document has one
    // block more.
    ASSERT_EQ(memo.Count(), 3002);
    ASSERT_EQ(memo.document()->blockCount(), 3003) << "and the empty last line";
    EXPECT_EQ(memo.LineText(0).toStdString(), "[000000] 0 猫");
    EXPECT_EQ(memo.LineText(7).toStdString(), "[000007] ends in a lead byte \uFFFD");
    EXPECT_EQ(memo.LineText(8).toStdString(), "[000008] ");
    EXPECT_EQ(memo.LineText(2999).toStdString(), "[002999] 2999 猫");
    EXPECT_EQ(memo.LineText(3000).toStdString(), std::string(100, '='));
    EXPECT_EQ(memo.LineText(3001).toStdString(), "3000Records HIT!");
}

TEST(Memo, MarksWhereEachHitMatchedWhateverItsCharacters)
{
    TMemo memo;
    memo.resize(600, 200);
    memo.show();
    // Each case has its own ratio of bytes to UTF-16 units: ねこ is 4 bytes for 2 units, and ō takes
    // 3 bytes for 1. Marks placed by byte offset would land too far right.
    const TestHit kanji(1, Euc("猫 [ねこ] /(n) cat/"), Euc("ねこ"));
    const TestHit beyondShiftJis(2, Euc("東海道 [とうかいどう] /Tōkaidō/Tōkaidō road/"), Euc("Tōkaidō"));
    const TestHit halfWidth(3, Euc("ｺｰﾋｰ /coffee/ｺｰﾋｰ/"), Euc("ｺｰﾋｰ"));
    TestHit deinflected(4, Euc("食べる [たべる] /(v1) to eat/"), Euc("食べる"));
    deinflected.tier = Tier::Deinflected;
    deinflected.reasons = {"past"};
    {
        // The update lasts as long as this object, so the block must close before the lines and
        // marks are read.
        const MemoUpdate update(memo);
        // The keyword given here is the one named in the note after a deinflected hit.
        memo.Clear(Euc("食べる"));
        for (const TestHit* hit : std::initializer_list<const TestHit*>{&kanji, &beyondShiftJis, &halfWidth, &deinflected})
            memo.Take(hit->Get());
        memo.End(4);
    }
    EXPECT_EQ(memo.LineText(3).toStdString(), "[000004] 食べる [たべる] /(v1) to eat/  ← 食べる: past");
    EXPECT_EQ(Marked(memo), (std::vector<std::string>{"0:ねこ", "1:Tōkaidō", "1:Tōkaidō", "2:ｺｰﾋｰ", "2:ｺｰﾋｰ", "3:食べる"}))
        << "the keyword in the note is not the record's";
}

TEST(Memo, MarksTheLinesInViewAsTheyComeIntoView)
{
    TMemo memo;
    // Highlights depends on what is in view, so the memo gets a fixed size and is shown before it
    // is read.
    memo.resize(300, 200);
    memo.show();
    {
        const MemoUpdate update(memo);
        memo.Clear();
        for (std::size_t i = 0; i < 20000; ++i) memo.Take(TestHit(i, "cat " + Euc("猫"), Euc("猫")).Get());
        memo.End(20000);
    }
    const auto marks = memo.Highlights();
    ASSERT_FALSE(marks.empty());
    EXPECT_LT(marks.size(), 200u) << "a screenful, not twenty thousand lines";
    // The prefix "[000000] " is 9 units and "cat " is 4, so the kanji starts at 13.
    EXPECT_EQ(marks.front(), (std::array<int, 3>{0, 13, 1}));

    memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
    EXPECT_EQ(memo.Highlights().back()[0], 19999) << "the last line, once scrolled to";
    memo.Clear();
    EXPECT_TRUE(memo.Highlights().empty());
}

TEST(Memo, ALineWiderThanTheViewIsMarkedWhereItIsSeen)
{
    TMemo memo;
    memo.resize(300, 200);
    memo.show();
    std::string gloss;
    for (int i = 0; i < 500; ++i) gloss += "cat ";
    {
        const MemoUpdate update(memo);
        memo.Clear();
        memo.Take(TestHit(1, gloss, "cat").Get());
        memo.End(1);
    }
    ASSERT_EQ(memo.Count(), 3) << "one line, not cut";
    const auto marks = memo.Highlights();
    ASSERT_FALSE(marks.empty());
    EXPECT_LT(marks.size(), 100u) << "the marks in view, not five hundred";
    EXPECT_EQ(marks.front(), (std::array<int, 3>{0, 9, 3}));

    memo.horizontalScrollBar()->setValue(memo.horizontalScrollBar()->maximum());
    const auto scrolled = memo.Highlights();
    ASSERT_FALSE(scrolled.empty());
    EXPECT_LT(scrolled.size(), 100u);
    // Each "cat " is 4 units, so the last of the 500 starts 4 * 499 units after the 9 of the
    // prefix, at 2005.
    EXPECT_EQ(scrolled.back(), (std::array<int, 3>{0, 9 + 4 * 499, 3})) << "the line's end, once scrolled to";
}

// A dictionary whose line ends the loader does not know (CR alone) is one record of
// megabytes: it is shown as lines of at most LongestLine units, each ending after a
// space where there is one, and marked where it is seen.
TEST(Memo, ALineOfMegabytesIsShownAsSeveralMarkedWhereTheyAreSeen)
{
    TMemo memo;
    memo.resize(600, 200);
    memo.show();
    // The number stands once, before the whole record; the lines after a cut have none.
    std::string record, shown = "[000000] ";
    for (int i = 0; i < 60000; ++i) {
        // 16 UTF-16 units each time, so 960,000 in all.
        record += Euc("猫 [ねこ] /(n) cat/");
        shown += "猫 [ねこ] /(n) cat/";
    }
    {
        const MemoUpdate update(memo);
        memo.Clear();
        memo.Take(TestHit(0, record, Euc("ねこ")).Get());
        memo.End(1);
    }
    ASSERT_GT(memo.Count(), 200);
    QString joined;
    // The last two lines are End's. The record's last line, at Count() - 3, need not end in a
    // space.
    for (int i = 0; i < memo.Count() - 2; ++i) {
        EXPECT_LE(static_cast<std::size_t>(memo.LineText(i).size()), TMemo::LongestLine);
        EXPECT_TRUE(memo.LineText(i).endsWith(u' ') || i == memo.Count() - 3) << i;
        joined += memo.LineText(i);
    }
    // Compared inside EXPECT_TRUE, so that a failure does not print both texts.
    EXPECT_TRUE(joined.toStdString() == shown) << "every character, in order";
    const auto marks = Marked(memo);
    ASSERT_FALSE(marks.empty());
    EXPECT_LT(marks.size(), 100u) << "the marks in view, not sixty thousand";
    EXPECT_EQ(marks.front(), "0:ねこ");
    memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
    EXPECT_EQ(Marked(memo).back(), std::to_string(memo.Count() - 3) + ":ねこ");

    // Without a space, the line is cut where it is too long, through a mark if need be.
    std::string noSpace;
    // Two units each time, so one and a half times LongestLine: with the prefix that fills one
    // line and part of a second, and End's two make four.
    for (std::size_t i = 0; i < TMemo::LongestLine * 3 / 4; ++i) noSpace += Euc("ねこ");
    {
        const MemoUpdate update(memo);
        memo.Clear();
        memo.Take(TestHit(0, noSpace, Euc("ねこ")).Get());
        memo.End(1);
    }
    ASSERT_EQ(memo.Count(), 4);
    EXPECT_EQ(static_cast<std::size_t>(memo.LineText(0).size()), TMemo::LongestLine);
    const auto start = Marked(memo);
    // The prefix is 9 units and each mark 2, so a cut at an even length falls between ね and こ. The
    // second line then starts with こ, in view at the left edge.
    EXPECT_NE(std::find(start.begin(), start.end(), "1:こ"), start.end()) << "the mark's half after the cut";
    // ね is at the far right of the first line, out of view until the memo is scrolled there.
    memo.horizontalScrollBar()->setValue(memo.horizontalScrollBar()->maximum());
    const auto end = Marked(memo);
    EXPECT_NE(std::find(end.begin(), end.end(), "0:ね"), end.end()) << "and before it, at the first line's end";
}

// Cutting a line moves the words after the cut: no record of the real dictionary,
// with its number, its label and a deinflection's note, is long enough for that.
TEST(Memo, TheLongestRecordOfTheRealDictionaryIsOneLine)
{
    std::ifstream in(QUILLMERE_REAL_DICTIONARY, std::ios::binary);
    if (!in) GTEST_SKIP() << "the real dictionary is not installed";
    std::string record, longest;
    // Length is measured in UTF-16 units, as LongestLine is. Bytes could pick the wrong record,
    // since a kana takes two and an ASCII letter one.
    std::size_t longestUnits = 0;
    while (std::getline(in, record))
        if (const std::size_t units = EucToUtf16(record).size(); units > longestUnits) {
            longestUnits = units;
            longest = record;
        }
    TMemo memo;
    // The highest number of six digits.
    TestHit hit(999999, longest);
    hit.tier = Tier::Deinflected;
    hit.reasons = {"polite past negative"};
    memo.Clear(Euc("食べませんでした"));
    Hit labelled = hit.Get();
    labelled.label = "enamdict: ";
    memo.Take(labelled);
    // End is not called, so the record's own lines are the only ones, and a single cut would make
    // the count 2.
    EXPECT_EQ(memo.Count(), 1) << longestUnits << " characters";
}

TEST(Memo, WithoutAnUpdateEachLineShowsAtOnce)
{
    TMemo memo;
    // The temporary TestHit lives until the end of the statement, so its text is still there while
    // Take runs.
    memo.Take(TestHit(1, "one").Get());
    memo.Take(TestHit(2, "two").Get());
    // The line break after the last line is the empty last block.
    EXPECT_EQ(memo.toPlainText(), "[000001] one\n[000002] two\n");
    memo.Clear();
    EXPECT_EQ(memo.toPlainText(), "");
    EXPECT_EQ(memo.Count(), 0);
}

} // namespace
