// The result list marks the words kept in the word list, on the offscreen platform.
#include "gui/main_form.h"
#include "gui/memo.h"
#include "tests/support/children.h"
#include "tests/support/encodings.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"

#include <QAction>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

class KeptWords : public MainFormFixture {};

TEST_F(KeptWords, TheLinesOfKeptRecordsAreMarkedAtEverySearch)
{
    dir.Write("edict", Euc("　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/(P)/\n子猫 [こねこ] /(n) kitten/\n"));
    auto form = OpenMainForm();
    TMemo* memo = Child<TMemo>(*form, "Memo1");

    EnterInKeywordBox(*form, "ねこ");
    EXPECT_TRUE(memo->KeptLines().empty()) << "no word list yet";
    QTextCursor caret(memo->document()->findBlockByNumber(1));
    memo->setTextCursor(caret);
    Child<QAction>(*form, "MenuAddToWordList")->trigger();
    EXPECT_EQ(memo->KeptLines(), std::vector<int>{1}) << "marked as soon as it is kept";

    EnterInKeywordBox(*form, "cat");
    EnterInKeywordBox(*form, "ねこ");
    EXPECT_EQ(memo->KeptLines(), std::vector<int>{1});
    const QString kitten = memo->LineText(1);
    EXPECT_TRUE(kitten.contains(QStringLiteral("子猫"))) << kitten.toStdString();
    EXPECT_TRUE(kitten.startsWith(QStringLiteral("[000002] "))) << "the line itself is as before";
}

} // namespace
