// What keeps a learner in the window all day, on the offscreen platform: the kanji
// panel, the word list and its export, the history kept between runs and gone through
// back and forward, wrapped lines and copied records, menus from the keyboard, the
// clipboard's word ready to be replaced, and the dictionary's edition.
#include "gui/main_form.h"

#include "core/app/word_list.h"
#include "gui/listed_records.h"
#include "gui/memo.h"
#include "gui/word_list_export.h"
#include "gui/word_list_form.h"
#include "tests/support/children.h"
#include "tests/support/encodings.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"
#include "tests/support/scoped_value.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string Separator(100, '=');

// Both dictionaries are written by the constructor, before a test opens a form, so a test that
// needs other records rewrites the file and then either loads it again or creates a new form.
class LearnerTest : public MainFormFixture {
protected:
    LearnerTest()
    {
        // The header line counts as record 0, which makes 猫 record 1, 子猫 2, 食べる 3, 猫舌 4 and CATV
        // 5. The numbers in brackets and in words.tsv follow from this, and so does the total of 6
        // records. ねこ matches 猫, 子猫 and 猫舌, in that order.
        dir.Write("edict",
            Euc("　？？？ /EDICT, EDICT_SUB(P), EDICT2 Japanese-English Electronic Dictionary Files/Created: 2021-02-03/\n"
                "猫 [ねこ] /(n) cat/(P)/\n子猫 [こねこ] /(n) kitten/\n食べる [たべる] /(v1,vt) to eat/(P)/\n"
                "猫舌 [ねこじた] /(n) cat tongue/being unable to take hot food or drink/\nCATV /(n) cable television/\n"));
        // The fields of 猫 reappear as words in the panel: S11 as 11 strokes, B94 as radical 94,
        // F1702 as the frequency, J2 as the JLPT level. The readings after T1 are the ones shown
        // as nanori, which only 子 has here.
        dir.Write("kanjidic",
            Euc("# KANJIDIC JIS X 0208 Kanji Information File/2022-08-23/\n"
                "子 3B52 U5b50 B39 G1 S3 F72 J4 N1264 シ ス こ -こ T1 い ねっ {child}\n"
                "猫 472D U732b B94 G8 S11 F1702 J2 N2893 ビョウ ねこ {cat}\n"
                "舌 4065 U820c B135 G6 S6 F1830 J1 N3855 ゼツ した {tongue} {reed} {clapper}\n"));
    }
    // Shown and active, as a user finds it, with the keyword box focused.
    MainFormPointer Create() { return OpenMainForm(FormShown::Active); }
    static QComboBox* Box(const TMainForm& form) { return Child<QComboBox>(form, "ComboKeyWord"); }
    static TMemo& Memo(const TMainForm& form) { return *Child<TMemo>(form, "Memo1"); }
    static QString Status(const TMainForm& form) { return Child<QStatusBar>(form, "StatusBar")->currentMessage(); }
    static QString Kanji(const TMainForm& form) { return Child<QTextBrowser>(form, "KanjiText")->toPlainText(); }
    // Puts the caret at column of line, or selects length characters from there.
    static void Caret(TMainForm& form, int line, int column = 0, int length = 0)
    {
        // A cursor made from a block starts at that block's first character, so column is added to
        // it. The line has to exist. With a length, KeepAnchor leaves the anchor at column while
        // the position moves on; a line break counts as one character, so a selection can run into
        // the next line.
        TMemo& memo = Memo(form);
        QTextCursor cursor(memo.document()->findBlockByNumber(line));
        cursor.setPosition(cursor.position() + column);
        if (length > 0) cursor.setPosition(cursor.position() + length, QTextCursor::KeepAnchor);
        // The cursor is a separate object until it is handed back, so without this call the caret
        // on screen would not move.
        memo.setTextCursor(cursor);
    }
    static QStringList History(const TMainForm& form)
    {
        QStringList items;
        for (int i = 0; i < Box(form)->count(); ++i) items << Box(form)->itemText(i);
        return items;
    }
};

TEST_F(LearnerTest, TheKanjiPanelFollowsTheCaretAndSearchesAReading)
{
    auto form = Create();
    const QWidget& panel = *Child<QWidget>(*form, "KanjiPanel");
    EXPECT_TRUE(panel.isHidden()) << "not there until asked for";
    EnterInKeywordBox(*form, "ねこ");
    // Taken before the panel opens, to compare with the width after it closes.
    const int narrow = form->width();

    QTest::keyClick(Box(*form), Qt::Key_K, Qt::ControlModifier);
    ASSERT_FALSE(panel.isHidden()) << "Ctrl+K";
    EXPECT_TRUE(Child<QAction>(*form, "MenuKanji")->isChecked());
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry())) << "inside the screen";
    // KANJIDIC is read after the panel opens, so the first look has to wait. Once 猫 has appeared
    // the data is there, and the later checks read the panel directly.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Kanji(*form).contains("猫"); }, 10000))
        << "the record at the caret, once KANJIDIC is read: " << Kanji(*form).toStdString();
    for (const char* shown :
        {"ビョウ", "ねこ", "cat", "11 strokes", "jōyō, secondary school", "JLPT 2", "frequency 1702", "radical 94"})
        EXPECT_TRUE(Kanji(*form).contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(Kanji(*form).contains("子"));

    // Column 3 lies inside the number [000002], not on a kanji: without a selection the whole
    // record at the caret counts.
    Caret(*form, 1, 3);
    EXPECT_TRUE(Kanji(*form).startsWith("子")) << "子猫, in its order: " << Kanji(*form).toStdString();
    EXPECT_TRUE(Kanji(*form).contains("猫"));
    EXPECT_TRUE(Kanji(*form).contains("nanori: い, ねっ"));
    // The number and the space after it, as in [000004], take 9 characters, so one character from
    // column 9 selects 猫 and leaves out 舌.
    Caret(*form, 2, 9, 1);
    EXPECT_TRUE(Kanji(*form).startsWith("猫")) << "the selection's";
    EXPECT_FALSE(Kanji(*form).contains("舌"));
    Caret(*form, 3);
    EXPECT_EQ(Kanji(*form), "No kanji.") << "the separator: the keyword ねこ, which has none";
    EnterInKeywordBox(*form, "猫舌");
    Caret(*form, 1);
    EXPECT_TRUE(Kanji(*form).contains("tongue; reed; clapper")) << "the keyword's: " << Kanji(*form).toStdString();

    // 猫's readings: ビョウ is the first link, ねこ the second.
    Caret(*form, 0);
    // Links are numbered from 0 across the readings shown, so 1 is the second. The caret goes back
    // to the record first so that 猫, the first kanji of 猫舌, leads the panel.
    Child<QTextBrowser>(*form, "KanjiText")->anchorClicked(QUrl(QStringLiteral("1")));
    EXPECT_EQ(Box(*form)->currentText(), "ねこ");
    EXPECT_EQ(MemoLines(*form).back(), "3Records HIT!") << "searched";

    Child<QAction>(*form, "MenuKanji")->trigger();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(form->width(), narrow) << "and the window is as before";
    Child<QAction>(*form, "MenuKanji")->trigger();
    // Destroys the form before the settings file is read, as the state of the panel has to be on
    // disk by then.
    form.reset();
    EXPECT_NE(dir.Read("Quillmere.ini").find("KanjiPanel=1"), std::string::npos) << "open at the next start";
    form = Create();
    EXPECT_FALSE(Child<QWidget>(*form, "KanjiPanel")->isHidden());
}

TEST_F(LearnerTest, TheWordListKeepsTheRecordAtTheCaretOnceAndExportsIt)
{
    auto form = Create();
    EnterInKeywordBox(*form, "ねこ");
    Memo(*form).setFocus();
    Caret(*form, 0, 2);
    QTest::keyClick(&Memo(*form), Qt::Key_D, Qt::ControlModifier);
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // The heading line is taken from the file itself, its line break included, so the comparisons
    // below fix the rows and not the wording of the heading.
    const std::string header = dir.Read("words.tsv").substr(0, dir.Read("words.tsv").find('\n') + 1);
    EXPECT_EQ(dir.Read("words.tsv"), header + "猫\tねこ\tcat\tedict\t1\tねこ\t" + today + "\t1:n\tP\n")
        << "the record as the dictionary holds it: its sense's tag and its common mark too";
    EXPECT_EQ(Status(*form), "Added to the word list: 猫");

    Child<QAction>(*form, "MenuAddToWordList")->trigger();
    EXPECT_EQ(Status(*form), "In the word list already: 猫");
    Caret(*form, 2);
    Child<QAction>(*form, "MenuAddToWordList")->trigger();
    Caret(*form, 3);
    Child<QAction>(*form, "MenuAddToWordList")->trigger();
    EXPECT_EQ(Status(*form), "No record at the caret to add to the word list");
    // 猫舌 has two glosses under one tag and gets 2:n, where the single gloss of 猫 gave 1:n. It has
    // no common mark, so its row ends after the tag without a further tab.
    EXPECT_EQ(dir.Read("words.tsv"),
        header + "猫\tねこ\tcat\tedict\t1\tねこ\t" + today + "\t1:n\tP\n"
            + "猫舌\tねこじた\tcat tongue/being unable to take hot food or drink\tedict\t4\tねこ\t" + today + "\t2:n\n");

    const std::string exported = (dir.Path() / "cards.txt").string();
    QString suggested;
    // Stands in for the file dialog and notes the name it was offered. The lambda refers to
    // suggested and exported, so both are declared before it and outlive it.
    const ScopedValue answer(
        AskExportFileName, std::function<QString(QWidget*, const QString&)>([&](QWidget*, const QString& name) {
            suggested = name;
            return QString::fromStdString(exported);
        }));
    Child<QAction>(*form, "MenuExportWordList")->trigger();
    EXPECT_TRUE(suggested.endsWith("quillmere-words.txt")) << suggested.toStdString();
    // The export puts tag and glosses together again, with the slash between glosses turned into a
    // semicolon. The fourth column holds the dictionary's name, which the line #tags column:4
    // declares to be the tags.
    EXPECT_EQ(dir.Read("cards.txt"),
        "#separator:tab\n#html:false\n#tags column:4\n猫\tねこ\t(n) cat (P)\tedict\n"
        "猫舌\tねこじた\t(n) cat tongue; being unable to take hot food or drink\tedict\n");
    EXPECT_EQ(Status(*form).toStdString(), "2 words exported to " + exported);
    EXPECT_TRUE(boxes.shown.empty());
}

// A LOAD replaces the records and leaves the list shown: its lines name records of
// the old file, which are not added as whatever record now has their number.
TEST_F(LearnerTest, ALineListedBeforeALoadIsNotAddedAsAnotherRecord)
{
    auto form = Create();
    EnterInKeywordBox(*form, "ねこ");
    dir.Write("edict", Euc("　？？？ /EDICT/\n犬 [いぬ] /(n) dog/\n"));
    Child<QAction>(*form, "MenuLoad")->trigger();
    Memo(*form).setFocus();
    Caret(*form, 0, 2);
    Child<QAction>(*form, "MenuAddToWordList")->trigger();
    EXPECT_EQ(Status(*form), "The list is older than the dictionary: search again to add the word");
    // The text Read gives for a file that does not exist: the refused word did not even create the
    // list.
    EXPECT_EQ(dir.Read("words.tsv"), "(absent)");
    EnterInKeywordBox(*form, "いぬ");
    Caret(*form, 0, 2);
    Child<QAction>(*form, "MenuAddToWordList")->trigger();
    EXPECT_EQ(Status(*form), "Added to the word list: 犬");
}

// FILE > WORD LIST from the keyboard: the kept words, narrowed by the search box and
// sorted by a column; F2 notes the selected word, Enter looks it up in the main
// window, Delete removes it, each change in the file at once. A search for a kept word
// counts a look-up; a word added from a sentence keeps the sentence.
TEST_F(LearnerTest, TheWordListWindowShowsNotesOpensAndRemovesTheKeptWords)
{
    auto form = Create();
    EnterInKeywordBox(*form, "ねこ");
    for (const int line : {0, 2}) {
        Caret(*form, line);
        Child<QAction>(*form, "MenuAddToWordList")->trigger();
    }
    // Entering the same keyword twice in a row searches nothing the second time, so 猫舌 stands
    // between the two searches for 猫. That gives 猫 two look-ups and 猫舌 one; the search for ねこ came
    // before either was kept.
    EnterInKeywordBox(*form, "猫");
    EnterInKeywordBox(*form, "猫舌");
    EnterInKeywordBox(*form, "猫");
    // With sentences split, the first line found for 子猫を食べる is the record of 子猫, and adding it
    // stores the whole sentence beside the word.
    Child<QAction>(*form, "MenuSplitSentence")->trigger();
    EnterInKeywordBox(*form, "子猫を食べる");
    Caret(*form, 0);
    Child<QAction>(*form, "MenuAddToWordList")->trigger();
    EXPECT_EQ(Status(*form), "Added to the word list: 子猫");
    const std::string file = (dir.Path() / "words.tsv").string();
    const auto kept = ReadWordList(file);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].lookups, 2) << "猫 searched twice, and once as a word of a sentence";
    EXPECT_EQ(kept[1].lookups, 1);
    EXPECT_EQ(kept[2].sentence, "子猫を食べる");
    EXPECT_EQ(kept[0].sentence, "") << "added from its own keyword";

    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
    auto* window = form->findChild<TWordListForm*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QApplication::setActiveWindow(window); // the offscreen platform leaves the main window active
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto headwords = [&] {
        std::vector<std::string> shown;
        for (const WordEntry& word : window->ShownWords()) shown.push_back(word.headword);
        return shown;
    };
    EXPECT_EQ(headwords(), (std::vector<std::string>{"猫", "猫舌", "子猫"}));
    auto* search = Child<QLineEdit>(*window, "EditSearch");
    EXPECT_TRUE(search->hasFocus());
    QTest::keyClicks(search, "TONGUE");
    EXPECT_EQ(headwords(), (std::vector<std::string>{"猫舌"})) << "the first sense, letter case ignored";
    search->clear();
    auto* grid = Child<QTableView>(*window, "GridWords");
    // Column 4 holds the look-ups: 子猫 has 0, 猫舌 1 and 猫 2, so ascending order turns the list round
    // from the order of adding, apart from 猫舌, which stays in the middle.
    grid->sortByColumn(4, Qt::AscendingOrder); // looked up
    EXPECT_EQ(headwords(), (std::vector<std::string>{"子猫", "猫舌", "猫"}));

    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_TRUE(grid->hasFocus());
    grid->selectRow(1);
    // Answers in place of the note dialog. The headword it is given becomes part of the note,
    // which shows that F2 passed on the selected word and not another.
    const ScopedValue answer(AskWordNote,
        std::function<std::optional<QString>(QWidget*, const QString&, const QString&)>(
            [](QWidget*, const QString& headword, const QString&) -> std::optional<QString> { return headword + " note"; }));
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(ReadWordList(file)[1].note, "猫舌 note");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(Box(*form)->currentText(), "猫舌") << "looked up in the main window";
    // The look-up went to the main window, so the word list is called up again and made active
    // before it gets the next key. It is the same window object, still sorted by look-ups.
    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    grid->setFocus();
    grid->selectRow(1);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(headwords(), (std::vector<std::string>{"子猫", "猫"}));
    // The file keeps the order in which words were added, 猫 before 子猫, although the grid shows
    // them the other way round.
    const auto left = ReadWordList(file);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].headword, "猫");
    EXPECT_EQ(left[1].headword, "子猫");
}

TEST_F(LearnerTest, AnExportCancelledOrRefusedLeavesNothingBehind)
{
    auto form = Create();
    // An empty name is how the dialog reports a cancel, and it must end the export without a
    // message.
    const ScopedValue cancel(
        AskExportFileName, std::function<QString(QWidget*, const QString&)>([](QWidget*, const QString&) { return QString(); }));
    Child<QAction>(*form, "MenuExportWordList")->trigger();
    EXPECT_TRUE(boxes.shown.empty());
    // The folder does not exist, so the file cannot be created, and the one message shown has to
    // name the path.
    const std::string into = (dir.Path() / "no-such-folder" / "cards.txt").string();
    const ScopedValue refused(AskExportFileName,
        std::function<QString(QWidget*, const QString&)>([&](QWidget*, const QString&) { return QString::fromStdString(into); }));
    Child<QAction>(*form, "MenuExportWordList")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.toStdString().find(into), std::string::npos) << boxes.shown[0].text.toStdString();
}

// Each block ends by destroying its form, and the files are read after that, so what is checked is
// what a finished run leaves for the next.
TEST_F(LearnerTest, TheHistoryIsKeptOnlyWhenAsked)
{
    {
        auto form = Create();
        EnterInKeywordBox(*form, "ねこ");
    }
    EXPECT_EQ(dir.Read("history.txt"), "(absent)");
    EXPECT_EQ(dir.Read("Quillmere.ini").find("KeepHistory"), std::string::npos);
    {
        auto form = Create();
        EXPECT_TRUE(History(*form).isEmpty());
        Child<QAction>(*form, "MenuKeepHistory")->trigger();
        EnterInKeywordBox(*form, "ねこ");
        EnterInKeywordBox(*form, "two\nlines");
        EnterInKeywordBox(*form, "cat");
    }
    EXPECT_EQ(dir.Read("history.txt"), "cat\nねこ\n") << "not two lines, which found nothing";
    {
        auto form = Create();
        EXPECT_EQ(History(*form), (QStringList{"cat", "ねこ"})) << "newest first";
        EXPECT_EQ(Box(*form)->currentText(), "edict") << "the box shows what it always does";
        // Searching a keyword already in the history moves it to the top instead of listing it
        // twice.
        EnterInKeywordBox(*form, "ねこ");
        EXPECT_EQ(History(*form), (QStringList{"ねこ", "cat"}));
        // The menu item is a switch that came up on from the kept settings, so this trigger turns
        // it off.
        Child<QAction>(*form, "MenuKeepHistory")->trigger();
    }
    EXPECT_EQ(dir.Read("history.txt"), "(absent)") << "forgotten once no longer kept";
}

// With WRAP LINES, a caret at the start of a line on screen is before the word seen
// there: Enter searches that word, not the one that ends the line above joined to it
// by the space between them, as it does where the line is not wrapped.
TEST_F(LearnerTest, EnterAtTheStartOfAWrappedLineSearchesTheWordSeenThere)
{
    auto form = Create();
    EnterInKeywordBox(*form, "猫舌");
    Child<QAction>(*form, "MenuWrapLines")->trigger();
    TMemo& memo = Memo(*form);
    const QString line = memo.LineText(0);
    // A width at which the record's second line on screen begins after a space (a line
    // may be wrapped after a slash too).
    int wrap = 0;
    // Tries widths from 200 in steps of 5 and stops at the first that fits. The events have to be
    // processed after each resize, or the layout read below would still be that of the previous
    // width. wrap becomes the column in the whole line at which its second line on screen starts.
    for (int width = 200; width < 600 && wrap == 0; width += 5) {
        form->resize(width, form->height());
        QApplication::processEvents();
        const QTextLayout& layout = *memo.document()->findBlockByNumber(0).layout();
        if (layout.lineCount() > 1 && line[layout.lineAt(1).textStart() - 1] == u' ') wrap = layout.lineAt(1).textStart();
    }
    ASSERT_GT(wrap, 0) << line.toStdString();
    const QString seen = line.mid(wrap).section(u' ', 0, 0);

    memo.setFocus();
    Caret(*form, 0, wrap);
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(Box(*form)->itemText(0).toStdString(), seen.toStdString());

    Child<QAction>(*form, "MenuWrapLines")->trigger();
    // The Enter above replaced the list with another search, so the same record is listed again.
    // Its text is unchanged, and wrap still points at the same character.
    EnterInKeywordBox(*form, "猫舌");
    memo.setFocus();
    Caret(*form, 0, wrap);
    QTest::keyClick(&memo, Qt::Key_Return);
    // left(wrap - 1) cuts off the space before the caret, and the last section of the rest is the
    // word ahead of it. With the break before take, the wrapped search is for take and this one
    // for to take.
    EXPECT_EQ(Box(*form)->itemText(0).toStdString(), (line.left(wrap - 1).section(u' ', -1) + u' ' + seen).toStdString())
        << "not wrapped: the word before the space, the space and the word after it";
}

TEST_F(LearnerTest, BackAndForwardShowTheSearchesOfThisRunAgain)
{
    auto form = Create();
    QAction& back = *Child<QAction>(*form, "MenuBack");
    QAction& forward = *Child<QAction>(*form, "MenuForward");
    for (const char* keyword : {"ねこ", "kitten", "cat"}) EnterInKeywordBox(*form, keyword);
    EXPECT_TRUE(back.isEnabled());
    EXPECT_FALSE(forward.isEnabled());

    QTest::keyClick(Box(*form), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Box(*form)->currentText(), "kitten");
    // The list is filled again along with the box, so going back restores the result and not just
    // the keyword.
    EXPECT_EQ(MemoLines(*form), (std::vector<std::string>{"[000002] 子猫 [こねこ] /(n) kitten/", Separator, "1Records HIT!"}));
    Memo(*form).setFocus();
    QTest::keyClick(&Memo(*form), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Box(*form)->currentText(), "ねこ");
    EXPECT_FALSE(back.isEnabled()) << "at the first search";
    EXPECT_EQ(History(*form), (QStringList{"cat", "kitten", "ねこ"})) << "the history stays as it was";
    QTest::keyClick(&Memo(*form), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Box(*form)->currentText(), "kitten");
    EXPECT_TRUE(forward.isEnabled());

    // The trail stands at kitten with cat ahead of it. The new search takes the place of cat,
    // leaving ねこ, kitten, tongue, so two steps back lead to kitten and then ねこ.
    EnterInKeywordBox(*form, "tongue");
    EXPECT_FALSE(forward.isEnabled()) << "a new search drops what lay ahead";
    back.trigger();
    EXPECT_EQ(Box(*form)->currentText(), "kitten");
    back.trigger();
    EXPECT_EQ(Box(*form)->currentText(), "ねこ");
}

TEST_F(LearnerTest, WrappedLinesAndCopiedRecords)
{
    auto form = Create();
    form->resize(300, form->height());
    EnterInKeywordBox(*form, "ねこ");
    TMemo& memo = Memo(*form);
    const QTextBlock longLine = memo.document()->findBlockByNumber(2);
    EXPECT_EQ(longLine.layout()->lineCount(), 1) << "not wrapped by default";
    Child<QAction>(*form, "MenuWrapLines")->trigger();
    EXPECT_GT(memo.document()->findBlockByNumber(2).layout()->lineCount(), 1) << "wrapped at the window's edge";
    // Three records, the separator and the count: wrapping adds lines on screen but no blocks, so
    // line numbers still name records.
    EXPECT_EQ(memo.Count(), 5) << "still a line a record";
    EXPECT_TRUE(form->CurrentSettings().WrapLines);

    QClipboard& clipboard = *QApplication::clipboard();
    memo.setFocus();
    Caret(*form, 1, 12);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clipboard.text(), "子猫 [こねこ] /(n) kitten/") << "without its number";
    Caret(*form, 0, 3, memo.LineText(0).size() + 5);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clipboard.text(), "猫 [ねこ] /(n) cat/(P)/\n子猫 [こねこ] /(n) kitten/") << "every line the selection touches";

    // 食べた is not in the dictionary; the smart search finds 食べる from it and adds a note to the
    // line, which the copy must leave out.
    Child<QAction>(*form, "MenuSmartSearch")->trigger();
    EnterInKeywordBox(*form, "食べた");
    Caret(*form, 0);
    // The context menu, read and closed as it comes up.
    QStringList items;
    // Set up before the menu is asked for, because the request below does not return while the
    // menu is open. The timer fires in the menu's own event loop, reads the captions up to the tab
    // before the shortcut, triggers the copy and closes the menu, so items is filled when the
    // request returns.
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions())
            if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0);
        for (QAction* action : popup->actions())
            if (action->objectName() == "MenuCopyRecord") action->trigger();
        popup->close();
    });
    emit memo.customContextMenuRequested(memo.cursorRect().center());
    EXPECT_TRUE(items.contains("COPY RECORD")) << items.join(',').toStdString();
    EXPECT_TRUE(items.contains("&Copy")) << "the text box's own items too: " << items.join(',').toStdString();
    EXPECT_EQ(clipboard.text(), "食べる [たべる] /(v1,vt) to eat/(P)/") << "without the note of its inflection";
}

TEST_F(LearnerTest, MenusOpenFromTheKeyboard)
{
    auto form = Create();
    for (const auto& [key, menu] : {std::pair{Qt::Key_F, "MenuFile"}, {Qt::Key_M, "MenuMisc"}, {Qt::Key_S, "MenuSearch"}}) {
        QTest::keyClick(form.get(), key, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << menu;
        EXPECT_EQ(popup->objectName(), menu);
        // An open menu would take the next Alt key itself, so each one is closed before the next
        // is tried.
        popup->close();
    }
    for (QAction* menu : Child<QMenuBar>(*form, "MainMenu")->actions()) {
        const QString caption = menu->text();
        EXPECT_EQ(caption.indexOf(u'&'), 0) << "the first letter underlined: " << caption.toStdString();
    }
}

TEST_F(LearnerTest, AWatchedWordIsSelectedSoThatAPasteReplacesIt)
{
    auto form = Create();
    Child<QAction>(*form, "MenuWatchClipboard")->trigger();
    QApplication::clipboard()->setText(QStringLiteral("子猫"));
    QLineEdit& box = *Box(*form)->lineEdit();
    QTRY_COMPARE(box.text(), QStringLiteral("子猫")); // once the clipboard has settled
    EXPECT_EQ(box.selectedText(), "子猫");
    EXPECT_EQ(MemoLines(*form).front(), "[000002] 子猫 [こねこ] /(n) kitten/");
    // The clipboard still holds 子猫. Pasted over the selection it leaves one copy; had the caret
    // merely stood in the box, the text would be doubled.
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "子猫") << "not 子猫子猫";
}

TEST_F(LearnerTest, TheCountFieldNamesTheDictionarysEdition)
{
    {
        auto form = Create();
        EXPECT_EQ(Child<QLabel>(*form, "StatusCount")->text(), "6 records · 2021-02-03") << "from its header line";
    }
    dir.Write("edict", Euc("猫 [ねこ] /(n) cat/\n"));
    // Gives the file the current time, as its date is what the count field falls back on without a
    // header. The single record is 猫, now without a header line to add to the count.
    std::filesystem::last_write_time(dir.Path() / "edict", std::filesystem::file_time_type::clock::now());
    auto form = Create();
    EXPECT_EQ(Child<QLabel>(*form, "StatusCount")->text().toStdString(),
        "1 records · " + QDate::currentDate().toString(Qt::ISODate).toStdString())
        << "a file without a header: its date";
}

} // namespace
