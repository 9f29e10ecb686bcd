// The keyword box as a learner types into it: the history's keywords offered as a
// list, never written into what was typed; the first search of a run searched
// whatever history was kept; only keywords that found something kept for the next run.
#include "gui/main_form.h"

#include "gui/memo.h"
#include "tests/support/children.h"
#include "tests/support/encodings.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

class KeywordBoxTest : public MainFormFixture {
protected:
    KeywordBoxTest()
    {
        dir.Write("edict",
            Euc("猫 [ねこ] /(n) cat/\n子猫 [こねこ] /(n) kitten/\n"
                "猫舌 [ねこじた] /(n) cat tongue/being unable to take hot food or drink/\n"));
    }
    // Shown and active with the keyword box focused, the history kept when kept is given.
    MainFormPointer Create(const std::optional<std::string>& kept)
    {
        if (kept) {
            dir.Write("Quillmere.ini", "[Quillmere]\nKeepHistory=1\n");
            dir.Write("history.txt", *kept);
        }
        return OpenMainForm(FormShown::Active);
    }
    static QComboBox* Box(const TMainForm& form) { return Child<QComboBox>(form, "ComboKeyWord"); }
    // Where a key goes: the list of completions while it is up, as the keyboard's.
    static QWidget* KeyTarget(const TMainForm& form)
    {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup : Box(form);
    }
    // Japanese as an input method types it: each character committed to the box.
    static void Type(const TMainForm& form, const QString& text)
    {
        for (const QChar c : text) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(Box(form), &commit);
        }
    }
    static std::vector<std::string> Offered(const TMainForm& form)
    {
        std::vector<std::string> offered;
        const QCompleter* completer = Box(form)->completer();
        if (!completer->popup()->isVisible()) return offered;
        for (int i = 0; i < completer->completionModel()->rowCount(); ++i)
            offered.push_back(completer->completionModel()->index(i, 0).data().toString().toStdString());
        return offered;
    }
};

TEST_F(KeywordBoxTest, SearchesWhatWasTypedOrPicked)
{
    const struct {
        const char* name;
        std::optional<std::string> kept; // history.txt, with KEEP HISTORY
        QString typed;
        std::vector<int> keys; // pressed after typing, before Enter
        std::vector<std::string> offered;
        std::string searched;
        int lines; // records, separator and count
    } cases[] = {
        {"a kept keyword that begins with the text is offered, not written", "猫舌\n", "猫", {}, {"猫舌"}, "猫", 5},
        {"an offered keyword picked from the list", "猫舌\n", "猫", {Qt::Key_Down}, {"猫舌"}, "猫舌", 3},
        {"the newest kept keyword, first search of the run", "猫舌\n猫\n", "猫舌", {}, {"猫舌"}, "猫舌", 3},
        {"the design text, first search of the run", "edict\n", "", {}, {}, "edict", 2},
        {"no history kept", std::nullopt, "猫", {}, {}, "猫", 5},
    };
    for (const auto& c : cases) {
        {
            auto form = Create(c.kept);
            if (!c.typed.isEmpty()) Box(*form)->clearEditText();
            Type(*form, c.typed);
            EXPECT_EQ(Offered(*form), c.offered) << c.name;
            EXPECT_EQ(Box(*form)->currentText().toStdString(), c.typed.isEmpty() ? "edict" : c.typed.toStdString())
                << c.name << ": as typed";
            for (const int key : c.keys) QTest::keyClick(KeyTarget(*form), static_cast<Qt::Key>(key));
            QTest::keyClick(KeyTarget(*form), Qt::Key_Return);
            EXPECT_FALSE(Box(*form)->completer()->popup()->isVisible()) << c.name;
            EXPECT_EQ(Box(*form)->itemText(0).toStdString(), c.searched) << c.name;
            EXPECT_EQ(Child<TMemo>(*form, "Memo1")->Count(), c.lines) << c.name;

            Child<TMemo>(*form, "Memo1")->Clear();
            QTest::keyClick(KeyTarget(*form), Qt::Key_Return);
            EXPECT_EQ(Child<TMemo>(*form, "Memo1")->Count(), 0) << c.name << ": the same keyword again searches nothing";
        }
        for (const char* file : {"history.txt", "Quillmere.ini"}) std::filesystem::remove(dir.Path() / file);
    }
}

TEST_F(KeywordBoxTest, OnlyKeywordsThatFoundSomethingAreKept)
{
    {
        auto form = Create("");
        for (const char* keyword : {"猫", "(5) (abbr)", "two\nlines", "cat"}) EnterInKeywordBox(*form, keyword);
        EXPECT_EQ(Box(*form)->count(), 4) << "all of them stay in the list while the program runs";
        EnterInKeywordBox(*form, "(5) (ABBR)"); // found nothing again, from further down
    }
    EXPECT_EQ(dir.Read("history.txt"), "cat\n猫\n");
    {
        auto form = Create(std::nullopt);
        EXPECT_EQ(Box(*form)->count(), 2);
        EnterInKeywordBox(*form, "猫舌");
    }
    EXPECT_EQ(dir.Read("history.txt"), "猫舌\ncat\n猫\n") << "the kept ones are kept again";
}

} // namespace
