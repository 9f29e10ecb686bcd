// The result list: lines gathered during an update and shown at once keep their
// bytes and their line breaks.
#include "gui/memo.h"

#include "gui/ansi_text.h"
#include "tests/support/encodings.h"

#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

TEST(Memo, LinesGatheredInAnUpdateAreShownOneABlock)
{
    TMemo memo;
    memo.Add("stale");
    memo.BeginUpdate();
    memo.Clear();
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) lines.push_back(std::to_string(i).append(" ").append(Sjis("猫")));
    lines[7] = "ends in a lead byte \x82"; // must not take the line break with it
    lines[8] = "";
    for (const auto& line : lines) memo.Add(line);
    EXPECT_EQ(memo.toPlainText(), "stale\n") << "nothing changes on screen before the update ends";
    memo.EndUpdate();
    ASSERT_EQ(memo.Count(), 3000);
    ASSERT_EQ(memo.document()->blockCount(), 3001) << "and the empty last line";
    for (int i : {0, 6, 7, 8, 9, 2999}) {
        EXPECT_EQ(memo.LineText(i), lines[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(memo.document()->findBlockByNumber(i).text(), FromAnsi(lines[static_cast<std::size_t>(i)])) << i;
    }
}

TEST(Memo, MarksTheLinesInViewAsTheyComeIntoView)
{
    TMemo memo;
    memo.resize(300, 200);
    memo.show();
    {
        const MemoUpdate update(memo);
        for (int i = 0; i < 20000; ++i) memo.Add(std::string("[").append(std::to_string(i)).append("] cat ").append(Sjis("猫")));
    }
    memo.HighlightTerms({QStringLiteral("CAT"), QStringLiteral("猫")}, true);
    const auto marks = memo.Highlights();
    ASSERT_FALSE(marks.empty());
    EXPECT_LT(marks.size(), 200u) << "a screenful, not twenty thousand lines";
    EXPECT_EQ(marks.front(), (std::array<int, 3>{0, 4, 3}));
    EXPECT_EQ(marks[1], (std::array<int, 3>{0, 8, 1}));

    memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
    EXPECT_EQ(memo.Highlights().back()[0], 19999) << "the last line, once scrolled to";
    memo.HighlightTerms({QStringLiteral("CAT")}, false);
    EXPECT_TRUE(memo.Highlights().empty()) << "letter case counting";
}

TEST(Memo, WithoutAnUpdateEachLineShowsAtOnce)
{
    TMemo memo;
    memo.Add("one");
    memo.Add("two");
    EXPECT_EQ(memo.toPlainText(), "one\ntwo\n");
    memo.Clear();
    EXPECT_EQ(memo.toPlainText(), "");
    EXPECT_EQ(memo.Count(), 0);
}

} // namespace
